/*
 * Loads scenes one after another and checks, from volumes, playback times and recorded sound
 * events, how music behaves across the changes. Only the Start scene brings a SoundManager; Menu
 * and Game merely name a track and use the manager that Start left alive. A test that wants music
 * therefore loads Start first, and loading Menu alone gives the case with no manager.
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
  // Takes a pointer to member so that a test can name the source before a manager exists; with no
  // manager or no source the answer is false.
  bool playing(pc::Handle<pc::AudioSource> SoundManager::*source) {
    SoundManager* m = SoundManager::Instance();
    return m && (m->*source) && (m->*source)->isPlaying();
  }
};

TEST_F(SceneMusicTest, NoSceneLoadStartsATuneOverEachCarriesOnAndTheOtherRestsSilently) {
  ASSERT_TRUE(t().loadScene("Start").ok());
  t().frames(1);
  // Held across the scene loads below, so the test also relies on this same manager surviving
  // them.
  SoundManager& m = *SoundManager::Instance();
  EXPECT_TRUE(m.MusicHeard(m.menuMusic));
  const float menuVolume = m.menuMusic->volume();

  ASSERT_TRUE(t().loadScene("Menu").ok());
  t().seconds(3);
  EXPECT_TRUE(m.MusicHeard(m.menuMusic));

  ASSERT_TRUE(t().loadScene("Game").ok());
  t().seconds(SoundManager::kMusicCrossfadeSeconds + 0.1);
  EXPECT_TRUE(m.MusicHeard(m.gameplayMusic));
  EXPECT_FALSE(m.MusicHeard(m.menuMusic));
  // A resting tune plays on unheard, which is why isPlaying and MusicHeard disagree here.
  EXPECT_TRUE(playing(&SoundManager::menuMusic)) << "resting, not stopped";
  const float menuAt = m.menuMusic->time();

  ASSERT_TRUE(t().loadScene("Menu").ok());
  t().frames(1);
  EXPECT_GT(m.menuMusic->time(), menuAt) << "the menu tune carries on from where it has got to";
  t().seconds(SoundManager::kMusicCrossfadeSeconds + 0.1);
  EXPECT_TRUE(m.MusicHeard(m.menuMusic));
  EXPECT_FLOAT_EQ(m.menuMusic->volume(), menuVolume) << "back at its own volume";
  EXPECT_FALSE(m.MusicHeard(m.gameplayMusic));

  ASSERT_TRUE(t().loadScene("Game").ok());
  t().seconds(SoundManager::kMusicCrossfadeSeconds + 0.1);
  EXPECT_TRUE(m.MusicHeard(m.gameplayMusic));
  // The event counts would expose a restart that happened between two of the checks above.
  EXPECT_EQ(count("play", "menuMusic"), 1) << "each tune started once in the whole run";
  EXPECT_EQ(count("play", "gameplayMusic"), 1);
  EXPECT_EQ(count("stop", "menuMusic") + count("stop", "gameplayMusic"), 0);
}

TEST_F(SceneMusicTest, WithSoundOffNothingStartsUntilSoundComesBack) {
  // Stored before the load, since the manager comes with the scene.
  t().store().setInt("SoundOn", 0);
  ASSERT_TRUE(t().loadScene("Start").ok());
  t().frames(1);
  EXPECT_FALSE(playing(&SoundManager::menuMusic));
  SoundManager::Instance()->MuteUnmute();
  // The track is asked for again by hand, so this does not show that unmuting alone starts it.
  component<SceneMusic>("Music")->PlayMusic();
  EXPECT_TRUE(playing(&SoundManager::menuMusic));
}

TEST_F(SceneMusicTest, WithoutASoundManagerNothingHappens) {
  ASSERT_TRUE(t().loadScene("Menu").ok());
  t().frames(1);
  EXPECT_TRUE(t().soundEvents().empty());
}

}  // namespace
}  // namespace game
