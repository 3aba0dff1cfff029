/*
 * Parses the whole text into a description before the builder touches the world, so a malformed
 * text returns its error early; the local result outlives the build that reads it.
 */
#include "platform/scene/SceneLoader.h"

#include <string>

#include "platform/core/World.h"
#include "platform/scene/internal/SceneBuilder.h"
#include "platform/scene/internal/SceneDescription.h"

namespace pc {

Status SceneLoader::load(World& world, std::string_view file, std::string_view text) {
  auto description = SceneDescription::parse(std::string(file), text, world.assets());
  if (!description.ok()) return description.failure();
  SceneBuilder builder(world);
  return builder.buildScene(description.value()->file(), description.value()->roots());
}

}  // namespace pc
