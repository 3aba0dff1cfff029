#pragma once
// The fur brush ("FG/Brush"), a contact-timer tool: while it touches the pet's fur (objects on
// Towel::kTowelInteractLayer) loose fur flies ("ParticleFur" under the pet), the brush strokes,
// and the contact time goes to MiniGame3Manager::RegisterBrushTime in one slice per physics step.
// Leaving the fur stops the fur effect but lets the brushing sound play out.
//
// Scene layout: as ContactTimerTool, plus a first child whose Animator has the states
// "BrushIdleAnimation" (stroking) and "New State" (still).
#include "minigames/framework/ContactTimerTool.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"

namespace game {

class Brush : public ContactTimerTool {
 public:
  pc::Handle<pc::Animator> brushAnimator;
  pc::Handle<pc::ParticleSystem> furPS;

  void PlayBrushAnimation();
  void StopBrushAnimation();

 protected:
  bool CountsAsContact(const pc::Contact2D& contact) const override;
  void FindReferences() override;
  void ContactBegan(const pc::Contact2D& contact) override;
  void ContactEnded(const pc::Contact2D& contact) override;
  void RegisterSlice(float seconds) override;

 private:
  void PlayBrushState(const char* state);
};

}  // namespace game
