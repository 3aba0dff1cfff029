/*
 * Moves a tool by press and release: a press marks it held, update draws it towards the pointer
 * each frame, and the release hands it to the glide back, which update also runs. Holding takes
 * precedence over returning. Other components may set returningToStartPosition too, so the private
 * glidingAfterRelease_ tells a glide begun by a release from a return asked for elsewhere; a press
 * can interrupt only the former.
 */
#include "interaction/ItemDragScript.h"

#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr float kHeldDepth = 100;        // z of the world point the held tool follows
constexpr float kRestDepth = 10;         // local z the glide back ends at
constexpr float kArriveDistance = 0.3f;  // closer than this the glide back snaps and ends
constexpr float kItem6LimitDrop = 50;    // screen pixels: "Item6" stays lower
}  // namespace

void ItemDragScript::awake() {
  isHoldingItem = false;
  startPosition = object().localPosition();
  returningToStartPosition = false;
  glidingAfterRelease_ = false;
}

void ItemDragScript::start() {
  pc::SceneObject* limit = world().findPath("Canvas/TopLimit");
  if (!limit) {
    pc::Log::error("There is no 'TopLimit' game object on the scene!");
    return;
  }
  const pc::Vec3 limitPosition = limit->position();
  const pc::Vec2 screen = world().viewport().worldToScreen(limitPosition.xy());
  // Kept in screen pixels because update compares it with the pointer. With the line at 900,
  // "Item6" stops at 850 and other tools at 900.
  topLimit = {screen.x, screen.y, limitPosition.z};
  if (object().name() == "Item6") topLimit.y -= kItem6LimitDrop;
}

void ItemDragScript::OnPointerDown(const pc::PointerEvent&) {
  // A tool gliding home after the child let go is taken again, and still belongs at the place it
  // was gliding to; a tool others hold back (returningToStartPosition set by them) stays put.
  const bool caughtGliding = glidingAfterRelease_ && returnToStartPosition && returningToStartPosition;
  if (returningToStartPosition && !caughtGliding) return;
  returningToStartPosition = false;
  glidingAfterRelease_ = false;
  isHoldingItem = true;
  // Mid-glide the current position is only a point on the way; storing it would shift the home
  // with every quick second grab.
  if (!caughtGliding) startPosition = object().localPosition();
  onBeginDrag.invoke();
  if (swapGraphicsOnbeginDrag) ShowActiveGraphics(true);
  if (scaleWhenGrabbed) object().setLocalScale(scaleVector);
  pickUp_.Answer(*this, liftWhenGrabbed);
}

void ItemDragScript::OnPointerUp(const pc::PointerEvent&) {
  isHoldingItem = false;
  if (scaleWhenGrabbed) object().setLocalScale(pc::Vec3::one());
  if (!returningToStartPosition) onEndDrag.invoke();
  // Worked out after onEndDrag and before the flag is set: if a listener has already set
  // returningToStartPosition, the glide counts as held back and presses are ignored until it ends.
  glidingAfterRelease_ = returnToStartPosition && !returningToStartPosition;
  returningToStartPosition = true;
}

// Both pausing and resuming let go of the tool, but only pausing asks for the return. With
// glidingAfterRelease_ cleared, a press can't catch that glide.
void ItemDragScript::OnApplicationPause(bool paused) {
  isHoldingItem = false;
  if (scaleWhenGrabbed) object().setLocalScale(pc::Vec3::one());
  if (paused) returningToStartPosition = true;
  glidingAfterRelease_ = false;
}

void ItemDragScript::update() {
  pc::SceneObject& self = object();
  const float dt = world().time().deltaTime;
  if (isHoldingItem) {
    const pc::Vec2 pointer = world().input().pointerPosition() + offsetVector.xy();
    const float y = pointer.y >= topLimit.y ? topLimit.y : pointer.y;
    const pc::Vec2 point = world().viewport().screenToWorld({pointer.x, y});
    // Covers a share of the remaining distance each frame: speed 10 and a frame of 0.02 s give
    // 0.2, while the glide back below gets 0.2 / 1.5, about 0.13.
    self.setPosition(pc::Vec3::lerp(self.position(), {point.x, point.y, kHeldDepth}, draggingSpeed * dt));
    return;
  }
  if (!returnToStartPosition || !returningToStartPosition) return;
  const pc::Vec3 home{startPosition.x, startPosition.y, kRestDepth};
  self.setLocalPosition(pc::Vec3::lerp(self.localPosition(), home, draggingSpeed * dt / 1.5f));
  // The lerp steps shrink as the tool nears home, so this snap is what ends the glide. The
  // distance includes z, so the depth has to come back as well.
  if (pc::Vec3::distance(self.localPosition(), home) < kArriveDistance) {
    self.setLocalPosition(home);
    returningToStartPosition = false;
    glidingAfterRelease_ = false;
    if (swapGraphicsOnbeginDrag) ShowActiveGraphics(false);
  }
}

void ItemDragScript::ShowActiveGraphics(bool active) {
  const pc::Guard need(*this);
  pc::SceneObject* inactive = need.child(&object(), "InactiveAnimationHolder");
  pc::SceneObject* activeHolder = need.child(&object(), "ActiveAnimationHolder");
  if (inactive) inactive->setActive(!active);
  if (activeHolder) activeHolder->setActive(active);
}

PC_REGISTER_TYPE(ItemDragScript, [](pc::TypeBuilder<ItemDragScript>& t) {
  t.field("draggingSpeed", &ItemDragScript::draggingSpeed)
      .field("offsetVector", &ItemDragScript::offsetVector)
      .field("scaleWhenGrabbed", &ItemDragScript::scaleWhenGrabbed)
      .field("scaleVector", &ItemDragScript::scaleVector)
      .field("returnToStartPosition", &ItemDragScript::returnToStartPosition)
      .field("onBeginDrag", &ItemDragScript::onBeginDrag)
      .field("swapGraphicsOnbeginDrag", &ItemDragScript::swapGraphicsOnbeginDrag)
      .field("liftWhenGrabbed", &ItemDragScript::liftWhenGrabbed)
      .field("onEndDrag", &ItemDragScript::onEndDrag)
      .op("SetReturningToStartPosition", &ItemDragScript::SetReturningToStartPosition);
});

}  // namespace game
