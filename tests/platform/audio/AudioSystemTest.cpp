#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessAudioBackend.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using pc::AudioSource;

constexpr float kDt = 1.0f / 16.0f;
constexpr const char* kLate = "sounds/late.wav";

// A 16-bit mono PCM WAV file of `seconds` at 16 kHz.
std::string wavBytes(double seconds) {
  auto put = [](std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const auto data = static_cast<std::uint32_t>(seconds * 16000) * 2;
  std::string s = "RIFF";
  put(s, 36 + data, 4);
  s += "WAVEfmt ";
  put(s, 16, 4);
  put(s, 1, 2);
  put(s, 1, 2);
  put(s, 16000, 4);
  put(s, 32000, 4);
  put(s, 2, 2);
  put(s, 16, 2);
  s += "data";
  put(s, data, 4);
  return s + std::string(data, '\0');
}

// A world whose assets folder lacks kLate, which the cache expects later, and a source that
// plays it once asked to.
struct LateWorld {
  pc::test::TempDir dir;
  pc::World world{[this] {
    pc::WorldServices s;
    s.assetRoot = dir.path().string();
    return s;
  }()};
  pc::SceneObject* obj = world.createObject("Music");
  AudioSource* src = obj->addComponent<AudioSource>();

  LateWorld() {
    world.assets().expectLater(kLate);
    src->clip = world.assets().get<pc::AudioClip>(kLate).value();
    src->loop = true;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }
  void land() {
    dir.write(kLate, wavBytes(2.0));
    world.assets().arrived(kLate);
  }
  const pc::HeadlessAudioBackend::Voice* voice() {
    auto& backend = dynamic_cast<pc::HeadlessAudioBackend&>(world.system<pc::AudioSystem>()->backend());
    return src->id() == 0 ? nullptr : backend.playing(src->id());
  }
};

// Asked to play before its file is there, a source counts as playing and starts when the file
// lands, with its settings of that moment, unless it is no longer wanted by then.
TEST(AudioSystem, APlayAskedBeforeItsFileArrivedStartsWhenItLandsIfStillWanted) {
  struct Case {
    const char* name;
    std::function<void(LateWorld&)> meanwhile;
    bool starts;
  };
  const Case cases[] = {
      {"left alone", [](LateWorld&) {}, true},
      {"muted (sound turned off)", [](LateWorld& w) { w.src->setMute(true); }, true},
      {"stopped", [](LateWorld& w) { w.src->stop(); }, false},
      {"its object deactivated", [](LateWorld& w) { w.obj->setActive(false); }, false},
      {"played again", [](LateWorld& w) { w.src->play(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::test::LogCapture log(true);
    LateWorld w;
    w.src->play();
    w.frames(3);
    EXPECT_TRUE(w.src->isPlaying()) << "waiting counts as playing";
    EXPECT_EQ(w.voice(), nullptr);
    c.meanwhile(w);
    w.frames(2);
    w.land();
    EXPECT_EQ(w.voice(), nullptr) << "starts in the audio update, not at the news";
    w.frames(1);
    const auto* v = w.voice();
    EXPECT_EQ(v != nullptr, c.starts);
    EXPECT_EQ(w.src->isPlaying(), c.starts);
    if (v) {
      EXPECT_DOUBLE_EQ(v->clip->length, 2.0) << "the real clip, read once it landed";
      EXPECT_TRUE(v->loop);
      EXPECT_EQ(v->mute, w.src->mute());
      EXPECT_EQ(w.src->clip, v->clip);
    }
    EXPECT_TRUE(log.errors.empty() && log.warnings.empty()) << log.lines.front();
  }
}

// A source that holds the stand-in and plays only after the file landed starts at once.
TEST(AudioSystem, APlayAfterTheFileLandedStartsAtOnce) {
  LateWorld w;
  w.land();
  w.src->play();
  ASSERT_NE(w.voice(), nullptr);
  EXPECT_DOUBLE_EQ(w.voice()->clip->length, 2.0);
}

// A file that never comes: said once, with the reason, however many sources, plays and scene
// loads ask for it; they play as silence and the game goes on.
TEST(AudioSystem, AFileThatNeverArrivesIsSaidOnceAndPlaysAsSilence) {
  pc::test::LogCapture log(true);
  LateWorld w;
  w.src->loop = false;
  auto* other = w.world.createObject("Other")->addComponent<AudioSource>();
  other->clip = w.src->clip;
  w.src->play();
  other->play();
  w.frames(2);
  w.world.assets().neverArrived(kLate, "HTTP 404");
  w.frames(1);
  EXPECT_FALSE(w.src->isPlaying());
  EXPECT_FALSE(other->isPlaying());
  w.src->play();
  other->play();
  // The next scene loads the sound again, as the stand-in it still is, and plays it.
  w.world.assets().clear();
  auto* later = w.world.createObject("Later")->addComponent<AudioSource>();
  auto again = w.world.assets().get<pc::AudioClip>(kLate);
  ASSERT_TRUE(again.ok()) << again.error();
  later->clip = again.value();
  later->play();
  w.frames(2);
  EXPECT_FALSE(later->isPlaying());
  ASSERT_EQ(log.errors.size(), 1u) << log.lines.size();
  EXPECT_NE(log.errors[0].find(kLate), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find("HTTP 404"), std::string::npos) << log.errors[0];
  EXPECT_FALSE(w.src->isPlaying());
  EXPECT_TRUE(w.src->clip->awaiting.empty() && w.src->clip->length == 0) << "silence in the stand-in's place";
}

}  // namespace
