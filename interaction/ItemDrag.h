#pragma once
// A tool the child drags with a finger (flea powder, soap, towel, spoon...). While dragged it is
// a direct child of "Canvas" and follows the finger, optionally smoothed, never above the line
// marked by "Canvas/TopLimit". Its trigger collider touches the colliders listed in `targets`;
// the condition on a touched target (TargetConditionBase) decides when that target is done,
// driven on contact, every physics step, or by rubbing. When `targetsToBeDone` counted targets
// are done the item is done: it turns inert, may glide home, and raises `itemDone` 1 s later.
//
// The object needs a trigger collider, a Rigidbody2D and a rectangle (and a graphic the pointer
// can hit).
#include <vector>

#include "interaction/DragHandler.h"
#include "interaction/TargetConditionBase.h"
#include "interaction/ToolPickUp.h"
#include "platform/base/Vec.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Routine.h"

namespace game {

class ItemDrag : public DragHandler {
 public:
  bool isDraggable = true;  // master switch; while false drag begin, move and end do nothing
  int targetsToBeDone = 0;
  std::vector<pc::Handle<pc::Collider2D>> targets;  // the index in this list is the target index
  bool lepring = false;                             // smooth following
  float draggingSpeed = 0;
  bool backToStartPosition = false;
  bool scaleWhenGrabbed = false;
  pc::Vec3 scaleVector;
  bool resizeWhenGrabbed = false;
  pc::Vec2 resizeVector;
  bool rotateWenGrabbed = false;
  pc::Vec3 rotationVector;  // Euler degrees
  pc::CallbackList onBeginDrag;
  pc::CallbackList onEndDrag;
  pc::CallbackList itemDone;  // 1 s after the item is done

  // Run-time state.
  pc::Handle<pc::SceneObject> startParent;
  pc::Vec3 startPos;  // local position to glide back to
  pc::Vec3 startScale;
  pc::Vec2 startDeltaSize;
  pc::Vec3 startRot;  // world rotation, Euler degrees
  pc::Vec3 targetMovePosition;
  bool onTargetPlace = false;    // a dwell or rub routine may work on the current target
  pc::Vec3 lastFramePointerPos;  // screen pixels, at the last rub sample
  pc::Vec3 currentPointerPos;    // screen pixels, at the current rub sample
  pc::Vec3 topLimit;             // world position of "Canvas/TopLimit"
  pc::Handle<TargetConditionBase> currentTarget;
  int currentTargetIndex = 0;
  int targetsDone = 0;
  pc::RoutineHandle lastCoroutine;  // the dwell or rub routine (not the glide home)
  bool onEndDragCalled = false;     // from drag end to the next drag begin: moves are ignored

  // The press, before any drag: the pick-up answer (sound and lift) while the item is draggable.
  void OnPointerDown(const pc::PointerEvent& eventData);
  void OnBeginDrag(const pc::PointerEvent& eventData) override;
  void OnDrag(const pc::PointerEvent& eventData) override;
  void OnEndDrag(const pc::PointerEvent& eventData) override;
  // The forced drop the mini-game managers use: a drop without event data.
  void OnEndDrag();
  void BackToStartPosition();
  void StopLastCoroutine();
  int GetCurrentTargetIndex() const { return currentTargetIndex; }
  void DecreseTargetsToBeDone();

  void start() override;
  void onTriggerEnter(const pc::Contact2D& contact) override;
  void onTriggerExit(const pc::Contact2D& contact) override;
  unsigned pointerEvents() const override { return DragHandler::pointerEvents() | pc::PointerDown; }
  void onPointerDown(const pc::PointerEvent& e) override { OnPointerDown(e); }

 private:
  bool TargetHit(const pc::Handle<pc::Collider2D>& collider);
  void TargetDone();
  void DisconnectFromTarget();
  void ItemDone();
  pc::Routine CTriggerStay(pc::Handle<TargetConditionBase> target);
  pc::Routine CRub(pc::Handle<TargetConditionBase> target);
  pc::Routine CItemDone();
  pc::Routine LerpToTargetPos(pc::Vec3 localTargetPos);
  void LogStep(std::string_view step) const;

  ToolPickUp pickUp_;
};

}  // namespace game
