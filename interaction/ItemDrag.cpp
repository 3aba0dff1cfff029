/*
 * Moves an item with the finger and lets it work on target colliders while it touches them. A drag
 * puts the item under "Canvas"; release hands it back to its first parent, where it stays as
 * dropped or glides home. Entering a listed target makes it the current one and subscribes to its
 * done event, and the target's trigger mode decides whether its condition runs once, on each
 * physics step or on rubbing. That event comes back through TargetDone, which counts it, drops the
 * connection and ends the item once the count equals targetsToBeDone. The current target,
 * onTargetPlace and lastCoroutine are shared by these steps and must change together.
 */
#include "interaction/ItemDrag.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

namespace {
constexpr float kDragDepth = 90;           // z of a dragged item
// Interpolating by a fraction only shortens the distance and would go on in ever smaller steps, so
// the last bit is closed by a jump.
constexpr float kSnapDistance = 0.2f;      // closer than this, following and gliding snap
constexpr float kGlideRate = 30;           // glide home: factor frame time x 30 / 1.5
constexpr float kRubSampleSeconds = 0.3f;  // at most one rub per sample
// Compared with a squared length, which saves the root: a move of (0.5, 0.5) gives exactly 0.5 and
// does not count, a move of (1, 0) gives 1 and does.
constexpr float kRubMinMotionSquared = 0.5f;
constexpr float kItemDoneDelay = 1;
}  // namespace

void ItemDrag::LogStep(std::string_view step) const {
  pc::Log::info("ItemDrag '" + object().name() + "': " + std::string(step));
}

// The home values are taken before the search for the limit, so the item can still return home
// when "TopLimit" is missing. Parent, scale, size and rotation are read only here; startPos is
// read again at each grab.
void ItemDrag::start() {
  pc::SceneObject& self = object();
  startPos = self.localPosition();
  startParent = self.parent() ? self.parent()->handle() : pc::Handle<pc::SceneObject>{};
  startScale = self.localScale();
  startDeltaSize = self.sizeDelta();
  startRot = self.eulerAngles();
  targetsDone = 0;
  pc::SceneObject* limit = world().findPath("Canvas/TopLimit");
  if (!limit) {
    pc::Log::error("There is no 'TopLimit' game object on the scene!");
    return;
  }
  topLimit = limit->position();
}

// --- dragging ---

void ItemDrag::OnPointerDown(const pc::PointerEvent&) {
  if (isDraggable) pickUp_.Answer(*this);
}

void ItemDrag::OnBeginDrag(const pc::PointerEvent&) {
  if (!isDraggable) return;
  onEndDragCalled = false;
  lastCoroutine.stop();
  pc::SceneObject& self = object();
  if (scaleWhenGrabbed) self.setLocalScale(scaleVector);
  if (resizeWhenGrabbed) self.setSizeDelta(resizeVector);
  if (rotateWenGrabbed) self.setEulerAngles(rotationVector);
  // Under "Canvas" the item draws above everything else; its local values carry over as they are.
  if (pc::SceneObject* canvas = world().find("Canvas")) self.setParent(canvas, false);
  // Since the local values were carried over, this is still the position in the old parent's
  // terms, which is what the glide needs once the item is back under that parent. Read after a
  // reparenting that keeps the world position, it would be a canvas position instead.
  startPos = self.localPosition();
  // Gives the first rub sample of this drag a pointer position to compare with.
  lastFramePointerPos = pc::Vec3(world().input().pointerPosition());
  onBeginDrag.invoke();
}

void ItemDrag::OnDrag(const pc::PointerEvent& eventData) {
  // OnEndDrag can also be called by name while the finger is still down; the flag then keeps
  // further drag events from moving the item until the next grab.
  if (!isDraggable || onEndDragCalled) return;
  const pc::Vec2 point = world().viewport().screenToWorld(eventData.position);
  // Only the height is capped: with the limit at y = 4, a finger at (2, 6) puts the item at (2,
  // 4).
  const float y = point.y > topLimit.y ? topLimit.y : point.y;
  targetMovePosition = {point.x, y, kDragDepth};
  pc::SceneObject& self = object();
  if (!lepring) {
    self.setPosition(targetMovePosition);
    return;
  }
  // The factor grows with the physics clock itself, so the smoothing fades out as the game runs.
  const float factor = draggingSpeed * static_cast<float>(world().time().fixedTime) / 1.5f;
  self.setPosition(pc::Vec3::lerp(self.position(), targetMovePosition, factor));
  if (pc::Vec3::distance(self.localPosition(), targetMovePosition) < kSnapDistance)
    self.setPosition(targetMovePosition);
}

void ItemDrag::OnEndDrag(const pc::PointerEvent&) { OnEndDrag(); }

