/*
 * Gives the contact timer the powder's own answers: which colliders count, what starts and stops
 * with a contact, and where the measured time goes. Dust and sound run together from ContactBegan
 * to ContactEnded, while RegisterSlice passes the seconds on to the manager.
 */
#include "minigames/first_aid/FleaPowder.h"

#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

void FleaPowder::FindReferences() {
  const pc::Guard need(*this);
  if (auto* dust = need.component<pc::ParticleSystem>(need.childAt(&object(), 0), "psDust"))
    dust_ = dust->handle<pc::ParticleSystem>();
}

bool FleaPowder::CountsAsContact(const pc::Contact2D& contact) const { return contact.tag == kFleaTag; }

void FleaPowder::ContactBegan(const pc::Contact2D&) {
  StartPowderingAnimation();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("PowderSound");
}

void FleaPowder::ContactEnded(const pc::Contact2D&) {
  StopPowderingAnimation();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound("PowderSound");
}

void FleaPowder::RegisterSlice(float seconds) {
  if (MiniGame1Manager* manager = MiniGame1Manager::Instance()) manager->RegisterDustTime(seconds);
}

void FleaPowder::StartPowderingAnimation() {
  if (pc::ParticleSystem* dust = dust_.get()) dust->play(true);
}

void FleaPowder::StopPowderingAnimation() {
  if (pc::ParticleSystem* dust = dust_.get()) dust->stop(true);
}

PC_REGISTER_TYPE(FleaPowder, [](pc::TypeBuilder<FleaPowder>& t) {
  DescribeContactTimer(t);
  // These two move only the dust; the sound belongs to the contact callbacks, so calling them by
  // name stays silent. With dust_ unset they do nothing.
  t.op("StartPowderingAnimation", &FleaPowder::StartPowderingAnimation)
      .op("StopPowderingAnimation", &FleaPowder::StopPowderingAnimation);
});

}  // namespace game
