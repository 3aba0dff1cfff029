/*
 * Applies the shared size and nesting limits while turning description texts into JSON. read
 * fetches an asset's text and hands it to parse, which also serves callers that already hold the
 * text.
 */
#include "platform/scene/internal/DescriptionJson.h"

#include <string>

#include "platform/assets/AssetCache.h"

namespace pc::description {

Result<Json> parse(std::string_view file, std::string_view text) {
  // Texts held in memory never pass through readText, so the size is checked here too.
  if (text.size() > kMaxBytes)
    return Result<Json>::fail(std::string(file) + ": file is " + std::to_string(text.size()) +
                              " bytes, more than the limit of " + std::to_string(kMaxBytes));
  auto json = Json::parse(text, JsonLimits{kMaxBytes, kMaxDepth});
  if (!json.ok()) return Result<Json>::fail(std::string(file) + ": " + json.error());
  return json;
}

Result<Json> read(AssetCache& assets, std::string_view assetPath) {
  auto text = assets.readText(assetPath, kMaxBytes);
  // readText's messages already name the asset.
  if (!text.ok()) return Result<Json>::fail(text.error());
  return parse(assetPath, text.value());
}

}  // namespace pc::description
