// State-machine and animation descriptions; the sprites and clips they name come from the
// project's assets folder (read only).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/animation/StateMachineAsset.h"
#include "platform/assets/AssetCache.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pc::AssetCache* assets = [] {
    pc::Log::setEnabled(false);
    return new pc::AssetCache(PETCARE_ASSET_DIR);
  }();
  assets->clear();
  (void)pc::StateMachineAsset::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", *assets);
  return 0;
}
