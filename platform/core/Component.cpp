/*
 * Carries out a component's enabling, timed routines and calls by name. Routines and delayed calls
 * go to the world's scheduler, while routines_ holds the routines that stopAllRoutines and the
 * destructor stop. The world is reached through the owning object, so the component must be
 * attached first; setEnabled and startRoutine check that themselves.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace pc {

Component::~Component() {
  for (auto& r : routines_) {
    // With the owner cleared, stop() cannot come back through releaseRoutine and erase from
    // routines_ while this loop walks it.
    r->owner_ = nullptr;
    r->stop();
  }
}

World& Component::world() const { return object_->world(); }

Handle<SceneObject> Component::objectHandle() const { return object_->handle(); }

bool Component::isActiveAndEnabled() const { return enabled_ && alive() && object_ && object_->activeInHierarchy(); }

// The flag changes even while the object is inactive, but the enable and disable hooks run only if
// it is active in the hierarchy.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->world().structureChanged();
  if (!object_ || !object_->activeInHierarchy()) return;
  World& w = world();
  if (enabled)
    w.callEnable(*this);
  else
    w.callDisable(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!alive() || !object_ || !object_->activeInHierarchy()) {
    // A routine on an inactive object would never resume. (A disabled component on an active
    // object may run routines.)
    Log::error("cannot start a timed routine on " + typeInfo().name() + " of '" + (object_ ? object_->name() : "") +
               "': the object is inactive");
    return {};
  }
  return RoutineHandle(world().scheduler().start(std::move(routine), this));
}

void Component::stopAllRoutines() {
  // stop() releases each routine from routines_, so walk a copy.
  auto routines = routines_;
  for (auto& r : routines) r->stop();
}

// A state that is not in the list is ignored, so a second release does nothing.
void Component::releaseRoutine(RoutineState* state) {
  auto it = std::find_if(routines_.begin(), routines_.end(), [state](const auto& r) { return r.get() == state; });
  if (it != routines_.end()) routines_.erase(it);
}

void Component::invoke(std::string operation, float delaySeconds) {
  world().scheduler().invoke(handle<Component>(), std::move(operation), delaySeconds, -1);
}

void Component::invokeRepeating(std::string operation, float delaySeconds, float rateSeconds) {
  // A negative rate is raised to 0 to stay distinct from the -1 that invoke passes: -2 goes on as
  // 0.
  world().scheduler().invoke(handle<Component>(), std::move(operation), delaySeconds,
                             rateSeconds < 0 ? 0 : rateSeconds);
}

void Component::cancelInvoke(std::string_view operation) { world().scheduler().cancelInvoke(this, operation); }

bool Component::isInvoking(std::string_view operation) const { return world().scheduler().isInvoking(this, operation); }

// False means only that the type has no such operation; whatever the operation itself does is not
// reported.
bool Component::call(std::string_view operation, const Arg& arg) {
  const OperationInfo* op = typeInfo().findOperation(operation);
  if (!op) return false;
  op->call(*this, arg);
  return true;
}

}  // namespace pc
