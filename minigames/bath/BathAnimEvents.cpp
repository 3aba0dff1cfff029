/*
 * Passes events from the bath clips on to the game manager and the sound manager. Both are looked
 * up at each call, and an event is silently dropped when its receiver does not exist.
 */
#include "minigames/bath/BathAnimEvents.h"

#include "minigames/bath/MiniGame3Manager.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

void BathAnimEvents::PetShowered() {
  if (MiniGame3Manager* manager = MiniGame3Manager::Instance()) manager->PetShowered();
}

void BathAnimEvents::PlaySound(std::string name) {
  // The clip supplies the sound's name, so the shower and the plug can share this handler.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

void BathAnimEvents::StopSound(std::string name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(name);
}

PC_REGISTER_TYPE(BathAnimEvents, [](pc::TypeBuilder<BathAnimEvents>& t) {
  t.op("PetShowered", &BathAnimEvents::PetShowered)
      .op("PlaySound", &BathAnimEvents::PlaySound)
      .op("StopSound", &BathAnimEvents::StopSound);
});

}  // namespace game
