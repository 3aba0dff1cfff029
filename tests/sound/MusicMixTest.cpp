// The music as the real sound manager plays it: under every effect, and the game tune a minute
// of its own material before it repeats. Levels are measured on the committed clips: the mean
// power of their 50 ms windows above -40 dBFS (the part that sounds), times the source volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ProcessStatics.h"
#include "sound/SoundManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The mono 16-bit samples of a clip written by our synthesiser (its data chunk comes last).
std::vector<float> samples(const pc::AudioClip& clip) {
  std::ifstream in(clip.file, std::ios::binary | std::ios::ate);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  const std::uint64_t bytes = clip.frames * 2;
  EXPECT_EQ(clip.channels, 1) << clip.path;
  if (clip.channels != 1 || size < bytes) return {};
  in.seekg(static_cast<std::streamoff>(size - bytes));
  std::vector<std::int16_t> raw(clip.frames);
  in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(bytes));
  std::vector<float> out(raw.size());
  std::transform(raw.begin(), raw.end(), out.begin(), [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return out;
}

// dBFS of the sounding part of a clip played at `volume`.
double level(const std::vector<float>& s, int rate, float volume) {
  const std::size_t window = static_cast<std::size_t>(rate) / 20;
  double sum = 0;
  int sounding = 0;
  for (std::size_t i = 0; i + window <= s.size(); i += window) {
    double power = 0;
    for (std::size_t k = i; k < i + window; ++k) power += static_cast<double>(s[k]) * s[k];
    power /= static_cast<double>(window);
    if (power > 1e-4) {
      sum += power;
      ++sounding;
    }
  }
  if (sounding == 0) return -std::numeric_limits<double>::infinity();
  return 10 * std::log10(sum / sounding) + 20 * std::log10(volume);
}

struct MusicMixTest : ::testing::Test {
  MusicMixTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
    t.addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
    EXPECT_TRUE(t.loadScene("Boot").ok());
    t.frames(1);
  }
  ~MusicMixTest() override {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  pc::test::TestWorld t;
};

TEST_F(MusicMixTest, BothTunesSitUnderTheQuietestEffect) {
  SoundManager* m = SoundManager::Instance();
  ASSERT_NE(m, nullptr);
  constexpr double kUnder = 6;  // dB
  double quietestEffect = std::numeric_limits<double>::infinity();
  std::string quietest;
  for (const auto& child : m->object().children()) {
    const pc::AudioSource* s = child->getComponent<pc::AudioSource>();
    if (!s || !s->clip || child->name().find("Music") != std::string::npos) continue;
    const double l = level(samples(*s->clip), s->clip->sampleRate, s->volume());
    if (l < quietestEffect) {
      quietestEffect = l;
      quietest = child->name();
    }
  }
  for (const pc::AudioSource* music : {m->menuMusic.get(), m->gameplayMusic.get()}) {
    ASSERT_NE(music, nullptr);
    const double l = level(samples(*music->clip), music->clip->sampleRate, music->volume());
    EXPECT_LE(l, quietestEffect - kUnder)
        << music->object().name() << " at " << l << " dB against " << quietest << " at " << quietestEffect << " dB";
  }
}

TEST_F(MusicMixTest, TheGameTuneHasAMinuteOfItsOwnMaterial) {
  const pc::AudioSource* music = SoundManager::Instance()->gameplayMusic.get();
  ASSERT_TRUE(music && music->clip);
  const pc::AudioClip& clip = *music->clip;
  EXPECT_GE(clip.length, 60.0);
  EXPECT_EQ(clip.sampleRate, 22050) << "the synthesiser's usual rate keeps the file small";
  const std::vector<float> s = samples(clip);
  ASSERT_FALSE(s.empty());
  // Every two 8 s stretches that do not overlap, on a 4 s grid, are told apart: a repeat of the
  // chords and melody correlates at 0.8 and more, different material stays well below.
  const auto rate = static_cast<std::size_t>(clip.sampleRate);
  const std::size_t window = 8 * rate, hop = 4 * rate, step = 4;
  auto dot = [&](std::size_t a, std::size_t b) {
    double sum = 0;
    for (std::size_t k = 0; k < window; k += step) sum += static_cast<double>(s[a + k]) * s[b + k];
    return sum;
  };
  double most = 0;
  for (std::size_t a = 0; a + window <= s.size(); a += hop)
    for (std::size_t b = a + window; b + window <= s.size(); b += hop)
      most = std::max(most, dot(a, b) / std::sqrt(dot(a, a) * dot(b, b)));
  EXPECT_LT(most, 0.7);
}

}  // namespace
}  // namespace game
