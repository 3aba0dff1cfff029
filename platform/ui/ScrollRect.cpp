/*
 * Pointer events and the frame step share one state: drag handlers place the content directly, and
 * animate() then compares its position with the last frame's to get a speed, coasts with it after
 * release and raises onValueChanged. All positions are in the space of the content's parent, so
 * pointer points and corners are converted before use. Dragging and coasting both pass a planned
 * move through clampOffset(), which relies on the widened rectangles from bounds(). Setting a
 * normalized position skips that clamp and leaves it to the next animate() without a drag.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace pc {
namespace {

float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Velocity while dragging follows the measured speed with this responsiveness (1/s), smoothing
// out frames in which the pointer happened not to move.
constexpr float kDragVelocityResponse = 10.0f;
// Decay by a factor alone never reaches zero; at the default rate 1000 px/s falls below this after
// about 3.5 seconds.
constexpr float kStopSpeed = 1.0f;  // px/s

}  // namespace

// Without a parent, world space is the space the content is placed in, so the point is returned
// unconverted.
Vec2 ScrollRect::toContentParent(Vec2 screen) const {
  const Vec2 world = this->world().viewport().screenToWorld(screen);
  const SceneObject* c = content.get();
  const SceneObject* parent = c ? c->parent() : nullptr;
  return parent ? parent->inverseTransformPoint(world) : world;
}

// Returns false when the content is gone or either object has no rectangle; callers then neither
// clamp nor move. Taking the minimum and maximum of all four corners keeps the box right for
// rotated or mirrored objects.
bool ScrollRect::bounds(Bounds& view, Bounds& contentBounds) const {
  const SceneObject* c = content.get();
  if (!c || !c->hasRect() || !object().hasRect()) return false;
  const SceneObject* parent = c->parent();
  auto aabb = [parent](const std::array<Vec2, 4>& corners) {
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (Vec2 w : corners) {
      const Vec2 p = parent ? parent->inverseTransformPoint(w) : w;
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
  };
  view = aabb(object().worldCorners());
  contentBounds = aabb(c->worldCorners());
  const Vec2 pivot = c->rectIfAny()->pivot;
  for (int axis = 0; axis < 2; ++axis) {
    // With a view of 0..100, content at 20..80 and pivot 0, the excess is 40 and the content
    // counts as 20..120; the clamp then shifts it by -20, to the view's left edge.
    const float excess = axisOf(view.size(), axis) - axisOf(contentBounds.size(), axis);
    if (excess <= 0) continue;
    // A content smaller than the viewport is treated as viewport-sized, grown around its pivot,
    // so the clamp holds it at the side the pivot names.
    axisOf(contentBounds.min, axis) -= excess * axisOf(pivot, axis);
    axisOf(contentBounds.max, axis) += excess * (1 - axisOf(pivot, axis));
  }
  return true;
}

Vec2 ScrollRect::clampOffset(Vec2 delta) const {
  Bounds view, cb;
  Vec2 offset;
  if (!bounds(view, cb)) return offset;
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    const float lo = axisOf(cb.min, axis) + axisOf(delta, axis);
    const float hi = axisOf(cb.max, axis) + axisOf(delta, axis);
    // Widened content spans at least the view, so a gap can open on one side only. View 0..100,
    // content -50..150 and a delta of 70 give lo = 20, hence an offset of -20.
    if (lo > axisOf(view.min, axis))
      axisOf(offset, axis) = axisOf(view.min, axis) - lo;
    else if (hi < axisOf(view.max, axis))
      axisOf(offset, axis) = axisOf(view.max, axis) - hi;
  }
  return offset;
}

void ScrollRect::moveContentTo(Vec2 anchored) {
  if (SceneObject* c = content.get()) c->setAnchoredPosition(anchored);
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds view, cb;
  Vec2 n;
  if (!bounds(view, cb)) return n;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = axisOf(cb.size(), axis) - axisOf(view.size(), axis);
    const float beforeView = axisOf(view.min, axis) - axisOf(cb.min, axis);
    // View 0..100 and content -30..170 hide 100 in total, 30 of it before the view, so the result
    // is 0.3.
    axisOf(n, axis) = hidden > 0 ? beforeView / hidden : (beforeView > 0 ? 1.0f : 0.0f);
  }
  return n;
}

void ScrollRect::setNormalizedAxis(int axis, float value) {
  SceneObject* c = content.get();
  Bounds view, cb;
  if (!c || !bounds(view, cb)) return;
  // The speed is cleared even if the content fits and cannot be scrolled, since the caller asked
  // it to stop.
  axisOf(velocity, axis) = 0;
  const float hidden = axisOf(cb.size(), axis) - axisOf(view.size(), axis);
  if (hidden <= 0) return;
  // Inverse of normalizedPosition(): 0.3 with 100 hidden puts the content's low edge 30 below the
  // view's. The anchored position then shifts by the same distance as that edge.
  const float wantedMin = axisOf(view.min, axis) - value * hidden;
  Vec2 p = c->anchoredPosition();
  axisOf(p, axis) += wantedMin - axisOf(cb.min, axis);
  moveContentTo(p);
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
  setNormalizedAxis(0, position.x);
  setNormalizedAxis(1, position.y);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedAxis(0, x); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedAxis(1, y); }

void ScrollRect::onPointerDown(const PointerEvent&) {
  // Another press during a drag must not wipe the speed measured so far.
  if (!dragging_) velocity = {};
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  const SceneObject* c = content.get();
  // dragging_ stays false here, so the onDrag() calls that follow are ignored.
  if (!c) return;
  dragging_ = true;
  velocity = {};
  // Anchored at the press, not where the drag threshold was crossed: the content stays under
  // the finger.
  pointerStart_ = toContentParent(e.pressPosition);
  contentStart_ = c->anchoredPosition();
}

void ScrollRect::onDrag(const PointerEvent& e) {
  SceneObject* c = content.get();
  if (!dragging_ || !c) return;
  const Vec2 current = c->anchoredPosition();
  // Computed from the drag's start, not by adding up steps, so clamped movement is not lost: after
  // overshooting an edge, the content follows again once the pointer is back where it left.
  Vec2 target = contentStart_ + (toContentParent(e.position) - pointerStart_);
  if (!horizontal) target.x = current.x;
  if (!vertical) target.y = current.y;
  // The clamp measures the content where it stands now, so it needs the move relative to current,
  // not to contentStart_.
  target += clampOffset(target - current);
  moveContentTo(target);
}

// The velocity is kept, and animate() coasts with it from the next frame.
void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

// Forgets the old position, so a move made while disabled counts neither as speed nor as a change.
void ScrollRect::onEnable() { havePrevious_ = false; }

void ScrollRect::start() {
  if (!content) Log::error("ScrollRect on '" + object().path() + "' has no content to scroll");
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::animate(float dt) {
  SceneObject* c = content.get();
  if (!c) return;
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  const Vec2 start = c->anchoredPosition();
  if (dragging_) {
    if (inertia && dt > 0 && havePrevious_) {
      const Vec2 measured = (start - previousPosition_) / dt;
      // Moving 10 px in 0.02 s measures 500 px/s; k is 0.2, so a velocity of 0 rises to 100. The
      // cap at 1 prevents overshoot in frames longer than 0.1 s.
      const float k = std::min(1.0f, dt * kDragVelocityResponse);
      velocity = velocity + (measured - velocity) * k;
    } else if (!inertia) {
      velocity = {};
    }
  } else if (velocity != Vec2{} || clampOffset({}) != Vec2{}) {
    // Also reached at rest when the clamp finds a gap, for example after the content or viewport
    // changed size.
    Vec2 p = start;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = axisOf(velocity, axis);
      // Game code can write velocity, so a NaN or infinite value is dropped before it reaches the
      // position.
      if (!inertia || !std::isfinite(v)) {
        v = 0;
        continue;
      }
      // Raising the rate to dt makes the slowdown independent of frame rate: two steps of 0.5 s
      // leave the same fraction as one of 1 s.
      v *= std::pow(decelerationRate, dt);
      if (std::fabs(v) < kStopSpeed) v = 0;
      axisOf(p, axis) += v * dt;
    }
    const Vec2 offset = clampOffset(p - start);
    // The edge stops the content: a content held by the clamp does not move, so it reports no speed.
    if (offset.x != 0) velocity.x = 0;
    if (offset.y != 0) velocity.y = 0;
    p += offset;
    if (p != start) moveContentTo(p);
  }
  // Read again so that moves by onDrag() or game code since the last frame are reported too.
  const Vec2 now = c->anchoredPosition();
  const bool moved = havePrevious_ && now != previousPosition_;
  // Stored before the callbacks run, so a move made by a callback is noticed in the next frame.
  previousPosition_ = now;
  havePrevious_ = true;
  if (moved) onValueChanged.invoke();
}

PC_REGISTER_TYPE(ScrollRect, [](TypeBuilder<ScrollRect>& t) {
  t.field("content", &ScrollRect::content)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("velocity", &ScrollRect::velocity)
      .field("onValueChanged", &ScrollRect::onValueChanged);
});

}  // namespace pc
