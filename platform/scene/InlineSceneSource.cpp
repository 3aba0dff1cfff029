/*
 * Looks up a scene's JSON text by name and passes it to SceneLoader; an unknown name fails before
 * the world is touched.
 */
#include "platform/scene/InlineSceneSource.h"

#include "platform/scene/SceneLoader.h"

namespace pc {

Status InlineSceneSource::instantiate(std::string_view name, World& world) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return Status::fail("there is no scene named '" + std::string(name) + "'");
  return SceneLoader::load(world, "scene '" + it->first + "'", it->second);
}

}  // namespace pc
