#pragma once
// Base of the 2D colliders. A collider takes part in the physics simulation while it is enabled,
// its object is active in the hierarchy and the object's Rigidbody2D (if it has one) is
// simulated; without a Rigidbody2D it still works (the physics keeps a body of its own for it).
//
// Trigger contacts are reported for pairs where at least one side is a trigger; two solid
// colliders pass through each other silently (the game needs no collision response).
// Contacts are delivered to every active and enabled component of both objects through
// onTriggerEnter / onTriggerStay / onTriggerExit.
//
// Shapes follow the object's world position, z rotation and lossy scale at every physics step
// and before every query. Units are reference pixels.
#include "platform/base/Vec.h"
#include "platform/core/Component.h"

namespace pc {

class Collider2D : public Component {
 public:
  // The shape placed in the world: a box (centre, half extents, rotation) or a circle (centre,
  // radius). Degenerate shapes (no area, or not finite) take no part in the simulation.
  struct Shape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    float degrees = 0;  // rotation about z, counter-clockwise
    Vec2 halfExtents;   // boxes
    float radius = 0;   // circles
    bool degenerate() const;
  };

  bool isTrigger = true;
  Vec2 offset;  // of the shape's centre, in the object's local space (scaled and rotated with it)

  // Where the shape is now, computed from the object's transform.
  virtual Shape worldShape() const = 0;
  // False when the collider's own settings give it no area (a zero size with no rectangle to
  // fall back on, a zero radius): a configuration error, logged once, and the collider stays out
  // of the simulation. A zero scale is not an error: the shape is just absent while it lasts.
  virtual bool hasLocalArea() const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace pc
