/*
 * Turns contact with the pet's hair into air and fur effects, a hair animation, a looping of
 * reports to the manager and the dryer's sound. ContactBegan switches the effects on and
 * ContactEnded switches them off, both through the same two helpers so that start and stop reach
 * the same particle systems. RegisterSlice passes on the contact time in between. The blowing
 * state of the dryer itself is separate: it changes only through the two registered animation
 * operations.
 */
#include "minigames/bath/Dryer.h"

#include <string>

#include "minigames/bath/MiniGame3Manager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

bool Dryer::CountsAsContact(const pc::Contact2D& contact) const { return contact.tag == "PetHair"; }

void Dryer::ContactBegan(const pc::Contact2D& contact) {
  const pc::Guard need(*this);
  pc::SceneObject* pet = need.childAt(need.child(canvas.get(), "CharacterHolder"), 0);
  if (auto* animator = need.component<pc::Animator>(pet)) {
    // Reset first, so that each new contact plays the hair animation from the animator's default
    // state and not from wherever the last one left it.
    animator->resetToDefault();
    animator->play("HairBangAnimation");
  }
  SetTouchedFurEffect(contact, true);
  SetAirEffect(true);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySound("HairDryer");
    pc::Log::info("Dryer: blowing on " + contact.name);
  }
}

void Dryer::ContactEnded(const pc::Contact2D& contact) {
  SetTouchedFurEffect(contact, false);
  SetAirEffect(false);
  // Unlike the brush, the dryer cuts its sound as soon as the contact ends.
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound("HairDryer");
}

void Dryer::RegisterSlice(float seconds) {
  if (MiniGame3Manager* manager = MiniGame3Manager::Instance()) manager->RegisterDryTime(seconds);
  pc::Log::info("Dryer: " + std::to_string(seconds) + " s of drying");
}

void Dryer::OnRemoveRequested() { pc::Log::info("Dryer: removal requested"); }
void Dryer::OnRemoveTakesEffect() { pc::Log::info("Dryer: removed"); }

// Works on the fur named by the contact, not on a stored one, so the end of a contact stops the
// effect on the same object that its start played.
void Dryer::SetTouchedFurEffect(const pc::Contact2D& contact, bool playing) {
  pc::SceneObject* fur = contact.object.get();
  pc::SceneObject* first = fur ? fur->child(0) : nullptr;
  auto* ps = first ? first->getComponent<pc::ParticleSystem>() : nullptr;
  if (!ps) return;  // the fur's object may be gone already when the contact ends
  if (playing)
    ps->play(true);
  else
    ps->stop(true);
}

void Dryer::SetAirEffect(bool playing) {
  auto* ps = pc::Guard(*this).component<pc::ParticleSystem>(&object(), "ParticleHolder");
  if (!ps) return;
  if (playing)
    ps->play(true);
  else
    ps->stop(true);
}

// Looks the animator up on each call and does nothing if the first child or its Animator is
// missing.
void Dryer::PlayWorkingState(const char* state) {
  pc::SceneObject* first = object().child(0);
  if (auto* animator = first ? first->getComponent<pc::Animator>() : nullptr) animator->play(state);
}

void Dryer::StartAnimationDryer() { PlayWorkingState("DryerBlow"); }
void Dryer::StopAnimationDryer() { PlayWorkingState("DryerIdle"); }

PC_REGISTER_TYPE(Dryer, [](pc::TypeBuilder<Dryer>& t) {
  DescribeContactTimer(t);
  t.op("StartAnimationDryer", &Dryer::StartAnimationDryer).op("StopAnimationDryer", &Dryer::StopAnimationDryer);
});

}  // namespace game
