#pragma once
// The flea powder of the first-aid game, on "FG/FleaPowder": while the child drags it over the
// fleas (colliders tagged "BugsCollider") it dusts and reports the contact time to
// MiniGame1Manager::RegisterDustTime, which sends the fleas away once enough time was spent.
// The timing is the contact-timer family's; this tool adds the fleas, the dust and its sound.
//
// Layout: its first child has a child "psDust", the dust effect. It is dragged by an ItemDrag
// beside it.
#include "minigames/framework/ContactTimerTool.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Handle.h"

namespace game {

class FleaPowder : public ContactTimerTool {
 public:
  static constexpr const char* kFleaTag = "BugsCollider";

  void StartPowderingAnimation();
  void StopPowderingAnimation();

 protected:
  bool CountsAsContact(const pc::Contact2D& contact) const override;
  void ContactBegan(const pc::Contact2D& contact) override;
  void ContactEnded(const pc::Contact2D& contact) override;
  void RegisterSlice(float seconds) override;
  void FindReferences() override;

 private:
  pc::Handle<pc::ParticleSystem> dust_;
};

}  // namespace game
