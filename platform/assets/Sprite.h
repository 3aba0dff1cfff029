#pragma once
// A picture asset: its path under assets/ and its natural size in reference pixels (from the
// SVG's width/height or the PNG's pixel size). Backends rasterise and cache by path and size.
#include <memory>
#include <string>

#include "platform/base/Vec.h"

namespace pc {

struct Sprite {
  std::string path;
  Vec2 size;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace pc
