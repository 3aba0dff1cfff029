#pragma once
// A box collider. Its size is `size` in the object's local units, or the object's rectangle
// when `useRectSize` is set or `size` is zero and the object has a rectangle (the box then covers
// the rectangle exactly, wherever its pivot puts it). `offset` moves the box in local space.
#include "platform/physics/Collider2D.h"

namespace pc {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size;
  bool useRectSize = false;

  Shape worldShape() const override;
  // The box in the object's local space: its centre and full size.
  Vec2 localCenter() const;
  Vec2 localSize() const;
  bool hasLocalArea() const override;
};

}  // namespace pc
