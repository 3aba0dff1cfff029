#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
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

namespace {

using pc::SdlAudioBackend;

// A mono 16-bit PCM WAV of `frames` samples of a quiet square wave.
std::string wav(int rate, int frames) {
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(frames * 2);
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
  return out;
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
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
  pc::test::TempDir dir;
  pc::AssetCache assets{dir.path()};
  std::shared_ptr<const pc::AudioClip> clip(const std::string& name, int frames, int rate = 22050) {
    const auto file = dir.write(name, wav(rate, frames));
    auto c = pc::AudioClip::loadWav(file, name);
    if (!c.ok()) {
      ADD_FAILURE() << c.error();
      return nullptr;
    }
    return std::make_shared<const pc::AudioClip>(c.value());
  }
};

// Waits (in real time: the mixer plays in real time) until `done` or a generous limit.
template <class F>
bool eventually(SdlAudioBackend& b, F done) {
  for (int i = 0; i < 300; ++i) {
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
  auto b = [&] {
    pc::test::LogCapture log;
    auto opened = SdlAudioBackend::open(clips.assets);
    warnings = log.warnings;
    return opened;
  }();
  ASSERT_TRUE(b.ok()) << b.error();
  EXPECT_EQ(b.value()->driver(), "dummy");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no-such-driver"), std::string::npos) << warnings[0];
  // And it plays.
  auto clip = clips.clip("beep.wav", 2205);
  b.value()->start(1, clip, 1, 1, false, false);
  EXPECT_TRUE(b.value()->isPlaying(1));
}

TEST(SdlAudioBackend, NoDriverWorkingIsAnErrorNamingEachTried) {
  Clips clips;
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
  auto second = SdlAudioBackend::open(clips.assets, {"dummy"});
  ASSERT_FALSE(second.ok());
  EXPECT_NE(second.error().find("already open"), std::string::npos) << second.error();
}

struct SdlAudioPlaying : ::testing::Test {
  void SetUp() override {
    auto b = SdlAudioBackend::open(clips.assets, {"dummy"});
    ASSERT_TRUE(b.ok()) << b.error();
    backend = std::move(b.value());
  }
  Clips clips;
  std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioPlaying, ClipPlaysToItsEndThenTheChannelIsFree) {
  auto clip = clips.clip("short.wav", 1100);  // 50 ms
  backend->start(1, clip, 0.5f, 1, false, false);
  ASSERT_TRUE(backend->isPlaying(1));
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
  while (std::chrono::steady_clock::now() < until) {
    backend->update(0);
    ASSERT_TRUE(backend->isPlaying(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  backend->setMute(1, false);
  backend->setVolume(1, 0.5f);
  EXPECT_EQ(Mix_Volume(backend->channelOf(1), -1), MIX_MAX_VOLUME / 2);
  backend->stop(1);
  EXPECT_FALSE(backend->isPlaying(1));
  backend->stop(1);  // stopping again is harmless
}

TEST_F(SdlAudioPlaying, EachSourceHasItsOwnChannelAndChannelsGrowOnDemand) {
  auto clip = clips.clip("long.wav", 22050);  // 1 s: all still playing while we look
  std::vector<int> channels;
  for (pc::AudioSourceId id = 1; id <= 40; ++id) {
    backend->start(id, clip, 1, 1, false, false);
    ASSERT_TRUE(backend->isPlaying(id)) << id;
    channels.push_back(backend->channelOf(id));
  }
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
  EXPECT_TRUE(backend->isPlaying(2));
  ASSERT_TRUE(eventually(*backend, [&] { return !backend->isPlaying(2); }));
}

TEST_F(SdlAudioPlaying, PitchChangeWhilePlayingGoesOnFromWhereTheClipIs) {
  auto clip = clips.clip("speech.wav", 22050);  // 1 s
  backend->start(1, clip, 1, 1, false, false);
  backend->start(2, clip, 1, 1, false, false);
  const int channel = backend->channelOf(1);
  ASSERT_TRUE(eventually(*backend, [&] { return backend->position(1) > 0.05; }));
  backend->setPitch(1, 8.0f);  // the rest plays eight times as fast
  EXPECT_EQ(backend->channelOf(1), channel);
  EXPECT_TRUE(backend->isPlaying(1));
  EXPECT_GT(backend->position(1), 0.05);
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
  while (std::chrono::steady_clock::now() < until) {
    backend->update(0);
    ASSERT_TRUE(backend->isPlaying(1));
    const double at = backend->position(1);
    ASSERT_GE(at, 0);
    ASSERT_LT(at, clip->length);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(SdlAudioPlaying, PitchStepsAreClampedAndQuantised) {
  struct Case {
    float pitch;
    int step;
  };
  const Case cases[] = {{1.0f, 64}, {-1.0f, 64}, {2.0f, 128}, {0.95f, 61}, {100.0f, 512}, {0.01f, 8}, {0.0f, 8}};
  for (const Case& c : cases) EXPECT_EQ(SdlAudioBackend::pitchStep(c.pitch), c.step) << c.pitch;
}

TEST_F(SdlAudioPlaying, UnreadableClipIsReportedOnceAndDoesNotPlay) {
  clips.dir.write("bad.wav", "RIFF....WAVEjunk");
  auto clip = std::make_shared<pc::AudioClip>();
  clip->path = "bad.wav";
  clip->file = clips.dir.path() / "bad.wav";
  clip->length = 1;
  std::vector<std::string> errors;
  {
    pc::test::LogCapture log;
    backend->start(1, clip, 1, 1, false, false);
    backend->start(1, clip, 1, 1, false, false);
    errors = log.errors;
  }
  EXPECT_FALSE(backend->isPlaying(1));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad.wav"), std::string::npos) << errors[0];
}

// Music is loaded on a thread of its own the first time it is asked for: not ready at first,
// ready once loaded, and then it plays; a short clip is ready at once. A backend that goes
// while a load is under way waits for it and frees what it loaded.
TEST_F(SdlAudioPlaying, MusicIsLoadedAsideAndPlaysOnceReady) {
  auto music = clips.clip("music.wav", static_cast<int>(22050 * (SdlAudioBackend::kLoadAsideSeconds + 2)));
  auto beep = clips.clip("beep.wav", 2205);
  ASSERT_TRUE(music && beep);
  EXPECT_TRUE(backend->ready(*beep));
  EXPECT_FALSE(backend->ready(*music)) << "a minute of samples is not loaded on the caller's frame";
  ASSERT_TRUE(eventually(*backend, [&] { return backend->ready(*music); }));
  backend->start(1, music, 1, 1, true, false);
  EXPECT_TRUE(backend->isPlaying(1));
  EXPECT_GE(backend->channelOf(1), 0);

  auto other = clips.clip("other_music.wav", static_cast<int>(22050 * (SdlAudioBackend::kLoadAsideSeconds + 1)));
  ASSERT_TRUE(other);
  EXPECT_FALSE(backend->ready(*other));
  backend.reset();
}

}  // namespace
