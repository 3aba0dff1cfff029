/*
 * Steps an animator's integer parameter by one in either direction. start fills an empty handle
 * from the same object, and both operations go through AddToCounter, which reads the present value
 * from the animator, so the count is kept there and not in this component.
 */
#include "interaction/BasicEffects_AnimatorStateManager.h"

#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr const char* kCounter = "Counter";
}

void BasicEffects_AnimatorStateManager::start() {
  // An animator already set is kept, so this component can drive a state machine on another
  // object.
  if (anim) return;
  anim = object().component<pc::Animator>();
  if (!anim) pc::Guard(*this).missingComponent<pc::Animator>(&object());
}

void BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter() { AddToCounter(1); }

void BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter() { AddToCounter(-1); }

void BasicEffects_AnimatorStateManager::AddToCounter(int step) {
  pc::Animator* animator = anim.get();
  if (!animator) {
    pc::Guard(*this).missingComponent<pc::Animator>(&object());
    return;
  }
  // There are no bounds: from 0 a decrease gives -1, and the state machine's transitions have to
  // cope with such values.
  animator->setInteger(kCounter, animator->getInteger(kCounter) + step);
}

PC_REGISTER_TYPE(BasicEffects_AnimatorStateManager, [](pc::TypeBuilder<BasicEffects_AnimatorStateManager>& t) {
  t.field("anim", &BasicEffects_AnimatorStateManager::anim)
      .op("Effect_IncreaseStateCounter", &BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter)
      .op("Effect_DecreaseStateCounter", &BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter);
});

}  // namespace game
