#pragma once
// The bytes of a 16-bit PCM WAV file for sound tests: `frames` frames of `channels` interleaved
// samples, the n-th sample of the data being sample(n). With `infoFirst` a LIST chunk comes before
// the format chunk, as some tools write it.
#include <cstdint>
#include <functional>
#include <string>

namespace pc::test {

inline std::string wavBytes(int rate, int channels, int frames, const std::function<std::int16_t(int)>& sample,
                            bool infoFirst = false) {
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
  out += "RIFF";
  u32(36 + (infoFirst ? 12 : 0) + dataBytes);
  out += "WAVE";
  if (infoFirst) {
    out += "LIST";
    u32(4);
    out += "INFO";
  }
  out += "fmt ";
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out += "data";
  u32(dataBytes);
  for (int i = 0; i < frames * channels; ++i) u16(static_cast<std::uint16_t>(sample(i)));
  return out;
}

}  // namespace pc::test
