#pragma once
// The hair dryer ("FG/HairDryer"), a contact-timer tool: while it touches the pet's fur (colliders
// tagged "PetHair") it blows (its child "ParticleHolder" and the touched fur's first-child
// effect), the pet's hair bangs about, and the contact time goes to
// MiniGame3Manager::RegisterDryTime in one slice per physics step.
//
// Scene layout: as ContactTimerTool, plus a child "ParticleHolder" with the air effect and a
// first child whose Animator has the states "DryerIdle" and "DryerBlow" (the working effect).
#include "minigames/framework/ContactTimerTool.h"

namespace game {

class Dryer : public ContactTimerTool {
 public:
  void StartAnimationDryer();
  void StopAnimationDryer();

 protected:
  bool CountsAsContact(const pc::Contact2D& contact) const override;
  void ContactBegan(const pc::Contact2D& contact) override;
  void ContactEnded(const pc::Contact2D& contact) override;
  void RegisterSlice(float seconds) override;
  void OnRemoveRequested() override;
  void OnRemoveTakesEffect() override;

 private:
  void PlayWorkingState(const char* state);
  void SetTouchedFurEffect(const pc::Contact2D& contact, bool playing);
  void SetAirEffect(bool playing);
};

}  // namespace game
