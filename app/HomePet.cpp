#include "app/HomePet.h"

#include "interaction/PetMood.h"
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
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (voice.empty()) {
    sound->PlaySound(kHappySound);
    return;
  }
  PlayPetVoice(object(), voice + "Happy", "HomePet");
}

PC_REGISTER_TYPE(HomePet,
                 [](pc::TypeBuilder<HomePet>& t) { t.field("voice", &HomePet::voice).op("Cheer", &HomePet::Cheer); });

}  // namespace game
