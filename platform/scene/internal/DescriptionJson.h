#pragma once
// Reading the JSON of description files (scenes, templates, data assets) with the limits every
// such file is held to: they come from outside the program, so size and nesting are capped
// before anything is built from them.
#include <cstddef>
#include <string_view>

#include "platform/base/Json.h"
#include "platform/base/Result.h"

namespace pc {

class AssetCache;

namespace description {

inline constexpr std::size_t kMaxBytes = 8u << 20;  // 8 MiB
inline constexpr int kMaxDepth = 64;                // JSON arrays and objects nested in each other

// Parses `text`; messages start with `file`.
Result<Json> parse(std::string_view file, std::string_view text);
// Reads and parses an asset file (a path under the assets folder).
Result<Json> read(AssetCache& assets, std::string_view assetPath);

}  // namespace description
}  // namespace pc
