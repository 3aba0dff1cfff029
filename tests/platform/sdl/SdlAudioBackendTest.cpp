/*
 * Drives the SDL_mixer backend through its public calls and checks what it does by reading
 * channel, position and volume back, partly from the mixer itself. Clips are short generated WAV
 * files in a temporary folder, and sounds advance in real time, so tests poll with update(0) until
 * a state is reached. When open gets named drivers, its result already tells whether the device
 * opened. The tests that hold or await the opening thread learn this from waitForDevice instead.
 * Only one backend can be open at a time, so each test must let go of its own before the next one
 * opens.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WavBytes.h"

namespace {

using pc::SdlAudioBackend;

// A mono 16-bit PCM WAV of `frames` samples of a quiet square wave.
std::string wav(int rate, int frames) {
  // The sign flips every 50 samples, so one full wave takes 100 samples: about 220 Hz at the usual
  // rate of 22050.
  return pc::test::wavBytes(rate, 1, frames,
                            [](int i) { return static_cast<std::int16_t>((i / 50) % 2 ? 2000 : -2000); });
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // Keeps the name pointer as given, so the name must outlive this object; the tests pass string
  // literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv may not stay
    // valid once the variable changes.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An unset variable and one set to an empty value are told apart by the optional, so each goes
    // back to exactly what it was.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Clips {
  // Must stay declared before assets, whose initialiser calls dir.path(); members are built in
  // declaration order and destroyed in reverse.
  pc::test::TempDir dir;
  pc::AssetCache assets{dir.path()};
  // Duration is frames / rate: at the default rate 22050 frames last 1 s and 2205 last 0.1 s. A
  // clip that fails to load marks the test as failed and comes back null.
  std::shared_ptr<const pc::AudioClip> clip(const std::string& name, int frames, int rate = 22050) {
    const auto file = dir.write(name, wav(rate, frames));
    auto c = pc::AudioClip::loadWav(file, name);
    if (!c.ok()) {
      // ADD_FAILURE rather than an ASSERT, which needs a function returning void.
      ADD_FAILURE() << c.error();
      return nullptr;
    }
    return std::make_shared<const pc::AudioClip>(c.value());
  }
};

// Waits (in real time: the mixer plays in real time) until `done` or a generous limit.
template <class F>
bool eventually(SdlAudioBackend& b, F done) {
  // 300 rounds with a 10 ms sleep give at least 3 s before giving up, far longer than the clips
  // these tests wait out.
  for (int i = 0; i < 300; ++i) {
    // The backend is updated before each check, so the condition sees the state as of this round.
    b.update(0);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(SdlAudioBackend, WithoutADeviceFallsBackToTheDummyDriverAndSaysSo) {
  ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
  Clips clips;
  std::vector<std::string> warnings;
  // The lambda bounds the life of the log capture: warnings are copied out before it is destroyed,
  // and later log output is not counted.
  auto b = [&] {
    pc::test::LogCapture log;
    auto opened = SdlAudioBackend::open(clips.assets);
    if (opened.ok()) {
      // Waiting inside the capture matters: the opening thread may warn after open has returned,
      // and that warning has to be among those collected.
      EXPECT_TRUE(opened.value()->waitForDevice());
    }
    warnings = log.warnings;
    return opened;
  }();
  ASSERT_TRUE(b.ok()) << b.error();
  EXPECT_EQ(b.value()->driver(), "dummy");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no-such-driver"), std::string::npos) << warnings[0];
  // And it plays.
  auto clip = clips.clip("beep.wav", 2205);
  // The fourth argument is the pitch and the fifth tells whether to loop, as the pitch and loop
  // tests below show.
  b.value()->start(1, clip, 1, 1, false, false);
  EXPECT_TRUE(b.value()->isPlaying(1));
}

TEST(SdlAudioBackend, NoDriverWorkingIsAnErrorNamingEachTried) {
  Clips clips;
  // With both drivers refused, the error comes straight from open, without a wait for the device.
  auto b = SdlAudioBackend::open(clips.assets, {"bogus-one", "bogus-two"});
  ASSERT_FALSE(b.ok());
  EXPECT_NE(b.error().find("bogus-one"), std::string::npos) << b.error();
  EXPECT_NE(b.error().find("bogus-two"), std::string::npos) << b.error();
  // Nothing was left open: the next attempt can have the device.
  EXPECT_TRUE(SdlAudioBackend::open(clips.assets, {"dummy"}).ok());
}

TEST(SdlAudioBackend, OneOpenAtATime) {
  Clips clips;
  auto first = SdlAudioBackend::open(clips.assets, {"dummy"});
  ASSERT_TRUE(first.ok()) << first.error();
  // The first backend is still alive here, which is what makes the second open fail.
  auto second = SdlAudioBackend::open(clips.assets, {"dummy"});
  ASSERT_FALSE(second.ok());
  EXPECT_NE(second.error().find("already open"), std::string::npos) << second.error();
}

// The opening thread held until the test lets it go.
struct HeldOpening {
  // Fulfil it once per object; a second set_value would throw.
  std::promise<void> go;
  // Call once per object, since a promise gives out its future only once. The future is shared
  // because std::function needs a callable that can be copied, and a plain future cannot be.
  std::function<void()> gate() {
    return [held = go.get_future().share()] { held.wait(); };
  }
};

TEST(SdlAudioBackend, SoundsAskedForWhileTheDeviceOpensStartWhenItIsOpenWithTheirLatestSettings) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  Clips clips;
  auto clip = clips.clip("tap.wav", 22050);  // 1 s: still playing when looked at
  HeldOpening opening;
  // The gate blocks the opening, so everything up to set_value is certain to happen before the
  // device exists.
  auto opened = SdlAudioBackend::open(clips.assets, {""}, opening.gate());
  ASSERT_TRUE(opened.ok()) << opened.error();
  SdlAudioBackend& b = *opened.value();
  b.start(1, clip, 1, 1, false, false);
  b.start(2, clip, 1, 1, true, false);
  b.start(3, clip, 1, 1, false, false);
  // Changes made to waiting sounds: 1 gets half volume, looping 2 is muted, and 3 is stopped so
  // that it never reaches a channel.
  b.setVolume(1, 0.5f);
  b.setMute(2, true);
  b.stop(3);
  b.update(0);
  EXPECT_EQ(b.driver(), "") << "not open yet";
  EXPECT_TRUE(b.isPlaying(1)) << "a waiting sound counts as playing";
  // -1 means no mixer channel, which can be true while isPlaying is true as well.
  EXPECT_EQ(b.channelOf(1), -1);
  EXPECT_EQ(b.position(1), 0);
  EXPECT_FALSE(b.isPlaying(3));

  opening.go.set_value();
  ASSERT_TRUE(b.waitForDevice());
  EXPECT_EQ(b.driver(), "dummy");
  // These are ASSERTs because a sound without a channel would give -1 below, and Mix_Volume takes
  // channel -1 to mean all channels.
  ASSERT_TRUE(b.isPlaying(1));
  ASSERT_TRUE(b.isPlaying(2));
  EXPECT_LT(b.channelOf(1), b.channelOf(2)) << "started in the order asked";
  // A volume of -1 only queries. MIX_MAX_VOLUME is 128, so half volume reads back as 64.
  EXPECT_EQ(Mix_Volume(b.channelOf(1), -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(b.channelOf(2), -1), 0);
  EXPECT_FALSE(b.isPlaying(3));
  EXPECT_EQ(b.channelOf(3), -1);
}

TEST(SdlAudioBackend, WhenNoDriverOpensOnTheThreadTheWaitingSoundsAreDroppedAndItSaysSoOnce) {
  ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
  Clips clips;
  auto clip = clips.clip("tap.wav", 2205);
  pc::test::LogCapture log(true);
  {
    // The inner block destroys the backend before the log is examined, so a message logged during
    // its teardown would be counted too.
    HeldOpening opening;
    auto opened = SdlAudioBackend::open(clips.assets, {""}, opening.gate());
    ASSERT_TRUE(opened.ok()) << opened.error();
    SdlAudioBackend& b = *opened.value();
    // A looping sound would never end by itself, so isPlaying turning false below shows that it
    // was dropped.
    b.start(1, clip, 1, 1, true, false);
    opening.go.set_value();
    EXPECT_FALSE(b.waitForDevice());
    EXPECT_FALSE(b.isPlaying(1));
    b.start(2, clip, 1, 1, false, false);  // silent from now on, and quietly so
    b.update(0);
    b.setPaused(true);
    EXPECT_FALSE(b.isPlaying(2));
  }
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("no-such-driver"), std::string::npos) << log.warnings[0];
  EXPECT_TRUE(log.errors.empty());
}

TEST(SdlAudioBackend, ABackendGoneWhileItsDeviceOpensLeavesNothingOpen) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  Clips clips;
  auto clip = clips.clip("tap.wav", 2205);
  // Repeated because the destructor can meet the opening thread at different points. A device left
  // over from one round would also make the next round's open fail.
  for (int round = 0; round < 3; ++round) {
    HeldOpening opening;
    auto opened = SdlAudioBackend::open(clips.assets, {""}, opening.gate());
    ASSERT_TRUE(opened.ok()) << opened.error();
    opened.value()->start(1, clip, 1, 1, false, false);
    // The gate is released before the scope ends, so the opening thread is not left held while the
    // backend is destroyed.
    opening.go.set_value();
    // Gone at once: the device opens (or has just opened) on its thread and is closed with it.
  }
  auto again = SdlAudioBackend::open(clips.assets, {"dummy"});
  EXPECT_TRUE(again.ok()) << again.error();
}

// Gives each test a fresh backend on the dummy driver, already open, so the tests can start sounds
// and query the mixer at once.
struct SdlAudioPlaying : ::testing::Test {
  void SetUp() override {
    auto b = SdlAudioBackend::open(clips.assets, {"dummy"});
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a null
    // backend.
    ASSERT_TRUE(b.ok()) << b.error();
    backend = std::move(b.value());
  }
  // Declared before backend so that it is destroyed after it: the backend is opened with
  // clips.assets, and the clip files live in this folder.
  Clips clips;
  std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioPlaying, ClipPlaysToItsEndThenTheChannelIsFree) {
  auto clip = clips.clip("short.wav", 1100);  // 50 ms
  backend->start(1, clip, 0.5f, 1, false, false);
  ASSERT_TRUE(backend->isPlaying(1));
  // Remembered now because channelOf returns -1 once the clip has ended.
  const int channel = backend->channelOf(1);
  EXPECT_GE(channel, 0);
  ASSERT_TRUE(eventually(*backend, [&] { return !backend->isPlaying(1); }));
  EXPECT_EQ(backend->channelOf(1), -1);
  // The channel serves the next source.
  backend->start(2, clip, 0.5f, 1, false, false);
  EXPECT_EQ(backend->channelOf(2), channel);
}

TEST_F(SdlAudioPlaying, LoopPlaysUntilStoppedAndMuteKeepsItPlaying) {
  auto clip = clips.clip("loop.wav", 1100);
  backend->start(1, clip, 1, 1, true, false);
  backend->setMute(1, true);
  EXPECT_EQ(Mix_Volume(backend->channelOf(1), -1), 0);
  // Several lengths of the clip later it still plays.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  // 200 ms is about four passes of the 50 ms clip, so a sound that played only once would be
  // caught.
  while (std::chrono::steady_clock::now() < until) {
    backend->update(0);
    ASSERT_TRUE(backend->isPlaying(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  backend->setMute(1, false);
  // Volume is set after unmuting, and the mixer must show 64 of 128, not the silence of the mute.
  backend->setVolume(1, 0.5f);
  EXPECT_EQ(Mix_Volume(backend->channelOf(1), -1), MIX_MAX_VOLUME / 2);
  backend->stop(1);
  EXPECT_FALSE(backend->isPlaying(1));
  backend->stop(1);  // stopping again is harmless
}

TEST_F(SdlAudioPlaying, EachSourceHasItsOwnChannelAndChannelsGrowOnDemand) {
  auto clip = clips.clip("long.wav", 22050);  // 1 s: all still playing while we look
  std::vector<int> channels;
  // 40 is well above the 8 channels SDL_mixer allocates by default, so the backend has to ask for
  // more while earlier sounds play on.
  for (pc::AudioSourceId id = 1; id <= 40; ++id) {
    backend->start(id, clip, 1, 1, false, false);
    ASSERT_TRUE(backend->isPlaying(id)) << id;
    channels.push_back(backend->channelOf(id));
  }
  // std::unique only finds equal neighbours, so the channels are sorted first. It returns the end
  // iterator when there was no duplicate.
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end()) << "a channel is shared";
  EXPECT_GE(backend->channelsAllocated(), 40);
  // Starting a source again replaces its own voice.
  const int before = backend->channelOf(5);
  backend->start(5, clip, 1, 1, false, false);
  EXPECT_EQ(backend->channelOf(5), before);
}

TEST_F(SdlAudioPlaying, PitchIsASpeedChange) {
  // A 0.1 s clip at pitch 4 lasts 25 ms; at 0.25 it lasts 0.4 s. Compare which ends first
  // rather than timing either.
  auto clip = clips.clip("pitch.wav", 2205);
  backend->start(1, clip, 1, 4.0f, false, false);
  backend->start(2, clip, 1, 0.25f, false, false);
  ASSERT_TRUE(eventually(*backend, [&] { return !backend->isPlaying(1); }));
  // Source 2 started last and has the same clip, so only its lower pitch can keep it playing after
  // source 1 has ended.
  EXPECT_TRUE(backend->isPlaying(2));
  ASSERT_TRUE(eventually(*backend, [&] { return !backend->isPlaying(2); }));
}

TEST_F(SdlAudioPlaying, PitchChangeWhilePlayingGoesOnFromWhereTheClipIs) {
  auto clip = clips.clip("speech.wav", 22050);  // 1 s
  backend->start(1, clip, 1, 1, false, false);
  backend->start(2, clip, 1, 1, false, false);
  const int channel = backend->channelOf(1);
  // Waits until playback is clearly past the start; otherwise a pitch change that began the clip
  // again could go unnoticed.
  ASSERT_TRUE(eventually(*backend, [&] { return backend->position(1) > 0.05; }));
  backend->setPitch(1, 8.0f);  // the rest plays eight times as fast
  EXPECT_EQ(backend->channelOf(1), channel);
  EXPECT_TRUE(backend->isPlaying(1));
  EXPECT_GT(backend->position(1), 0.05);
  // At most 0.95 s of clip is left, which takes about 0.12 s at pitch 8, while source 2 needs the
  // rest of its full second.
  ASSERT_TRUE(eventually(*backend, [&] { return !backend->isPlaying(1); }));
  EXPECT_TRUE(backend->isPlaying(2)) << "the voice left at pitch 1 is still at it";
}

TEST_F(SdlAudioPlaying, LoopKeepsLoopingAfterAPitchChange) {
  auto clip = clips.clip("hum.wav", 4410);  // 0.2 s
  backend->start(1, clip, 1, 1, true, false);
  ASSERT_TRUE(eventually(*backend, [&] { return backend->position(1) > 0.05; }));
  backend->setPitch(1, 2.0f);
  // The rest of the pass at double speed, then whole passes again: several clip lengths on it
  // still plays, always somewhere inside the clip.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // From 0.05 s the remaining 0.15 s takes 0.075 s at double speed and each later pass 0.1 s, so
  // 500 ms covers about four more whole passes.
  while (std::chrono::steady_clock::now() < until) {
    backend->update(0);
    ASSERT_TRUE(backend->isPlaying(1));
    const double at = backend->position(1);
    ASSERT_GE(at, 0);
    ASSERT_LT(at, clip->length);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(SdlAudioPlaying, ALongClipPlaysFromItsFileAndAPitchChangeMovesItToAChunk) {
  // Goes 0.1 s beyond kStreamSeconds, so the clip counts as long and is streamed from its file.
  const int frames = static_cast<int>(SdlAudioBackend::kStreamSeconds * 22050) + 2205;
  auto music = clips.clip("music.wav", frames);
  auto click = clips.clip("click.wav", 2205);
  backend->start(1, music, 1, 1, true, false);
  backend->start(2, click, 1, 1, false, false);
  ASSERT_TRUE(backend->isPlaying(1));
  EXPECT_GE(backend->channelOf(1), 0);
  // 2205 samples of two bytes are 4410 bytes, the click alone.
  EXPECT_EQ(backend->decodedBytes(), 2205u * 2) << "the click is held decoded, the music is not";
  backend->setMute(1, true);
  // A streamed clip also sits on a mixer channel, so muting shows up there as it does for a
  // decoded one.
  EXPECT_EQ(Mix_Volume(backend->channelOf(1), -1), 0);
  ASSERT_TRUE(eventually(*backend, [&] { return backend->position(1) > 0.05; }));
  backend->setPitch(1, 2.0f);
  EXPECT_TRUE(backend->isPlaying(1));
  EXPECT_GT(backend->position(1), 0.05) << "goes on from where it was";
  EXPECT_GT(backend->decodedBytes(), static_cast<std::size_t>(frames) * 2) << "decoded to change its speed";
  backend->stop(1);
  EXPECT_FALSE(backend->isPlaying(1));
}

TEST_F(SdlAudioPlaying, AStreamedClipWhoseFileEndsEarlyStopsAndFreesItsChannel) {
  const int frames = static_cast<int>(SdlAudioBackend::kStreamSeconds * 22050) + 2205;
  auto music = clips.clip("cut.wav", frames);
  // Started as a loop on purpose: a streamed loop has to end when its file no longer holds the
  // expected samples.
  backend->start(1, music, 1, 1, true, false);
  ASSERT_TRUE(backend->isPlaying(1));
  // The file cut to its first 0.1 s under the playing stream (a disk taken away, a file
  // replaced): it plays what is left, then ends instead of looping silence.
  std::filesystem::resize_file(music->file, 44 + 2205 * 2);
  ASSERT_TRUE(eventually(*backend, [&] { return !backend->isPlaying(1); }));
  EXPECT_EQ(backend->channelOf(1), -1);
}

TEST_F(SdlAudioPlaying, PitchStepsAreClampedAndQuantised) {
  struct Case {
    float pitch;
    int step;
  };
  // A step is 1/64 of normal speed: 0.95 x 64 = 60.8 rounds to 61. The sign is dropped, so -1
  // gives 64, and results stay between 8 (pitch 0.125) and 512 (pitch 8), so 0 gives 8 rather than
  // a standstill.
  const Case cases[] = {{1.0f, 64}, {-1.0f, 64}, {2.0f, 128}, {0.95f, 61}, {100.0f, 512}, {0.01f, 8}, {0.0f, 8}};
  for (const Case& c : cases) EXPECT_EQ(SdlAudioBackend::pitchStep(c.pitch), c.step) << c.pitch;
}

TEST_F(SdlAudioPlaying, UnreadableClipIsReportedOnceAndDoesNotPlay) {
  clips.dir.write("bad.wav", "RIFF....WAVEjunk");
  // The clip is filled in by hand instead of through loadWav, so that the backend is the one to
  // meet the unreadable file.
  auto clip = std::make_shared<pc::AudioClip>();
  clip->path = "bad.wav";
  clip->file = clips.dir.path() / "bad.wav";
  clip->length = 1;
  std::vector<std::string> errors;
  {
    pc::test::LogCapture log;
    backend->start(1, clip, 1, 1, false, false);
    // The second start of the same clip must fail without logging again, hence the single error
    // expected below.
    backend->start(1, clip, 1, 1, false, false);
    errors = log.errors;
  }
  EXPECT_FALSE(backend->isPlaying(1));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad.wav"), std::string::npos) << errors[0];
}

}  // namespace
