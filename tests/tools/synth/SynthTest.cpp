// Unit tests of the sound synthesiser: recipe parsing, rendering and WAV encoding.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/synth/RecipeParser.h"
#include "tools/synth/Synth.h"
#include "tools/synth/WavWriter.h"

namespace synth {
namespace {

// Sample positions in the tests below follow from this rate: 2205 is 0.1 s, 19845 is 0.9 s.
constexpr int kRate = 22050;

// A failed parse is reported as a test failure and gives an empty list. gtest's ASSERT macros need
// a void function, so this one uses EXPECT and returns.
std::vector<Clip> parseOk(const std::string& text) {
  auto r = RecipeParser::parse(text, "t.txt", kRate);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
  return r.ok() ? r.value() : std::vector<Clip>{};
}

float peakOf(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

// Sign changes per second, about twice the frequency of a plain tone.
double crossingsPerSecond(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  // Zero counts as positive, so a wave passing exactly through zero is counted once: -1, 0, 1 has
  // one change.
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n * static_cast<double>(kRate) / static_cast<double>(to - from);
}

// A sum, not an average: it grows with the length of the range, so compare equal ranges or divide
// one sum by another over the same range.
double energy(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0;
  for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
  return e;
}

struct BadRecipe {
  const char* text;
  const char* error;  // expected part of the message, line number included
};

// Messages are matched by part, so the wording after the expected text is free. Blank lines count
// towards the line number, as the third case shows. A clip without layers is reported at its own
// line, even when the next clip or the end of the text reveals it. With repeat=3,0.5 the notes
// start at 0, 0.5 and 1.0, and the last no longer fits inside a one-second clip.
TEST(RecipeParserTest, RejectsMalformedRecipesNamingTheLine) {
  const BadRecipe cases[] = {
      {"tone sine freq=440\n", "t.txt:1: 'tone' before any clip"},
      {"clip a 1\n  tone saw freq=440\n", "t.txt:2: unknown wave 'saw'"},
      {"clip a 1\n\n  tone sine freq=44O\n", "t.txt:3: bad value '44O' in freq="},
      {"clip a 1\n  tone sine freq=20000\n", "t.txt:2: freq= 20000"},
      {"clip a 1\n  tone sine\n", "t.txt:2: tone needs freq="},
      {"clip a 1\n  tone sine freq=440 wobble=2\n", "t.txt:2: unknown option 'wobble' for tone"},
      {"clip a 1\n  tone sine freq=440 env=0.1,0.1,2,0.1\n", "t.txt:2: env= needs"},
      {"clip a 1\n  tone sine freq=440 env=0.1,0.1\n", "t.txt:2: env= takes 4 numbers"},
      {"clip a 1\n  seq sine | C4\n", "t.txt:2: seq needs bpm="},
      {"clip a 1\n  seq sine bpm=120\n", "t.txt:2: seq needs notes after '|'"},
      {"clip a 1\n  seq sine bpm=120 | C4 H4\n", "t.txt:2: bad note 'H4'"},
      {"clip a 1\n  seq sine bpm=120 | C4:0\n", "t.txt:2: bad note length in 'C4:0'"},
      {"clip a 1\nclip b 1\n  tone sine freq=440\n", "t.txt:1: clip 'a' has no layers"},
      {"clip a 1\n  tone sine freq=440\nclip a 2\n", "t.txt:3: clip 'a' is defined twice"},
      {"clip a 0\n", "t.txt:1: clip length '0'"},
      {"clip a 1 peak=3\n", "t.txt:1: peak '3'"},
      {"clip a 1\n  tone sine freq=440 dur=0.2 repeat=3,0.5\n", "t.txt:2: a note starts at 1.0"},
      {"clip a 1\n  tone sine freq=440 at=1.5\n", "t.txt:2: a note starts at 1.5"},
      {"clip a 1\n  beep sine\n", "t.txt:2: unknown keyword 'beep'"},
      {"clip a 1\n", "t.txt:1: clip 'a' has no layers"},
  };
  for (const BadRecipe& c : cases) {
    auto r = RecipeParser::parse(c.text, "t.txt", kRate);
    // Must stop the test here, since the next line reads the error of a failed result.
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << "got: " << r.error();
  }
}

TEST(RecipeParserTest, ReadsClipsLayersAndOptions) {
  const auto clips = parseOk(
      "# a comment line\n"
      "clip ping 0.5 peak=-6 loop  # trailing comment\n"
      "  tone square freq=400>800 at=0.1 dur=0.2 env=0.01,0.02,0.5,0.1 vib=5,0.3 trem=8,0.5 lp=2000>500 hp=100 "
      "gain=0.5\n"
      "clip hiss 1\n"
      "  tone noise lp=3000\n");
  ASSERT_EQ(clips.size(), 2u);
  const Clip& ping = clips[0];
  EXPECT_EQ(ping.name, "ping");
  EXPECT_DOUBLE_EQ(ping.length, 0.5);
  EXPECT_DOUBLE_EQ(ping.peakDb, -6);
  EXPECT_TRUE(ping.loop);
  ASSERT_EQ(ping.layers.size(), 1u);
  const Layer& L = ping.layers[0];
  EXPECT_EQ(L.wave, Wave::Square);
  ASSERT_EQ(L.notes.size(), 1u);
  EXPECT_DOUBLE_EQ(L.notes[0].start, 0.1);
  EXPECT_DOUBLE_EQ(L.notes[0].gate, 0.2);
  EXPECT_DOUBLE_EQ(L.notes[0].freq, 400);
  // A glide is stored as the ratio of end to start, 800 / 400 = 2, so it can apply to any note's
  // frequency.
  EXPECT_DOUBLE_EQ(L.glide, 2.0);
  EXPECT_DOUBLE_EQ(L.env.sustain, 0.5);
  EXPECT_DOUBLE_EQ(L.env.release, 0.1);
  EXPECT_DOUBLE_EQ(L.vibratoDepth, 0.3);
  EXPECT_DOUBLE_EQ(L.tremoloRate, 8);
  // Unlike the glide, both ends of a low-pass sweep are kept as plain frequencies.
  EXPECT_DOUBLE_EQ(L.lowpassFrom, 2000);
  EXPECT_DOUBLE_EQ(L.lowpassTo, 500);
  EXPECT_DOUBLE_EQ(L.highpass, 100);
  EXPECT_DOUBLE_EQ(L.gain, 0.5);
  // A tone without dur= lasts to the end of its clip; noise needs no frequency.
  EXPECT_EQ(clips[1].layers[0].wave, Wave::Noise);
  EXPECT_DOUBLE_EQ(clips[1].layers[0].notes[0].gate, 1.0);
  EXPECT_DOUBLE_EQ(clips[1].layers[0].notes[0].freq, 0);
}

TEST(RecipeParserTest, SequencesFollowTempoRestsAndRepeats) {
  // 120 bpm: a beat is 0.5 s. The phrase C4 (1 beat), rest (half), F#4 (half) lasts 1 s; the
  // sharp is a note while the '#' after a blank starts a comment.
  const auto clips =
      parseOk("clip tune 4\n  seq sine bpm=120 legato=0.5 at=0.25 repeat=2 | C4 r:0.5 F#4:0.5 # F sharp\n");
  ASSERT_EQ(clips.size(), 1u);
  const std::vector<Note>& n = clips[0].layers[0].notes;
  // Rests take up time but make no note, so two passes of the phrase give 2 x 2 notes.
  ASSERT_EQ(n.size(), 4u);
  // The first pass begins at 0.25. The rest ends 0.75 s into the phrase, which puts F#4 at 1.0,
  // and the second pass adds 1 s to both.
  const double starts[] = {0.25, 1.0, 1.25, 2.0};
  // legato=0.5 halves the sounding time: a beat of 0.5 s sounds for 0.25 s, half a beat for 0.125
  // s.
  const double gates[] = {0.25, 0.125, 0.25, 0.125};
  for (size_t i = 0; i < n.size(); ++i) {
    EXPECT_DOUBLE_EQ(n[i].start, starts[i]) << i;
    EXPECT_DOUBLE_EQ(n[i].gate, gates[i]) << i;
  }
  EXPECT_NEAR(n[0].freq, 261.626, 0.01);
  EXPECT_NEAR(n[1].freq, 369.994, 0.01);
}

// Jitter only delays a note, by less than 0.04 s, while detune moves it up to one semitone either
// way, here about 944 to 1059 Hz. The text is parsed twice and compared exactly, because the
// random choices must repeat from run to run.
TEST(RecipeParserTest, RepeatJitterAndDetuneAreBoundedAndReproducible) {
  const std::string text = "clip r 2\n  tone sine freq=1000 dur=0.05 repeat=10,0.1 jitter=0.04 detune=1\n";
  const auto a = parseOk(text), b = parseOk(text);
  ASSERT_EQ(a[0].layers[0].notes.size(), 10u);
  bool moved = false;
  for (size_t i = 0; i < 10; ++i) {
    const Note& n = a[0].layers[0].notes[i];
    EXPECT_GE(n.start, 0.1 * static_cast<double>(i));
    EXPECT_LT(n.start, 0.1 * static_cast<double>(i) + 0.04);
    EXPECT_GE(n.freq, 1000 * std::exp2(-1 / 12.0));
    EXPECT_LE(n.freq, 1000 * std::exp2(1 / 12.0));
    EXPECT_EQ(n.start, b[0].layers[0].notes[i].start);
    EXPECT_EQ(n.freq, b[0].layers[0].notes[i].freq);
    // Without this check, a parser that ignored detune would pass the bounds above.
    moved = moved || n.freq != 1000;
  }
  EXPECT_TRUE(moved);
}

// C#4 and Db4 are two spellings of one pitch, and each octave doubles the frequency, so A0 is 440
// / 16 = 27.5 Hz.
TEST(RecipeParserTest, NoteNames) {
  const std::pair<const char*, double> cases[] = {{"A4", 440},      {"A5", 880},      {"C4", 261.626}, {"C#4", 277.183},
                                                  {"Db4", 277.183}, {"Bb3", 233.082}, {"A0", 27.5}};
  for (auto [name, hz] : cases) EXPECT_NEAR(RecipeParser::noteFrequency(name), hz, 0.01) << name;
  // Zero marks a bad name, as no note has that frequency. Lower case, a missing octave, trailing
  // characters, and negative or two-digit octaves are all refused.
  for (const char* bad : {"", "A", "H4", "A#", "a4", "A4x", "A-1", "C10"}) {
    EXPECT_EQ(RecipeParser::noteFrequency(bad), 0) << bad;
  }
}

// The finished clip is scaled to its peak level whatever the layer's gain: with a gain of 0.1 it
// must still reach about 0.708 for -3 dB and 0.251 for -12 dB.
TEST(SynthTest, RendersTheClipLengthAtThePeakLevel) {
  const Synth synth(kRate);
  for (double peakDb : {-3.0, -12.0}) {
    Clip c{"c", 0.5, peakDb, false, {}};
    Layer L;
    L.notes = {{0.0, 0.3, 440}};
    L.gain = 0.1;
    c.layers = {L};
    const auto s = synth.render(c);
    ASSERT_EQ(s.size(), static_cast<size_t>(0.5 * kRate));
    EXPECT_NEAR(20 * std::log10(peakOf(s)), peakDb, 0.01);
  }
  // With no layers the peak is 0, and scaling by it would divide by zero; the clip must still have
  // its full length, all silent.
  const auto silent = synth.render(Clip{"quiet", 0.2, -3, false, {}});
  EXPECT_EQ(silent.size(), static_cast<size_t>(0.2 * kRate));
  EXPECT_EQ(peakOf(silent), 0.0f);
}

TEST(SynthTest, OscillatorsPlayTheirFrequency) {
  const Synth synth(kRate);
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square}) {
    Layer L;
    L.wave = w;
    L.notes = {{0.0, 1.0, 441}};
    const auto s = synth.renderLayer(L);
    // The window from 0.1 s to 0.9 s leaves out the note's start and end. One crossing more or
    // less changes the result by 1.25 per second, so a tolerance of 6 forgives only a few.
    EXPECT_NEAR(crossingsPerSecond(s, 2205, 19845), 2 * 441, 6) << static_cast<int>(w);
    EXPECT_LE(peakOf(s), 1.1f);
  }
}

TEST(SynthTest, GlideAndVibratoBendThePitch) {
  const Synth synth(kRate);
  Layer glide;
  glide.notes = {{0.0, 1.0, 200}};
  glide.glide = 4.0;  // 200 Hz up to 800 Hz
  auto s = synth.renderLayer(glide);
  // The glide is exponential, so the pitch after a fraction x of the note is 200 * 4^x. The middle
  // of the first tenth is x = 0.05, about 214 Hz or 429 crossings per second.
  EXPECT_NEAR(crossingsPerSecond(s, 0, 2205), 2 * 200 * std::pow(4.0, 0.05), 20);
  // The same at x = 0.95: about 746 Hz, or 1493 crossings per second.
  EXPECT_NEAR(crossingsPerSecond(s, 19845, 22050), 2 * 200 * std::pow(4.0, 0.95), 40);

  // One vibrato cycle per second, an octave deep: the first quarter second runs sharp.
  Layer vib;
  vib.notes = {{0.0, 1.0, 400}};
  vib.vibratoRate = 1;
  vib.vibratoDepth = 12;
  s = synth.renderLayer(vib);
  // Compares 0.1 to 0.2 s, in the sharp half of the cycle, with 0.6 to 0.7 s, in the flat half.
  // The pitch swings between 800 and 200 Hz, so a factor of 1.5 leaves plenty of room.
  EXPECT_GT(crossingsPerSecond(s, 2205, 4410), crossingsPerSecond(s, 13230, 15435) * 1.5);
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
  const Synth synth(kRate);
  Layer L;
  L.notes = {{0.0, 0.5, 1000}};
  // Attack, decay, sustain level and release; the times are in seconds.
  L.env = {0.1, 0.1, 0.25, 0.2};
  const auto s = synth.renderLayer(L);
  // 220 samples hold about ten cycles of the 1000 Hz tone, so the window always includes a crest.
  // The result keeps its sign, hence the abs around each call. The latest window, from 0.69 s,
  // ends just before the last sample, so a later time would read past the end.
  auto levelAt = [&](double t) {  // peak over 10 ms around t
    const auto i = static_cast<size_t>(t * kRate);
    return *std::max_element(s.begin() + i, s.begin() + i + 220,
                             [](float a, float b) { return std::abs(a) < std::abs(b); });
  };
  EXPECT_LT(std::abs(s[0]), 0.01f);                  // soft start
  EXPECT_NEAR(std::abs(levelAt(0.045)), 0.5, 0.06);  // half way up the attack
  EXPECT_NEAR(std::abs(levelAt(0.095)), 1.0, 0.06);  // top of the attack
  EXPECT_NEAR(std::abs(levelAt(0.3)), 0.25, 0.03);   // sustain
  EXPECT_LT(std::abs(levelAt(0.69)), 0.01);          // release over by the end
  // The release follows the gate: 0.5 + 0.2 = 0.7 s.
  EXPECT_EQ(s.size(), static_cast<size_t>(std::ceil(0.7 * kRate)) + 1);
}

TEST(SynthTest, LowPassAndHighPassFilterTheSpectrum) {
  const Synth synth(kRate);
  auto roughness = [](const std::vector<float>& s) {  // energy of the sample-to-sample steps
    double e = 0;
    for (size_t i = 1; i < s.size(); ++i) e += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    return e;
  };
  Layer white;
  white.wave = Wave::Noise;
  white.notes = {{0.0, 0.5, 0}};
  // Copying the layer keeps its seed, so both renders filter the same noise.
  Layer dull = white;
  dull.lowpassFrom = dull.lowpassTo = 500;
  const auto w = synth.renderLayer(white), d = synth.renderLayer(dull);
  // A low-pass also lowers the level, which alone would reduce the steps. Dividing by the energy
  // leaves only the change in spectrum.
  EXPECT_LT(roughness(d) / energy(d, 0, d.size()), 0.1 * roughness(w) / energy(w, 0, w.size()));

  Layer hum;  // 50 Hz through a 2 kHz high-pass loses most of its level
  hum.notes = {{0.0, 0.5, 50}};
  Layer thin = hum;
  thin.highpass = 2000;
  const auto h = synth.renderLayer(hum), t = synth.renderLayer(thin);
  // 50 Hz is a fortieth of the cutoff, where even a simple one-pole filter passes about 1/1600 of
  // the energy, well below the 1% allowed.
  EXPECT_LT(energy(t, 2205, 8820), 0.01 * energy(h, 2205, 8820));
}

// One Synth renders the same layer twice with equal results, so no random state may carry over
// between calls; only the seed decides the noise.
TEST(SynthTest, NoiseIsReproducibleForASeed) {
  const Synth synth(kRate);
  Layer L;
  L.wave = Wave::Noise;
  L.notes = {{0.0, 0.1, 0}};
  L.seed = 7;
  const auto a = synth.renderLayer(L), b = synth.renderLayer(L);
  L.seed = 8;
  const auto c = synth.renderLayer(L);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(SynthTest, LoopingClipWrapsItsTailToTheStart) {
  const Synth synth(kRate);
  Layer L;
  L.notes = {{0.9, 0.2, 440}};  // sounds from 0.9 s to 1.1 s in a 1 s clip
  L.env = {0.005, 0, 1, 0.005};
  Clip c{"c", 1.0, -3, true, {L}};
  const auto looped = synth.render(c);
  // 1764 samples are 80 ms, within the 100 ms by which the note overruns the clip.
  EXPECT_GT(energy(looped, 0, 1764), 0.0);  // the part past the end lands in the first 80 ms
  c.loop = false;
  const auto cut = synth.render(c);
  // Without the loop nothing sounds before 0.9 s, so the start must be exactly silent.
  EXPECT_EQ(energy(cut, 0, 1764), 0.0);
  EXPECT_EQ(cut.back(), 0.0f);  // a cut clip fades to silence instead of clicking
}

TEST(SynthTest, LoopingClipEndMeetsItsStart) {
  // Filters that started from rest, or noise that does not repeat, would leave a step at the
  // seam far larger than any step inside the clip.
  const Synth synth(kRate);
  Layer smoothTriangle;
  smoothTriangle.wave = Wave::Triangle;
  // 240 Hz for 0.5 s is 120 whole cycles, so the wave itself meets at the seam and only the filter
  // could cause a step.
  smoothTriangle.notes = {{0.0, 0.5, 240}};
  smoothTriangle.lowpassFrom = smoothTriangle.lowpassTo = 900;
  Layer smoothNoise;
  smoothNoise.wave = Wave::Noise;
  smoothNoise.notes = {{0.0, 0.5, 0}};
  smoothNoise.lowpassFrom = smoothNoise.lowpassTo = 200;
  smoothNoise.highpass = 50;
  std::vector<Layer> layers = {smoothTriangle};
  for (uint32_t seed = 1; seed <= 8; ++seed) {  // a lucky seam of unrelated noise is not enough
    layers.push_back(smoothNoise);
    layers.back().seed = seed;
  }
  for (Layer L : layers) {
    // With no attack or release the note fills the clip at full level, so no fade can hide a bad
    // seam.
    L.env = {0, 0, 1, 0};
    const auto s = synth.render(Clip{"loop", 0.5, -3, true, {L}});
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // Playback jumps from the last sample to the first, so that step is measured against the
    // largest one between neighbours.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << static_cast<int>(L.wave) << " seed " << L.seed;
  }
}

TEST(WavWriterTest, EncodesSixteenBitMonoPcm) {
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
  const auto b = WavWriter::encode(samples, kRate);
  ASSERT_EQ(b.size(), 44u + 2 * samples.size());
  // WAV fields are little-endian. The top byte is widened to unsigned first, since shifting it by
  // 24 as an int could overflow.
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; };
  auto i16 = [&](size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes: the other 36 header bytes plus 6 samples of 2
  // bytes.
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(i16(20), 1);  // PCM
  EXPECT_EQ(i16(22), 1);  // mono
  EXPECT_EQ(u32(24), static_cast<uint32_t>(kRate));
  // Bytes per second: 22050 samples of 2 bytes each.
  EXPECT_EQ(u32(28), static_cast<uint32_t>(kRate * 2));
  EXPECT_EQ(i16(34), 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(40), 12u);
  // Samples are scaled by 32767 on both sides of zero, so -1 gives -32767, not -32768; 0.5 gives
  // 16383.5, which rounds up to 16384.
  const int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};  // out-of-range samples clamp
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(i16(44 + 2 * i), expected[i]) << i;
}

// A failed write must come back as an error that names the path.
TEST(WavWriterTest, ReportsAPathItCannotWrite) {
  const auto r = WavWriter::write("/nonexistent-dir/x.wav", {0.0f}, kRate);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("/nonexistent-dir/x.wav"), std::string::npos);
}

}  // namespace
}  // namespace synth

