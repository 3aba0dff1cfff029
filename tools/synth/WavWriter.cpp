/*
 * Turns float samples into a complete WAV image in memory, then saves that image to disk. The put
 * helpers append to one byte vector, so the order of calls in encode is the file layout. write
 * encodes before it opens the file and reports open or write failures through the returned status.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {
namespace {

// Shifting emits the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02
// 01.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// The array type admits only four-character literals, hence the trailing space in "fmt "; the
// terminating zero is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavWriter::encode(const std::vector<float>& samples, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);  // size of the PCM format block
  put16(out, 1);   // PCM
  put16(out, 1);   // mono
  put32(out, static_cast<uint32_t>(sampleRate));
  put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
  put16(out, 2);                                      // bytes per frame
  put16(out, 16);                                     // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : samples) {
    // Scaling by 32767 keeps both ends within int16: 1.0 gives 32767, -1.0 gives -32767.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(out, static_cast<uint16_t>(v));
  }
  return out;
}

pc::Status WavWriter::write(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  const std::vector<uint8_t> bytes = encode(samples, sampleRate);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return pc::Status::fail("cannot open " + path + " for writing");
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) return pc::Status::fail("writing " + path + " failed");
  return pc::Status::success();
}

}  // namespace synth
