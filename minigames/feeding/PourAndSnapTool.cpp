/*
 * Carries a pouring tool from drag to dish and back. TestTarget is polled during the drag; once
 * the test point is close enough, it disables dragging and starts SnapToTarget, which glides the
 * holder in, plays the pour, reports to the manager, waits, and hands over to ReturnToStartPos.
 * Traits() supplies what differs between tools: states, sound, completion call and the child to
 * hide. Both glides move the holder, not this object.
 */
#include "minigames/feeding/PourAndSnapTool.h"

#include <fmt/format.h>

#include <algorithm>

#include "interaction/ItemDrag.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

void PourAndSnapTool::start() {
  pc::SceneObject* parking = pc::Guard(*this).objectAt(world(), "Canvas/PointOutOfScene");
  if (!parking) return;
  // The return point is the shared off-screen spot, not where the tool stood at start.
  startPosition = parking->position();
}

void PourAndSnapTool::StartTestingTarget() {
  // Registered before the first test, so a first test that docks at once also ends the series.
  invokeRepeating("TestTarget", kTestEvery, kTestEvery);
  TestTarget();
}

void PourAndSnapTool::StopTestingTarget() { cancelInvoke("TestTarget"); }

void PourAndSnapTool::TestTarget() {
  pc::SceneObject* test = testPoint.get();
  pc::SceneObject* target = targetPoint.get();
  if (!test || !target) {
    // A missing point would fail at every test, so the series is ended after one report.
    pc::Guard(*this).missing(&object(), test ? "an object on targetPoint" : "an object on testPoint");
    cancelInvoke("TestTarget");
    return;
  }
  const pc::Vec3 a = test->position();
  const pc::Vec3 b = target->position();
  // Depth is ignored, so a tool drawn on another z can still dock.
  const float d = pc::Vec2::distance(pc::Vec2{a.x, a.y}, pc::Vec2{b.x, b.y});
  if (Traits().logDistance) pc::Log::info(fmt::format("{} distance to target: {}", object().name(), d));
  if (d >= testDistance) return;
  // Dragging must end before the glide, or the pointer and the routine would both move the holder.
  if (pc::SceneObject* holder = Holder())
    if (auto* drag = holder->getComponent<ItemDrag>()) drag->setEnabled(false);
  startRoutine(SnapToTarget());
}

// Advances t by two physics steps and returns false once the end is reached. With a step of 0.02,
// t grows by 0.04, so a glide takes about 25 steps, or half a second.
bool PourAndSnapTool::GlideStep(pc::Vec3 from, pc::Vec3 to, float& t) {
  t += 2 * world().time().fixedDeltaTime;
  if (pc::SceneObject* holder = Holder()) holder->setPosition(pc::Vec3::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
  return t < 1;
}

pc::Routine PourAndSnapTool::SnapToTarget() {
  cancelInvoke("TestTarget");
  co_await pc::EndOfFrame{};
  if (!Holder()) co_return;
  const pc::Vec3 from = Holder()->position();
  float t = 0;
  pc::Vec3 to = from;
  do {
    // The target is read again at each step, so a moving dish is followed; if it disappears, the
    // last known position is kept.
    if (pc::SceneObject* target = targetPoint.get()) to = target->position();
    if (!GlideStep(from, to, t)) break;
    co_await pc::NextPhysicsStep{};
  } while (true);
  co_await pc::NextPhysicsStep{};
  PlayDockingState();
  if (Traits().dockingSound)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(Traits().dockingSound);
  // The manager is told while the tool is still docked, so the next phase's delay overlaps the
  // docked wait.
  if (MiniGame5Manager* manager = MiniGame5Manager::Instance())
    (manager->*Traits().completion)();
  else
    pc::Guard(*this).missingComponent<MiniGame5Manager>(nullptr);
  co_await pc::WaitSeconds{kDockedSeconds};
  if (Traits().hiddenBeforeReturn)
    if (pc::SceneObject* child = object().find(Traits().hiddenBeforeReturn)) child->setActive(false);
  startRoutine(ReturnToStartPos());
}

pc::Routine PourAndSnapTool::ReturnToStartPos() {
  if (!Holder()) co_return;
  const pc::Vec3 from = Holder()->position();
  float t = 0;
  while (GlideStep(from, startPosition, t)) co_await pc::NextPhysicsStep{};
  co_await pc::NextPhysicsStep{};
}

void PourAndSnapTool::PlayDockingState() {
  const pc::Guard need(*this);
  pc::SceneObject* animated = Traits().holderAnimates ? Holder() : &object();
  if (!animated) need.missing(&object(), "a holder (its parent)");
  if (auto* animator = need.component<pc::Animator>(animated)) animator->play(Traits().dockingState);
}

PC_REGISTER_TYPE(PourAndSnapTool, [](pc::TypeBuilder<PourAndSnapTool>& t) {
  t.field("testPoint", &PourAndSnapTool::testPoint)
      .field("testDistance", &PourAndSnapTool::testDistance)
      .field("targetPoint", &PourAndSnapTool::targetPoint)
      .op("StartTestingTarget", &PourAndSnapTool::StartTestingTarget)
      .op("StopTestingTarget", &PourAndSnapTool::StopTestingTarget)
      .op("TestTarget", &PourAndSnapTool::TestTarget);
});

}  // namespace game