namespace {

// The WAV file's length in seconds and its format, read from its header; 0 when unreadable.
struct WavInfo {
  double seconds = 0;
  int rate = 0, channels = 0;
};
WavInfo wavInfo(const std::filesystem::path& file) {
  SDL_AudioSpec wavFormat{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &bytes)) return {};
  // Only the byte count and the format are needed, so the samples are released at once.
  SDL_FreeWAV(data);
  // A frame is one sample for every channel: 16-bit mono takes 2 bytes, so 44100 bytes at 22050 Hz
  // last 1 s.
  const double frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8.0 * wavFormat.channels;
  return {bytes / frameBytes / wavFormat.freq, wavFormat.freq, wavFormat.channels};
}

}  // namespace

// A parent hears the menu and game music for long stretches: each tune plays at least a minute
// before it repeats, in the recipes and in the committed files, at the modest 22050 Hz mono.
TEST(SynthRecipes, EachTunePlaysAMinuteBeforeItRepeats) {
  // The recipes are found beside the assets folder. The path must not end in a slash, or
  // parent_path would strip just the slash and stay inside assets.
  const std::filesystem::path assets = PETCARE_ASSET_DIR;
  std::ifstream in(assets.parent_path() / "tools" / "synth" / "recipes.txt");
  ASSERT_TRUE(in) << "no recipes.txt";
  // The extra parentheses keep this from being read as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto clips = synth::RecipeParser::parse(text, "recipes.txt", 22050);
  ASSERT_TRUE(clips.ok()) << clips.error();
  for (const char* tune : {"menuMusic", "gameplayMusic"}) {
    SCOPED_TRACE(tune);
    auto it =
        std::find_if(clips.value().begin(), clips.value().end(), [&](const synth::Clip& c) { return c.name == tune; });
    // Stops here when the tune is missing, because the lines below dereference the iterator.
    ASSERT_NE(it, clips.value().end());
    EXPECT_GE(it->length, 60.0);
    EXPECT_TRUE(it->loop);
    const WavInfo wav = wavInfo(assets / "sounds" / (std::string(tune) + ".wav"));
    // Ties the sound file to its recipe: a recipe whose length changes fails here until the file
    // is rendered again.
    EXPECT_NEAR(wav.seconds, it->length, 0.01) << "the committed file is made from this recipe";
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.channels, 1);
  }
}
