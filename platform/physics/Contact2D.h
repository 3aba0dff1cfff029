#pragma once
// The other side of a trigger contact, as trigger callbacks see it. The name, tag and layer are
// captured when the event is raised, so an end caused by destroying the other object still tells
// what it was.
#include <string>

#include "platform/core/Handle.h"

namespace pc {

class Collider2D;
class SceneObject;

struct Contact2D {
  Handle<Collider2D> collider;
  Handle<SceneObject> object;
  std::string name;
  std::string tag;
  int layer = 0;
};

}  // namespace pc
