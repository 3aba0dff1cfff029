/*
 * Reuses a live invoker among the world's root objects or makes one, then runs each delayed call
 * as a coroutine on it, so waits are independent and may overlap.
 */
#include "minigames/framework/PersistentInvoker.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

PersistentInvoker& PersistentInvoker::Get(pc::World& world) {
  for (const auto& root : world.roots())
    if (root->alive() && root->name() == kObjectName)
      if (auto* invoker = root->getComponent<PersistentInvoker>()) return *invoker;
  pc::SceneObject* o = world.createObject(kObjectName);
  world.keepAcrossLoads(*o);
  return *o->addComponent<PersistentInvoker>();
}

void PersistentInvoker::After(float seconds, std::function<void()> call) {
  startRoutine(CallAfter(seconds, std::move(call)));
}

// `call` is taken by value so that the coroutine owns it during the wait, after After has
// returned.
pc::Routine PersistentInvoker::CallAfter(float seconds, std::function<void()> call) {
  co_await pc::WaitSeconds{seconds};
  call();
}

PC_REGISTER_TYPE(PersistentInvoker, [](pc::TypeBuilder<PersistentInvoker>&) {});

}  // namespace game
