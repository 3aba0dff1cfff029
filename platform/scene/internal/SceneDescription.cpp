/*
 * Turns a scene file's text into a shared description, and registers that conversion with the
 * asset cache during static initialization.
 */
#include "platform/scene/internal/SceneDescription.h"

#include "platform/assets/AssetCache.h"
#include "platform/scene/internal/DescriptionJson.h"
#include "platform/scene/internal/DescriptionParser.h"

namespace pc {

Result<std::shared_ptr<SceneDescription>> SceneDescription::parse(std::string file, std::string_view text,
                                                                  AssetCache& assets) {
  auto json = description::parse(file, text);
  if (!json.ok()) return json.failure();
  std::shared_ptr<SceneDescription> d(new SceneDescription(std::move(file)));
  d->document_ = std::move(json).value();
  DescriptionParser parser(d->file_, assets);
  // Parses the stored document, not a local one: the roots keep pointers to its values, so it must
  // already be where it will stay.
  auto roots = parser.parseScene(d->document_);
  if (!roots.ok()) return roots.failure();
  d->roots_ = std::move(roots).value();
  return d;
}

namespace {

// The constant exists for its initializer, which performs the registration; its value carries no
// information.
const bool kSceneDescriptionLoader = [] {
  AssetCache::registerTextLoader<SceneDescription>(
      description::kMaxBytes,
      [](std::string_view path, std::string_view text, AssetCache& assets) {
        return SceneDescription::parse(std::string(path), text, assets);
      },
      AssetCache::Sharing::Process);
  return true;
}();

}  // namespace
}  // namespace pc
