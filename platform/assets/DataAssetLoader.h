#pragma once
// Loads data assets for the asset cache: a file {"type": registered DataAsset class,
// "fields": {name: value}} becomes an instance of that class with its fields read through the
// registry. Asset paths (templates, sprites, other data assets) are allowed in the fields;
// object references are not, since a data asset belongs to no scene.
#include <memory>
#include <string_view>

#include "platform/assets/DataAsset.h"
#include "platform/base/Result.h"

namespace pc {

class AssetCache;

class DataAssetLoader {
 public:
  static Result<std::shared_ptr<DataAsset>> parse(std::string_view assetPath, std::string_view text,
                                                  AssetCache& assets);
};

}  // namespace pc
