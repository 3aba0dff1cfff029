/*
 * Moves a tool on or off the screen in small timed steps, as two routines that may run on the same
 * tool at once. They share no flag: Leave destroys the tool's ItemDragScript, and Arrive takes its
 * loss as the sign to stop.
 */
#include "minigames/stations/ToolGlide.h"

#include "interaction/ItemDragScript.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"

namespace game {

bool ToolGlide::GlideStep(const pc::Handle<pc::SceneObject>& item, const pc::Handle<pc::SceneObject>& point,
                          pc::Vec3 from, int i) {
  pc::SceneObject* o = item.get();
  pc::SceneObject* p = point.get();
  if (!o || !p) return false;
  // Measured from the fixed start, so the speed is even, while the point is read afresh and may
  // move. Step 0 leaves the tool at `from`.
  o->setPosition(pc::Vec3::lerp(from, p->position(), static_cast<float>(i) * kStep));
  return true;
}

pc::Routine ToolGlide::Arrive(std::string owner, pc::Handle<pc::SceneObject> item, pc::Handle<pc::SceneObject> point) {
  // Read before the wait: a Leave started alongside takes the ItemDragScript meanwhile.
  const bool usable = item && item->getComponent<ItemDragScript>() != nullptr;
  co_await pc::WaitSeconds{kArriveWait};
  pc::SceneObject* o = item.get();
  if (!o || !point) {
    pc::Log::error(owner + ": a tool to show, or the point it goes to, is missing");
    co_return;
  }
  // A tool sent off before it arrived (its ItemDragScript taken by Leave) stays on its way out.
  const auto sentOff = [&] {
    pc::SceneObject* live = item.get();
    return usable && live && !live->getComponent<ItemDragScript>();
  };
  if (sentOff()) co_return;
  pc::Log::info(owner + " shows " + o->name());
  const pc::Vec3 from = o->position();
  for (int i = 0; i < kSteps; ++i) {
    // Checked before each step, so a Leave that begins midway takes over and the two never pull
    // the tool both ways.
    if (sentOff() || !GlideStep(item, point, from, i)) co_return;
    co_await pc::WaitSeconds{kStepWait};
  }
  if ((o = item.get()) == nullptr) co_return;
  if (auto* drag = o->getComponent<ItemDragScript>()) {
    // Recorded only after the glide, so it is the place of rest and not a point on the way.
    drag->startPosition = o->localPosition();
  } else if (auto* box = o->getComponent<pc::BoxCollider2D>(); box && box->enabled()) {
    // A tool sent off while it was still arriving has lost its ItemDragScript on purpose.
    pc::Guard(owner).missingComponent<ItemDragScript>(o);
  }
}

pc::Routine ToolGlide::Leave(std::string owner, pc::Handle<pc::SceneObject> item, pc::Handle<pc::SceneObject> point) {
  co_await pc::WaitSeconds{kLeaveWait};
  pc::SceneObject* o = item.get();
  if (!o || !point) {
    pc::Log::error(owner + ": a tool to remove, or the point it goes to, is missing");
    co_return;
  }
  pc::Log::info(owner + " removes " + o->name());
  // Nothing here turns the collider back on or restores the script, so a tool that has left stays
  // unusable even if shown again.
  if (auto* box = o->getComponent<pc::BoxCollider2D>()) box->setEnabled(false);
  if (auto* drag = o->getComponent<ItemDragScript>()) o->world().destroy(drag);
  // Read after the wait, so a tool caught while arriving leaves from where it has got to.
  const pc::Vec3 from = o->position();
  for (int i = 0; i < kSteps; ++i) {
    if (!GlideStep(item, point, from, i)) co_return;
    co_await pc::WaitSeconds{kStepWait};
  }
}

}  // namespace game