void ItemDrag::OnEndDrag() {
  if (!isDraggable) return;
  if (backToStartPosition)
    BackToStartPosition();
  else
    // Where the child let it go, on screen: its local values belong to the canvas it was dragged
    // under, and kept as they are under the old parent they would put it somewhere else. The
    // grab scale, size and rotation stay.
    object().setParent(startParent.get(), true);
  onEndDragCalled = true;
  onEndDrag.invoke();
}

void ItemDrag::BackToStartPosition() {
  pc::SceneObject& self = object();
  // Keeping the world position makes the glide start where the item was released. Scale, size and
  // rotation are restored after it, because keeping the world placement may rewrite local values.
  self.setParent(startParent.get(), true);
  if (scaleWhenGrabbed) self.setLocalScale(startScale);
  if (resizeWhenGrabbed) self.setSizeDelta(startDeltaSize);
  if (rotateWenGrabbed) self.setEulerAngles(startRot);
  (void)startRoutine(LerpToTargetPos(startPos));
}

pc::Routine ItemDrag::LerpToTargetPos(pc::Vec3 localTargetPos) {
  co_await pc::NextPhysicsStep{};
  while (true) {
    co_await pc::NextPhysicsStep{};
    pc::SceneObject& self = object();
    // Resumed inside the physics step, so the frame time reads as the step length.
    const float factor = world().time().deltaTime * kGlideRate / 1.5f;
    // The same share of the remaining way goes at each step. With a step of 0.02 s the factor is
    // 0.4, so 10 units shrink to 6, 3.6, 2.16 and so on, and the eighth step leaves about 0.17,
    // which snaps.
    self.setLocalPosition(pc::Vec3::lerp(self.localPosition(), localTargetPos, factor));
    if (pc::Vec3::distance(self.localPosition(), localTargetPos) < kSnapDistance) {
      self.setLocalPosition(localTargetPos);
      co_return;
    }
  }
}

// Ends a running dwell or rub loop; the glide home is not kept in lastCoroutine and runs on. The
// target stays current, and its loop starts again only on a new enter.
void ItemDrag::StopLastCoroutine() { lastCoroutine.stop(); }

// --- targets ---

void ItemDrag::onTriggerEnter(const pc::Contact2D& contact) {
  if (!TargetHit(contact.collider)) return;
  TargetConditionBase* target = currentTarget.get();
  switch (target->effectTriggerEnum) {
    case EEffectTriggerEnum::OnTriggerEnter: target->TargetCondition(); break;
    case EEffectTriggerEnum::OnTriggerStay:
      // Must be set before the routine starts, as the loop tests it first and would end at once.
      // The single lastCoroutine slot means that entering another target ends the loop of the
      // previous one.
      onTargetPlace = true;
      lastCoroutine.stop();
      lastCoroutine = startRoutine(CTriggerStay(currentTarget));
      break;
    case EEffectTriggerEnum::OnRub:
      LogStep("rubbing " + target->object().name());
      onTargetPlace = true;
      lastCoroutine.stop();
      lastCoroutine = startRoutine(CRub(currentTarget));
      break;
    default: pc::Log::info("EffectTriggerEnum type not handeled"); break;
  }
}

bool ItemDrag::TargetHit(const pc::Handle<pc::Collider2D>& collider) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!(targets[i] == collider)) continue;
    currentTargetIndex = static_cast<int>(i);
    pc::Collider2D* hit = collider.get();
    currentTarget = hit ? hit->object().component<TargetConditionBase>() : pc::Handle<TargetConditionBase>{};
    if (!currentTarget) {
      pc::Log::error("You are missing a TargetCondition component");
      return false;
    }
    // The item itself is the key by which DisconnectFromTarget removes the listener. The handle in
    // the capture yields null once the item is gone, so a late event then does nothing.
    currentTarget->event_TargetDone.addListener(this, [self = handle<ItemDrag>()] {
      if (ItemDrag* item = self.get()) item->TargetDone();
    });
    return true;
  }
  return false;
}

// Runs the condition once per physics step. If that call finishes the target, TargetDone clears
// onTargetPlace through DisconnectFromTarget, and the condition is not run again.
pc::Routine ItemDrag::CTriggerStay(pc::Handle<TargetConditionBase> target) {
  while (onTargetPlace) {
    if (TargetConditionBase* condition = target.get()) condition->TargetCondition();
    LogStep("dwelling");
    co_await pc::NextPhysicsStep{};
  }
  co_await pc::NextFrame{};
}

