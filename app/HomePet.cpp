/*
 * Plays a state and a sound independently of each other: a missing Animator is logged and the
 * sound still plays, while a missing SoundManager is passed over silently.
 */
#include "app/HomePet.h"

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

void HomePet::Cheer() {
  if (pc::Animator* a = object().getComponent<pc::Animator>())
    a->play(kHappyState);
  else
    pc::Log::error("HomePet on '" + object().path() + "': no state machine to hop with");
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(kHappySound);
}

PC_REGISTER_TYPE(HomePet, [](pc::TypeBuilder<HomePet>& t) { t.op("Cheer", &HomePet::Cheer); });

}  // namespace game
