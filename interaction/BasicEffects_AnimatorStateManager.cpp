/*
 * Both effects go through AddToCounter, which reads the parameter, adds the step and writes the
 * sum back. The count therefore lives in the state machine alone, and other writers of "Counter"
 * are respected. start() looks for an animator on the object only when none is set.
 */
#include "interaction/BasicEffects_AnimatorStateManager.h"

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr const char* kCounter = "Counter";
}

void BasicEffects_AnimatorStateManager::start() {
  if (anim) return;
  anim = object().component<pc::Animator>();
  if (!anim)
    pc::Log::error("BasicEffects_AnimatorStateManager on '" + object().path() + "': no animator is set or attached");
}

void BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter() { AddToCounter(1); }

void BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter() { AddToCounter(-1); }

// The sum has no limits: a decrease at 0 writes -1, so the state machine's conditions must cope
// with that. Without an animator the call is logged and dropped.
void BasicEffects_AnimatorStateManager::AddToCounter(int step) {
  pc::Animator* animator = anim.get();
  if (!animator) {
    pc::Log::error("BasicEffects_AnimatorStateManager on '" + object().path() + "': no animator to count on");
    return;
  }
  animator->setInteger(kCounter, animator->getInteger(kCounter) + step);
}

PC_REGISTER_TYPE(BasicEffects_AnimatorStateManager, [](pc::TypeBuilder<BasicEffects_AnimatorStateManager>& t) {
  t.field("anim", &BasicEffects_AnimatorStateManager::anim)
      .op("Effect_IncreaseStateCounter", &BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter)
      .op("Effect_DecreaseStateCounter", &BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter);
});

}  // namespace game
