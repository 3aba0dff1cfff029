#pragma once
// 16-bit mono PCM WAV files, the format the game's audio loader reads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace synth {

class WavWriter {
 public:
  // The whole file: 44-byte RIFF header, then one little-endian int16 per sample. Samples
  // outside [-1, 1] are clamped.
  static std::vector<uint8_t> encode(const std::vector<float>& samples, int sampleRate);

  static pc::Status write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};

}  // namespace synth
