/*
 * Checks which music plays as scenes with a SceneMusic component follow one another. Only the
 * Start scene brings a SoundManager, and the later scenes use the one that persists from it, so a
 * test that needs sound loads Start first. Results are read from the manager's sources and from
 * the harness's list of sound events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppFixture.h"
#include "app/SceneMusic.h"

namespace game {
namespace {

class SceneMusicTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    // Track 1 is expected to play the menu music and track 2 the gameplay music.
    const auto scene = [](int track, bool withManager) {
      return std::string(R"({"objects": [)") + (withManager ? R"({"template": "templates/SoundManager.json"},)" : "") +
             R"({"name": "Music", "components": [{"type": "SceneMusic", "fields": {"track": )" + std::to_string(track) +
             "}}]}]}";
    };
    t().addScene("Start", scene(1, true));
    t().addScene("Menu", scene(1, false));
    t().addScene("Game", scene(2, false));
  }
  int count(const std::string& action, const std::string& source) {
    const auto& e = t().soundEvents();
    return static_cast<int>(std::count(e.begin(), e.end(), pc::test::SoundEvent{action, source}));
  }
  // Takes a pointer to member so one check serves both tracks. A missing manager or an unset
  // source reads as not playing.
  bool playing(pc::Handle<pc::AudioSource> SoundManager::*source) {
    SoundManager* m = SoundManager::Instance();
    return m && (m->*source) && (m->*source)->isPlaying();
  }
};

TEST_F(SceneMusicTest, MenusKeepTheirMusicGoingAndGameplaySwitchesIt) {
  ASSERT_TRUE(t().loadScene("Start").ok());
  t().frames(1);
  EXPECT_TRUE(playing(&SoundManager::menuMusic));
  EXPECT_EQ(count("play", "menuMusic"), 1);

  ASSERT_TRUE(t().loadScene("Menu").ok());
  t().frames(1);
  EXPECT_EQ(count("play", "menuMusic"), 1);  // not restarted

  ASSERT_TRUE(t().loadScene("Game").ok());
  t().frames(1);
  EXPECT_FALSE(playing(&SoundManager::menuMusic));
  EXPECT_TRUE(playing(&SoundManager::gameplayMusic));

  ASSERT_TRUE(t().loadScene("Menu").ok());
  // At 60 frames a second the 201 frames last 3.35 seconds, so four seconds see the fade through
  // to its end.
  t().seconds(4);  // the gameplay music fades out over 201 frames
  EXPECT_FALSE(playing(&SoundManager::gameplayMusic));
  EXPECT_TRUE(playing(&SoundManager::menuMusic));
}

TEST_F(SceneMusicTest, WithSoundOffNothingStartsUntilSoundComesBack) {
  t().store().setInt("SoundOn", 0);
  ASSERT_TRUE(t().loadScene("Start").ok());
  t().frames(1);
  EXPECT_FALSE(playing(&SoundManager::menuMusic));
  SoundManager::Instance()->MuteUnmute();
  // The scene's own start came while sound was off, so the music is asked for again after
  // unmuting.
  component<SceneMusic>("Music")->PlayMusic();
  EXPECT_TRUE(playing(&SoundManager::menuMusic));
}

// Menu is loaded without Start before it, so no SoundManager exists and the component has to cope
// with that.
TEST_F(SceneMusicTest, WithoutASoundManagerNothingHappens) {
  ASSERT_TRUE(t().loadScene("Menu").ok());
  t().frames(1);
  EXPECT_TRUE(t().soundEvents().empty());
}

}  // namespace
}  // namespace game
