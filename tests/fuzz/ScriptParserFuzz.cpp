// Input scripts (--script): any text is parsed into commands or refused with a line number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)pc::ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
