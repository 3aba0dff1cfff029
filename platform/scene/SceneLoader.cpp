/*
 * Runs a load in three steps: text to JSON, JSON to checked descriptions, descriptions to objects.
 * SceneBuilder is reached only when the whole file has passed the first two.
 */
#include "platform/scene/SceneLoader.h"

#include <string>

#include "platform/core/World.h"
#include "platform/scene/internal/DescriptionJson.h"
#include "platform/scene/internal/DescriptionParser.h"
#include "platform/scene/internal/SceneBuilder.h"

namespace pc {

Status SceneLoader::load(World& world, std::string_view file, std::string_view text) {
  auto json = description::parse(file, text);
  if (!json.ok()) return json.failure();
  DescriptionParser parser(std::string(file), world.assets());
  auto roots = parser.parseScene(json.value());
  if (!roots.ok()) return roots.failure();
  SceneBuilder builder(world);
  // The descriptions point into json, which must therefore outlive this call.
  return builder.buildScene(std::string(file), roots.value());
}

}  // namespace pc