pc::Routine ItemDrag::CRub(pc::Handle<TargetConditionBase> target) {
  while (onTargetPlace) {
    currentPointerPos = pc::Vec3(world().input().pointerPosition());
    // The distance is measured between samples 0.3 s apart, not between frames, so a slow but
    // steady rub counts too. The first sample compares with the grab or the last earlier sample,
    // so the way to the target can count as a rub.
    if ((lastFramePointerPos - currentPointerPos).sqrMagnitude() > kRubMinMotionSquared) {
      if (TargetConditionBase* condition = target.get()) condition->TargetCondition();
      LogStep("rubbed");
    }
    lastFramePointerPos = currentPointerPos;
    co_await pc::WaitSeconds{kRubSampleSeconds};
  }
}

void ItemDrag::onTriggerExit(const pc::Contact2D& contact) {
  if (targets.empty() || currentTargetIndex < 0 || currentTargetIndex >= static_cast<int>(targets.size())) return;
  // Leaving a target that is no longer the current one changes nothing: after entering 0 and then
  // 1, the exit from 0 is ignored. After a target is done the index still matches, but
  // currentTarget is empty and its effects are not stopped here.
  if (!(targets[static_cast<std::size_t>(currentTargetIndex)] == contact.collider)) return;
  if (TargetConditionBase* target = currentTarget.get()) {
    target->TargetEffects_Stop();
    DisconnectFromTarget();
  }
}

void ItemDrag::DisconnectFromTarget() {
  TargetConditionBase* target = currentTarget.get();
  if (!target) return;
  LogStep("disconnected from " + target->object().name());
  onTargetPlace = false;
  lastCoroutine.stop();
  target->event_TargetDone.removeListener(this);
  currentTarget.reset();
}

void ItemDrag::TargetDone() {
  TargetConditionBase* target = currentTarget.get();
  // A target still holding a stale registration (it stopped being the current one while in
  // contact) can raise after the current one was disconnected: nothing is current to finish.
  if (!target) return;
  LogStep("target done: " + target->object().name());
  // Read before the disconnect, which empties currentTarget. A target with countTarget off is
  // disconnected as well but adds nothing.
  if (target->countTarget) ++targetsDone;
  DisconnectFromTarget();
  if (targetsDone == targetsToBeDone) ItemDone();
}

// Lowers the goal instead of raising the count: with 2 of 3 targets done, one call makes it 2 of 2
// and finishes the item at once.
void ItemDrag::DecreseTargetsToBeDone() {
  --targetsToBeDone;
  if (targetsToBeDone == targetsDone) ItemDone();
}

void ItemDrag::ItemDone() {
  pc::Log::info("Item done: " + object().name());
  if (auto* collider = object().getComponent<pc::Collider2D>()) collider->setEnabled(false);
  if (auto* body = object().getComponent<pc::Rigidbody2D>()) body->setSimulated(false);
  // From here the drag handlers return early, so letting go of an item finished in mid-drag does
  // not raise onEndDrag; the way home is started below instead.
  isDraggable = false;
  if (backToStartPosition) BackToStartPosition();
  (void)startRoutine(CItemDone());
}

pc::Routine ItemDrag::CItemDone() {
  co_await pc::WaitSeconds{kItemDoneDelay};
  itemDone.invoke();
}

// OnEndDrag has two overloads, and the cast picks the one without an argument for calls by name.
PC_REGISTER_TYPE(ItemDrag, [](pc::TypeBuilder<ItemDrag>& t) {
  t.field("isDraggable", &ItemDrag::isDraggable)
      .field("targetsToBeDone", &ItemDrag::targetsToBeDone)
      .field("targets", &ItemDrag::targets)
      .field("lepring", &ItemDrag::lepring)
      .field("draggingSpeed", &ItemDrag::draggingSpeed)
      .field("backToStartPosition", &ItemDrag::backToStartPosition)
      .field("scaleWhenGrabbed", &ItemDrag::scaleWhenGrabbed)
      .field("scaleVector", &ItemDrag::scaleVector)
      .field("resizeWhenGrabbed", &ItemDrag::resizeWhenGrabbed)
      .field("resizeVector", &ItemDrag::resizeVector)
      .field("rotateWenGrabbed", &ItemDrag::rotateWenGrabbed)
      .field("rotationVector", &ItemDrag::rotationVector)
      .field("onBeginDrag", &ItemDrag::onBeginDrag)
      .field("onEndDrag", &ItemDrag::onEndDrag)
      .field("itemDone", &ItemDrag::itemDone)
      .op("OnEndDrag", static_cast<void (ItemDrag::*)()>(&ItemDrag::OnEndDrag))
      .op("BackToStartPosition", &ItemDrag::BackToStartPosition)
      .op("StopLastCoroutine", &ItemDrag::StopLastCoroutine)
      .op("DecreseTargetsToBeDone", &ItemDrag::DecreseTargetsToBeDone);
});

}  // namespace game
