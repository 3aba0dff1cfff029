/*
 * Turns trigger callbacks into slices of contact time, and delays the tool's entrance and exit
 * with coroutines. Entering sets the clock in `time`; staying reports the seconds since then and
 * moves the clock on, so successive slices join without overlap. Leaving reports no slice.
 */
#include "minigames/framework/ContactTimerTool.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

double ContactTimerTool::now() const { return world().time().time; }

pc::Animator* ContactTimerTool::ownAnimator() const { return object().getComponent<pc::Animator>(); }

void ContactTimerTool::start() {
  // A canvas already set by the scene description is kept; the lookup by name only fills an empty
  // handle.
  if (!canvas) {
    if (pc::SceneObject* found = world().find("Canvas")) canvas = found->handle();
  }
  FindReferences();
}

void ContactTimerTool::ShowOnScene() { startRoutine(ShowOnSceneCoroutine(kShowDelay)); }

pc::Routine ContactTimerTool::ShowOnSceneCoroutine(float seconds) {
  co_await pc::WaitSeconds{seconds};
  // DisableAnimator may have switched the animator off, so it is switched on before the trigger is
  // set.
  EnableAnimator();
  if (pc::Animator* animator = ownAnimator()) animator->setTrigger("Show");
}

void ContactTimerTool::RemoveFromScene() {
  OnRemoveRequested();
  startRoutine(RemoveFromSceneCoroutine(kShowDelay));
}

pc::Routine ContactTimerTool::RemoveFromSceneCoroutine(float seconds) {
  co_await pc::WaitSeconds{seconds};
  EnableAnimator();
  if (pc::Animator* animator = ownAnimator()) animator->setTrigger("Remove");
  OnRemoveTakesEffect();
}

void ContactTimerTool::EnableAnimator() {
  if (pc::Animator* animator = ownAnimator()) animator->setEnabled(true);
}

void ContactTimerTool::DisableAnimator() {
  if (pc::Animator* animator = ownAnimator()) animator->setEnabled(false);
}

void ContactTimerTool::onTriggerEnter(const pc::Contact2D& contact) {
  if (!CountsAsContact(contact)) return;
  ContactBegan(contact);
  time = now();
}

void ContactTimerTool::onTriggerStay(const pc::Contact2D& contact) {
  if (!CountsAsContact(contact)) return;
  // Entering at 2.00 with a stay at 2.02 gives a slice of 0.02. The subtraction is done in double,
  // so small slices stay exact late in a long session.
  timeToRegister = static_cast<float>(now() - time);
  RegisterSlice(timeToRegister);
  time = now();
}

void ContactTimerTool::onTriggerExit(const pc::Contact2D& contact) {
  if (!CountsAsContact(contact)) return;
  ContactEnded(contact);
}

PC_REGISTER_TYPE(ContactTimerTool,
                 [](pc::TypeBuilder<ContactTimerTool>& t) { t.field("canvas", &ContactTimerTool::canvas); });

}  // namespace game
