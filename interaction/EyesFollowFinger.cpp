/*
 * Eases two eyeballs towards the held pointer and back to their rest position after release. start
 * resolves the eyeballs by path, and update does nothing unless both were found. While the pointer
 * is held, each frame computes new targets and resets the timer that later limits the return.
 */
#include "interaction/EyesFollowFinger.h"

#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr const char* kLeftPath = "EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall";
constexpr const char* kRightPath = "EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall";

pc::Vec3 normalised(pc::Vec3 v) {
  // A zero vector stays zero, so a finger exactly on the holder's centre gives a centred eye and
  // no division by zero.
  const float length = v.magnitude();
  return length > 0 ? v / length : pc::Vec3{};
}
}  // namespace

// Only the first touch is ever reported by this engine, so there is no multi-touch to turn off.
void EyesFollowFinger::start() {
  const pc::Guard need(*this);
  pc::SceneObject* left = need.child(&object(), kLeftPath);
  pc::SceneObject* right = need.child(&object(), kRightPath);
  EyeLeft = left ? left->handle() : pc::Handle<pc::SceneObject>{};
  EyeRight = right ? right->handle() : pc::Handle<pc::SceneObject>{};
}

void EyesFollowFinger::update() {
  pc::SceneObject* left = EyeLeft.get();
  pc::SceneObject* right = EyeRight.get();
  if (!left || !right) return;
  const float dt = world().time().deltaTime;
  if (world().input().pointerHeld()) {
    const pc::Vec2 finger = world().viewport().screenToWorld(world().input().pointerPosition());
    const auto offsetTo = [&](const pc::SceneObject& eye) {
      const pc::SceneObject* holder = eye.parent();
      // Measured from the holder, since the eyeball itself moves and would shift its own target.
      const pc::Vec2 from = holder ? holder->position().xy() : eye.position().xy();
      return from - finger;
    };
    const pc::Vec2 dl = offsetTo(*left);
    const pc::Vec2 dr = offsetTo(*right);
    // The offsets run from finger to eye, so negating turns them towards the finger; x stays
    // unnegated for the mirrored left eye. With the finger 300 right of and 400 above both
    // holders, the targets are (-6, 8) left and (6, 8) right.
    targetPosLeft = normalised({dl.x, -dl.y, 0}) * kLookDistance;
    targetPosRight = normalised({-dr.x, -dr.y, 0}) * kLookDistance;
    // A frame of 0.02 s covers 0.08 of the remaining way, so the eye slows as it nears its target.
    left->setLocalPosition(pc::Vec3::lerp(left->localPosition(), targetPosLeft, dt * kEase));
    right->setLocalPosition(pc::Vec3::lerp(right->localPosition(), targetPosRight, dt * kEase));
    timeLastMB = 0;
    return;
  }
  // The timer starts at 0, so the easing to the centre also runs for the first 2 s without a
  // touch.
  if (timeLastMB >= kReturnSeconds) return;
  left->setLocalPosition(pc::Vec3::lerp(left->localPosition(), {}, dt * kEase));
  right->setLocalPosition(pc::Vec3::lerp(right->localPosition(), {}, dt * kEase));
  timeLastMB += dt;
}

PC_REGISTER_TYPE(EyesFollowFinger, [](pc::TypeBuilder<EyesFollowFinger>&) {});

}  // namespace game
