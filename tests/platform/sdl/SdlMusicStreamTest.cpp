/*
 * Checks the WAV reader behind streamed clips: it fills buffers of a requested size, going back to
 * the start at the end of a loop or padding with silence otherwise. Files whose format differs
 * from the device's are refused with null. The test sounds count upwards sample by sample, so a
 * wrong offset shows as a wrong number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/SdlMusicStream.h"
#include "support/TempDir.h"
#include "support/WavBytes.h"

namespace {

using pc::SdlMusicStream;

// Sample i is i, so any byte read back says where it came from.
std::string wav(int rate, int channels, int frames) {
  // Values fit 16 bits without wrapping twice to the same number as long as a file has fewer than
  // 65536 samples; the longest here has 1000.
  return pc::test::wavBytes(
      rate, channels, frames, [](int i) { return static_cast<std::int16_t>(i); }, true);
}

// Joins byte pairs, low byte first, into unsigned values; an odd last byte is left out.
std::vector<std::uint16_t> samples(const std::vector<Uint8>& bytes) {
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8));
  return out;
}

TEST(SdlMusicStream, ReadsTheSamplesInPiecesThenLoopsOrEndsInSilence) {
  pc::test::TempDir dir;
  const auto file = dir.write("music.wav", wav(22050, 1, 1000));
  for (const bool loop : {false, true}) {
    auto stream = SdlMusicStream::open(file, 22050, AUDIO_S16SYS, 1, loop);
    ASSERT_NE(stream, nullptr);
    std::vector<Uint8> all;
    for (int piece = 0; piece < 5; ++piece) {  // 5 x 700 bytes: 1750 samples of the 1000
      // Filled with a non-zero pattern, so bytes that read left untouched after the end would not
      // pass for silence.
      std::vector<Uint8> bytes(700, 0xAB);
      stream->read(bytes.data(), bytes.size());
      all.insert(all.end(), bytes.begin(), bytes.end());
      // After two pieces 1400 bytes are read, 700 samples. The third piece covers samples 700 to
      // 1049 and so crosses the end in the middle of a buffer.
      if (piece == 1) {
        EXPECT_FALSE(stream->ended()) << "700 of 1000 samples read";
      }
    }
    const auto got = samples(all);
    for (std::size_t i = 0; i < got.size(); ++i) {
      const std::uint16_t want = i < 1000 ? static_cast<std::uint16_t>(i)
                                 : loop   ? static_cast<std::uint16_t>(i - 1000)
                                          : 0;
      ASSERT_EQ(got[i], want) << "sample " << i << (loop ? ", looping" : "");
    }
    // A looping stream never reports its end, even after wrapping round.
    EXPECT_EQ(stream->ended(), !loop);
  }
}

TEST(SdlMusicStream, OnlyAWavInTheDevicesFormatStreams) {
  pc::test::TempDir dir;
  const auto mono = dir.write("mono.wav", wav(22050, 1, 100));
  const auto stereo = dir.write("stereo.wav", wav(22050, 2, 100));
  const auto fast = dir.write("fast.wav", wav(44100, 1, 100));
  // Holds the same bytes as mono.wav, so only the file's name can be the reason it is refused.
  const auto ogg = dir.write("music.ogg", wav(22050, 1, 100));
  const auto junk = dir.write("junk.wav", "RIFF....WAVEjunk");
  // The channel count comes before the format here, while open takes the format first.
  struct Case {
    std::filesystem::path file;
    int rate, channels;
    Uint16 format;
    bool streams;
  };
  const Case cases[] = {
      {mono, 22050, 1, AUDIO_S16SYS, true},    {stereo, 22050, 2, AUDIO_S16SYS, true},
      {stereo, 22050, 1, AUDIO_S16SYS, false},  // would need mixing down
      {fast, 22050, 1, AUDIO_S16SYS, false},    // would need resampling
      {mono, 22050, 1, AUDIO_F32SYS, false},    // would need converting
      {ogg, 22050, 1, AUDIO_S16SYS, false},     // a compressed twin is decoded whole
      {junk, 22050, 1, AUDIO_S16SYS, false},   {dir.path() / "missing.wav", 22050, 1, AUDIO_S16SYS, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SdlMusicStream::open(c.file, c.rate, c.format, c.channels, true) != nullptr, c.streams)
        << c.file.filename() << " at " << c.rate << " Hz, " << c.channels << " channels";
}

}  // namespace
