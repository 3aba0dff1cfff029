#pragma once
// A copyable object tree described in a file under assets/ (a pet, a tool, a pop-up): the same
// form as one object of a scene file, with references inside it written as paths from its own
// root ("" or "." for the root itself, "Head/Eye" for a descendant). Loaded once per world
// through the asset cache, so a field of type std::shared_ptr<const ObjectTemplate> names it by
// path; every instance is a fresh copy of the description.
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Json.h"
#include "platform/base/Result.h"
#include "platform/scene/ObjectDescription.h"

namespace pc {

class AssetCache;
class SceneObject;
class World;

class ObjectTemplate {
 public:
  // Checks a template's JSON text (the file at `assetPath`); templates it uses load through
  // `assets`. The asset cache's loader for templates calls this.
  static Result<std::shared_ptr<ObjectTemplate>> parse(std::string assetPath, std::string_view text,
                                                       AssetCache& assets);

  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  const std::string& path() const { return path_; }
  const ObjectDescription& root() const { return root_; }
  // The root object's name (a copy is named so unless the instance renames it).
  const std::string& name() const;

 private:
  explicit ObjectTemplate(std::string path) : path_(std::move(path)) {}
  std::string path_;
  Json document_;  // root_ points into it
  ObjectDescription root_;
};

// Builds a fresh copy of the template under `parent` (a root of the scene when null), with the
// template's local placement; awake and onEnable run before it returns, once every reference is
// wired. On failure nothing of it remains: logs the error, counts it as a failed load of the
// world's scene (World::sceneNeedFailed) and returns null.
SceneObject* instantiateTemplate(World& world, const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
// The same, returning the error instead of logging it.
Result<SceneObject*> tryInstantiateTemplate(World& world, const ObjectTemplate& objectTemplate,
                                            SceneObject* parent = nullptr);

}  // namespace pc
