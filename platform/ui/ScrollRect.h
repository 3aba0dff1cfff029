#pragma once
// A scroll view. Its own object is the viewport: the visible window, which needs a rectangle
// and, to catch drags that start on empty space, a graphic the pointer can hit. `content` is the
// moving object (usually a child of the viewport) whose anchored position the view drives.
//
// Dragging moves the content with the finger along the enabled axes. On release the content
// keeps the velocity it had and slows down: velocity *= decelerationRate ^ seconds, stopping
// below 1 px/s. The content never leaves the viewport: a content larger than the viewport always
// covers it, a smaller one stays inside it at the side its pivot names. A press that lands on
// the view itself (not on a child control) catches a coasting content.
//
// Units: reference pixels of the content's parent and pixels per second.
#include "platform/base/Vec.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace pc {

class SceneObject;

class ScrollRect : public Component {
 public:
  Handle<SceneObject> content;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the velocity left after one second
  // Current speed of the content; game code may read and set it (zero it to stop a coast).
  Vec2 velocity;
  // Raised in the frame the content moved (by a drag, by coasting or by a clamp).
  CallbackList onValueChanged;

  // Where the content stands within its scroll range, per axis: 0 shows its left / bottom edge,
  // 1 its right / top edge. An axis along which the content does not exceed the viewport reads
  // 0 (or 1 when it sticks out on the low side).
  Vec2 normalizedPosition() const;
  // Moves the content to that place of its range (values outside [0, 1] are clamped by the next
  // frame's clamp) and stops it.
  void setNormalizedPosition(Vec2 position);
  void setHorizontalNormalizedPosition(float x);
  void setVerticalNormalizedPosition(float y);
  bool dragging() const { return dragging_; }

  unsigned pointerEvents() const override { return PointerDown | PointerAllDrag; }
  void onPointerDown(const PointerEvent&) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent&) override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void animate(float dt) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  // Viewport and content rectangles in the content's parent space, where anchoredPosition lives;
  // the content's bounds are widened to the viewport's size along axes where it is smaller.
  bool bounds(Bounds& view, Bounds& contentBounds) const;
  // How far the content must move so it covers the viewport again after moving by `delta`.
  Vec2 clampOffset(Vec2 delta) const;
  Vec2 toContentParent(Vec2 screen) const;
  void moveContentTo(Vec2 anchored);
  void setNormalizedAxis(int axis, float value);

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
  bool havePrevious_ = false;
};

}  // namespace pc
