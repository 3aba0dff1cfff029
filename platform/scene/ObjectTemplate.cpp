/*
 * Turns a template's text into a checked description and builds object trees from it. The loader
 * registered at the end lets the asset cache call parse, which stores the JSON document beside the
 * description that points into it. Both instantiate functions run a SceneBuilder over that
 * description; one hands the error back, the other also records it with the world and returns
 * null.
 */
#include "platform/scene/ObjectTemplate.h"

#include "platform/assets/AssetCache.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/scene/internal/AssetLoadGuard.h"
#include "platform/scene/internal/DescriptionJson.h"
#include "platform/scene/internal/DescriptionParser.h"
#include "platform/scene/internal/SceneBuilder.h"

namespace pc {

Result<std::shared_ptr<ObjectTemplate>> ObjectTemplate::parse(std::string assetPath, std::string_view text,
                                                              AssetCache& assets) {
  using R = Result<std::shared_ptr<ObjectTemplate>>;
  // A template that uses itself, directly or through others, would load forever.
  AssetLoadGuard guard("template", assetPath);
  if (!guard.status().ok()) return R::fail(guard.status().error());
  auto json = description::parse(assetPath, text);
  if (!json.ok()) return json.failure();
  std::shared_ptr<ObjectTemplate> t(new ObjectTemplate(std::move(assetPath)));
  // The document moves to its final place before parseObject runs, because root_ will hold
  // pointers into it; moving it afterwards could leave them dangling.
  t->document_ = std::move(json).value();
  DescriptionParser parser(t->path_, assets);
  auto root = parser.parseObject(t->document_);
  if (!root.ok()) return root.failure();
  t->root_ = std::move(root).value();
  return t;
}

const std::string& ObjectTemplate::name() const {
  // A root without a name of its own takes the name of the template it instances, by the same rule
  // along the chain.
  if (root_.name || !root_.instanceOf) return *root_.name;
  return root_.instanceOf->name();
}

Result<SceneObject*> tryInstantiateTemplate(World& world, const ObjectTemplate& objectTemplate, SceneObject* parent) {
  SceneBuilder builder(world);
  return builder.buildTemplate(objectTemplate, parent);
}

SceneObject* instantiateTemplate(World& world, const ObjectTemplate& objectTemplate, SceneObject* parent) {
  auto made = tryInstantiateTemplate(world, objectTemplate, parent);
  if (!made.ok()) {
    std::string message = "copying template '" + objectTemplate.path() + "' failed: " + made.error();
    Log::error(message);
    // A broken description found this late still fails the scene that needed it: a headless run
    // ends with status 1 instead of playing on with the copy missing.
    world.sceneNeedFailed(std::move(message));
    return nullptr;
  }
  return made.value();
}

namespace {

// The registration is a side effect of initialising this constant, so no other code here has to
// call it.
const bool kTemplateLoader = [] {
  AssetCache::registerTextLoader<ObjectTemplate>(
      description::kMaxBytes,
      [](std::string_view path, std::string_view text, AssetCache& assets) {
        return ObjectTemplate::parse(std::string(path), text, assets);
      },
      AssetCache::Sharing::Process);
  return true;
}();

}  // namespace
}  // namespace pc
