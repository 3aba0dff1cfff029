#pragma once
// Loads sprites for the asset cache: the asset path and the picture's natural size, read from
// the file's header (an SVG root's width and height, or its viewBox; a PNG's IHDR chunk). The
// picture itself is rasterised later by the front end, which caches by path and size.
// A file that is there but whose header cannot be read is logged and loads as an empty picture
// (natural size 0 x 0, drawn as nothing), so one damaged picture never stops a scene; an SVG
// file that does not end with its root's close is logged as cut short and loads as it is.
// Sizes are kept for the process (AssetCache::Sharing::Process), except a logged one: every world
// that shows a damaged picture says so.
#include <memory>
#include <string_view>

#include "platform/assets/Sprite.h"
#include "platform/base/Result.h"
#include "platform/base/Vec.h"

namespace pc {

class AssetCache;

class SpriteLoader {
 public:
  // Only this much of a file is read for its header; an SVG root element must start within it.
  static constexpr std::size_t kHeaderBytes = 256 * 1024;
  // How much of the end of a larger SVG file is read to see that it is whole.
  static constexpr std::size_t kTailBytes = 4096;

  // The natural size in pixels from the first bytes of an SVG or PNG file.
  static Result<Vec2> naturalSize(std::string_view bytes);
  // Whether an SVG file ends as a whole one does: `tail` is its last bytes, `whole` the whole
  // file when it is small enough to have been read (else empty). A file that does not is
  // logged as cut short and still loads.
  static bool svgEndsWhole(std::string_view whole, std::string_view tail);
  // Fails only for a path that is not allowed or names no file.
  static Result<std::shared_ptr<Sprite>> load(std::string_view assetPath, AssetCache& assets);
};

}  // namespace pc
