#pragma once
// Scene descriptions: JSON files that list a scene's objects, their transforms, rectangles and
// components with field values set by name (the format is described in docs/scene-format.md).
// A load checks everything and fails with a message naming the file and the object path, never
// with a crash; on failure nothing of the new scene remains in the world.
//
// Where scenes come from: FileSceneSource (assets/scenes/<Name>.json, or one file anywhere) and
// InlineSceneSource (texts in memory, for tests and tools).
#include <cstddef>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/scene/InlineSceneSource.h"

namespace pc {

class World;

class SceneLoader {
 public:
  // Colliders one load may build unless the world says otherwise (WorldServices::collidersPerLoad).
  static constexpr std::size_t kMaxColliders = kDefaultCollidersPerLoad;

  // Builds the scene described by `text` into the world as new root objects; `file` names it in
  // messages. Awake and onEnable of its components run before this returns unless the caller
  // holds the world's lifecycle (as World::loadSceneNow does until the old scene is gone).
  static Status load(World& world, std::string_view file, std::string_view text);
};

}  // namespace pc
