/*
 * Works out a box's size and centre in local space, then places them in the world through the
 * object's transform. Both go through rectSized(), so they always agree on whether the rectangle
 * or the size field is the source.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace pc {

namespace {
bool rectSized(const BoxCollider2D& box) {
  // Both axes must be zero to fall back on the rectangle; a size of (0, 5) is used as it stands
  // and has no area.
  return box.object().hasRect() && (box.useRectSize || (box.size.x == 0 && box.size.y == 0));
}
}  // namespace

Vec2 BoxCollider2D::localSize() const { return rectSized(*this) ? object().rectSize() : size; }

Vec2 BoxCollider2D::localCenter() const {
  if (!rectSized(*this)) return offset;
  // The rectangle spans [-pivot * size, (1 - pivot) * size] around the object's origin.
  const RectTransform& r = *object().rectIfAny();
  const Vec2 s = object().rectSize();
  // With pivot (0, 0) and size (100, 40) the centre is offset + (50, 20).
  return offset + Vec2::scale(Vec2{0.5f, 0.5f} - r.pivot, s);
}

bool BoxCollider2D::hasLocalArea() const {
  const Vec2 s = localSize();
  return s.x > 0 && s.y > 0;
}

Collider2D::Shape BoxCollider2D::worldShape() const {
  const SceneObject& o = object();
  const Vec3 scale = o.lossyScale();
  const Vec2 s = localSize();
  Shape shape;
  shape.kind = Shape::Kind::Box;
  shape.center = o.transformPoint(localCenter());
  shape.degrees = o.eulerAngles().z;
  // A mirrored object has a negative scale, so the extents take the absolute value: width 100 at
  // scale -2 gives 100.
  shape.halfExtents = {std::abs(s.x * scale.x) * 0.5f, std::abs(s.y * scale.y) * 0.5f};
  return shape;
}

PC_REGISTER_TYPE(BoxCollider2D, [](TypeBuilder<BoxCollider2D>& t) {
  t.base<Collider2D>().field("size", &BoxCollider2D::size).field("useRectSize", &BoxCollider2D::useRectSize);
});

}  // namespace pc
