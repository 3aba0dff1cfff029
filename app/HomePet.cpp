#include "app/HomePet.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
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
  const std::string path = "Voice/" + voice + "Happy";
  pc::SceneObject* source = object().find(path);
  pc::AudioSource* audio = source ? source->getComponent<pc::AudioSource>() : nullptr;
  if (!audio) {
    pc::Log::error("HomePet on '" + object().path() + "': no voice source " + path);
    return;
  }
  sound->Play_Sound(audio);  // only with the sound on
}

PC_REGISTER_TYPE(HomePet,
                 [](pc::TypeBuilder<HomePet>& t) { t.field("voice", &HomePet::voice).op("Cheer", &HomePet::Cheer); });

}  // namespace game
