#pragma once
// A dragged tool that measures how long it touches what it works on, reported to its game's
// manager in slices of one physics step each: the flea powder, the hair dryer and the brush.
//
// Each member says what counts as contact, what its working effect is and where the slices go;
// the timing is written once here. The time between two separate contacts is never counted,
// because each new contact restarts the clock, and two contacts lasting through one step count
// that step once (the second report of the step finds the clock already at the step's time).
//
// Scene layout: the tool's object carries a trigger collider and a state machine with the
// triggers "Show" and "Remove"; the tool itself is dragged by an ItemDrag beside it.
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Contact2D.h"
#include "platform/time/Routine.h"

namespace game {

class ContactTimerTool : public pc::Component {
 public:
  static constexpr float kShowDelay = 0.5f;  // seconds from ShowOnScene/RemoveFromScene to the trigger

  double time = 0;           // game seconds of the last report, or of the contact's start
  float timeToRegister = 0;  // seconds in the last reported slice
  pc::Handle<pc::SceneObject> canvas;

  void ShowOnScene();
  pc::Routine ShowOnSceneCoroutine(float time);
  void RemoveFromScene();
  pc::Routine RemoveFromSceneCoroutine(float time);
  void EnableAnimator();
  void DisableAnimator();

  void start() override;
  void onTriggerEnter(const pc::Contact2D& contact) override;
  void onTriggerStay(const pc::Contact2D& contact) override;
  void onTriggerExit(const pc::Contact2D& contact) override;

 protected:
  // Whether touching this collider is the tool's work (a flea, the fur, ...).
  virtual bool CountsAsContact(const pc::Contact2D& contact) const = 0;
  // The working effect and sound of one contact.
  virtual void ContactBegan(const pc::Contact2D& /*contact*/) {}
  virtual void ContactEnded(const pc::Contact2D& /*contact*/) {}
  // One slice of contact time, in seconds, for the game's manager.
  virtual void RegisterSlice(float seconds) = 0;
  // Set-up of the member's own references before the first frame.
  virtual void FindReferences() {}
  // Hooks around the "Remove" trigger, for members that say more when they leave.
  virtual void OnRemoveRequested() {}
  virtual void OnRemoveTakesEffect() {}

  double now() const;
  pc::Animator* ownAnimator() const;
};

// Registers the family's fields and operations on a member's own type name, so scene
// descriptions bind them on "FleaPowder", "Dryer" and "Brush" alike.
template <class T>
void DescribeContactTimer(pc::TypeBuilder<T>& t) {
  t.template base<ContactTimerTool>()
      .field("timeToRegister", static_cast<float T::*>(&T::timeToRegister))
      .op("ShowOnScene", static_cast<void (T::*)()>(&T::ShowOnScene))
      .op("RemoveFromScene", static_cast<void (T::*)()>(&T::RemoveFromScene))
      .op("EnableAnimator", static_cast<void (T::*)()>(&T::EnableAnimator))
      .op("DisableAnimator", static_cast<void (T::*)()>(&T::DisableAnimator));
}

}  // namespace game
