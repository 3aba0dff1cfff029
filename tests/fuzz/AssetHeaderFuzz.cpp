// The headers read from picture and sound files: an SVG root or PNG IHDR for a sprite's natural
// size, a RIFF/WAVE header for a clip's format and length. The same bytes go through both.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/assets/SpriteLoader.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)pc::SpriteLoader::naturalSize(bytes);
  std::istringstream in{std::string(bytes)};
  auto clip = pc::AudioClip::readWavHeader(in, "fuzz.wav");
  if (clip.ok() && !(clip.value().sampleRate > 0 && clip.value().length >= 0)) __builtin_trap();
  return 0;
}
