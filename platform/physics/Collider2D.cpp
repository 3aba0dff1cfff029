#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/physics/Physics2D.h"

namespace pc {

namespace {
// Below this (reference pixels) a shape has no area worth simulating.
constexpr float kMinExtent = 1e-4f;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

bool Collider2D::Shape::degenerate() const {
  if (!finite(center) || !std::isfinite(degrees)) return true;
  if (kind == Kind::Circle) return !(radius > kMinExtent) || !std::isfinite(radius);
  return !(halfExtents.x > kMinExtent && halfExtents.y > kMinExtent) || !finite(halfExtents);
}

// The simulation follows the component's enabled state and its object's activity through these
// hooks, which the world calls for setEnabled, setActive and Destroy alike.
void Collider2D::onEnable() {
  if (Physics2D* physics = Physics2D::of(world())) physics->enlist(*this);
}

void Collider2D::onDisable() {
  if (Physics2D* physics = Physics2D::of(world())) physics->withdraw(*this);
}

void Collider2D::onDestroy() {
  // Normally already withdrawn by onDisable; this covers a collider destroyed while it never
  // had onDisable (it is idempotent).
  if (Physics2D* physics = Physics2D::of(world())) physics->withdraw(*this);
}

PC_REGISTER_TYPE(Collider2D, [](TypeBuilder<Collider2D>& t) {
  t.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
});

}  // namespace pc
