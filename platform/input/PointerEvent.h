#pragma once
// What pointer handlers receive. Positions are screen pixels of the window, y pointing up.
#include "platform/base/Vec.h"
#include "platform/core/Handle.h"

namespace pc {

class SceneObject;

struct PointerEvent {
  Vec2 position;                      // where the pointer is now
  Vec2 delta;                         // movement since the previous pointer event
  Vec2 pressPosition;                 // where it went down
  Handle<SceneObject> pressedObject;  // the object under the press
  bool dragging = false;
};

// Which pointer events a component takes; the input system delivers each event to the nearest
// object (the hit one or an ancestor) that has a component taking it.
enum PointerEvents : unsigned {
  PointerNone = 0,
  PointerDown = 1u << 0,
  PointerUp = 1u << 1,
  PointerClick = 1u << 2,
  PointerBeginDrag = 1u << 3,
  PointerDrag = 1u << 4,
  PointerEndDrag = 1u << 5,
  PointerAllDrag = PointerBeginDrag | PointerDrag | PointerEndDrag,
};

}  // namespace pc
