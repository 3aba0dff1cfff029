#pragma once
// A circle collider: `radius` in local units, scaled by the larger of the object's lossy x and y
// scales (a circle stays a circle under non-uniform scale), centred at `offset` in local space.
#include "platform/physics/Collider2D.h"

namespace pc {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Shape worldShape() const override;
  bool hasLocalArea() const override { return radius > 0; }
};

}  // namespace pc
