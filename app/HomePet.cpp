/*
 * Answers a tap with an animation and a sound that do not depend on each other: without an
 * animator the sound still plays, and without a sound manager the hop still does.
 */
#include "app/HomePet.h"

#include "interaction/PetMood.h"
#include "platform/animation/Animator.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

void HomePet::Cheer() {
  if (pc::Animator* a = pc::Guard(*this).component<pc::Animator>(&object())) a->play(kHappyState);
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
