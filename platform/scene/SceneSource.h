#pragma once
// Where scenes come from: the scene loader builds a named scene's objects into a world.
#include <string_view>

#include "platform/base/Result.h"

namespace pc {

class World;

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool hasScene(std::string_view name) const = 0;
  // Creates the scene's objects as roots of `world`; on failure nothing of it remains.
  virtual Status instantiate(std::string_view name, World& world) = 0;
};

}  // namespace pc
