/*
 * Builds the world-space circle from the object's transform and registers the radius field on top
 * of the base collider's.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace pc {

Collider2D::Shape CircleCollider2D::worldShape() const {
  const SceneObject& o = object();
  const Vec3 scale = o.lossyScale();
  Shape shape;
  shape.kind = Shape::Kind::Circle;
  shape.center = o.transformPoint(offset);
  shape.degrees = o.eulerAngles().z;
  // Radius 0.5 under scale (-3, 2) gives 1.5; without abs the mirrored axis would lose to the
  // smaller one.
  shape.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  return shape;
}

PC_REGISTER_TYPE(CircleCollider2D, [](TypeBuilder<CircleCollider2D>& t) {
  t.base<Collider2D>().field("radius", &CircleCollider2D::radius);
});

}  // namespace pc
