/*
 * Builds a data asset from JSON text: the document's shape is checked, its type name is looked up
 * in the type registry, and each entry under "fields" is read into a fresh instance by that
 * field's own reader. Readers reach the world and the asset cache through a small context, which
 * also notes any object reference they ask for so that parse can refuse it. A static initializer
 * registers parse with AssetCache, which calls it with the file's text already read.
 */
#include "platform/assets/DataAssetLoader.h"

#include <string>
#include <utility>

#include "platform/assets/AssetCache.h"
#include "platform/base/JsonReader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/internal/AssetLoadGuard.h"
#include "platform/scene/internal/DescriptionJson.h"

namespace pc {
namespace {

// Field readers of a data asset: assets resolve, object references are refused.
class DataAssetContext final : public LoadContext {
 public:
  DataAssetContext(World& world, AssetCache& assets, std::string_view path)
      : world_(world), assets_(assets), path_(path) {}
  World& world() override { return world_; }
  AssetCache& assets() override { return assets_; }
  // Returns nothing, so the reader cannot learn here that the reference is refused; the flag
  // carries that to parse, and the callback is dropped uncalled.
  void deferObject(const Json&, std::function<Status(Handle<SceneObject>)>) override { referenced_ = true; }
  std::string where() const override { return "data asset '" + std::string(path_) + "'"; }
  bool takeReferenced() { return std::exchange(referenced_, false); }

 private:
  World& world_;
  AssetCache& assets_;
  std::string_view path_;
  bool referenced_ = false;
};

}  // namespace

Result<std::shared_ptr<DataAsset>> DataAssetLoader::parse(std::string_view assetPath, std::string_view text,
                                                          AssetCache& assets) {
  using R = Result<std::shared_ptr<DataAsset>>;
  const std::string file(assetPath);
  // Lives until parse returns, so it also spans the nested assets that field readers load through
  // ctx.
  AssetLoadGuard guard("data asset", assetPath);
  if (!guard.status().ok()) return R::fail(guard.status().error());
  auto json = description::parse(assetPath, text);
  if (!json.ok()) return json.failure();
  const Json& doc = json.value();
  if (!doc.isObject()) return R::fail(file + ": a data asset is an object {\"type\": ..., \"fields\": {...}}");
  if (auto s = json::onlyKeys(doc, {"type", "fields", "comment"}, "a data asset"); !s.ok())
    return R::fail(file + ": " + s.error());
  const Json* typeName = doc.find("type");
  if (!typeName || !typeName->isString()) return R::fail(file + ": needs a \"type\" text naming a data asset class");
  const TypeInfo* type = TypeRegistry::instance().find(*typeName->getString());
  if (!type) return R::fail(file + ": unknown data asset type '" + *typeName->getString() + "'");
  // The registry may hold classes that are not data assets; the cast then gives null and the file
  // is refused.
  auto asset = std::dynamic_pointer_cast<DataAsset>(type->create());
  if (!asset) return R::fail(file + ": '" + type->name() + "' is not a data asset class that can be created");

  // Asset loads have no world at hand; a field reader that asks for one gets the current world.
  World* world = World::current();
  if (!world) return R::fail(file + ": data assets load only through a world's asset cache");
  DataAssetContext ctx(*world, assets, assetPath);
  if (const Json* fields = doc.find("fields")) {
    if (!fields->isObject()) return R::fail(file + ": \"fields\" must be an object {name: value}");
    // Fields the file leaves out keep what the new instance started with. The first failure
    // returns, and the partly filled asset is dropped with it.
    for (const auto& [key, value] : fields->members()) {
      const FieldInfo* f = type->findField(key);
      if (!f) return R::fail(file + ": " + type->name() + " has no field '" + key + "'");
      Status s = f->read(*asset, value, ctx);
      if (!s.ok()) return R::fail(file + ": " + type->name() + "." + key + ": " + s.error());
      if (ctx.takeReferenced())
        return R::fail(file + ": " + type->name() + "." + key +
                       ": object references are not allowed in data assets (they belong to no scene)");
    }
  }
  return asset;
}

namespace {

// Registered under DataAsset itself, so one loader serves whatever concrete class a file names.
const bool kDataAssetLoader = [] {
  AssetCache::registerTextLoader<DataAsset>(
      description::kMaxBytes,
      [](std::string_view path, std::string_view text, AssetCache& assets) {
        return DataAssetLoader::parse(path, text, assets);
      },
      AssetCache::Sharing::Process);
  return true;
}();

}  // namespace
}  // namespace pc
