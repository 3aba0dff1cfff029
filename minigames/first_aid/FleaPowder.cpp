/*
 * Turns contact with fleas into dust, sound and reported time. The base class's hooks drive it:
 * CountsAsContact filters by tag, ContactBegan and ContactEnded start and stop the effect and the
 * sound as a pair, and RegisterSlice passes contact time on to the first-aid manager. Without the
 * dust effect that FindReferences looks up, the sound and the timing still work.
 */
#include "minigames/first_aid/FleaPowder.h"

#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

void FleaPowder::FindReferences() {
  pc::SceneObject* holder = object().child(0);
  pc::SceneObject* dust = holder ? holder->findChild("psDust") : nullptr;
  // The handle is resolved again at each use, so play and stop do nothing once the effect is gone.
  if (dust) dust_ = dust->component<pc::ParticleSystem>();
  if (!dust_) pc::Log::error(object().path() + ": FleaPowder needs a dust effect at its first child's \"psDust\"");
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
  t.op("StartPowderingAnimation", &FleaPowder::StartPowderingAnimation)
      .op("StopPowderingAnimation", &FleaPowder::StopPowderingAnimation);
});

}  // namespace game
