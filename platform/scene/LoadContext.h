#pragma once
// What field readers get from the scene loader: the world, the assets and deferred object
// references (resolved once every object of the file exists).
#include <functional>
#include <string>

#include "platform/base/Result.h"
#include "platform/core/Handle.h"

namespace pc {

class AssetCache;
class Json;
class SceneObject;
class World;

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual World& world() = 0;
  virtual AssetCache& assets() = 0;
  // Resolves a reference (a hierarchy path text, or null for none) after the whole file is
  // built; `assign` may fail, e.g. when the object lacks the component the field needs.
  virtual void deferObject(const Json& reference, std::function<Status(Handle<SceneObject>)> assign) = 0;
  // "in scene X, object Y" for messages.
  virtual std::string where() const = 0;
};

}  // namespace pc
