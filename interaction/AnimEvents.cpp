#include "interaction/AnimEvents.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

void AnimEvents::MosquitoAnimEnd() {
  if (!anim)
    if (auto* own = object().getComponent<pc::Animator>()) anim = own->handle<pc::Animator>();
  if (pc::Animator* a = anim.get())
    a->setInteger("moveAnimNo", world().random().range(1, kFlightAnimations + 1));
  else
    pc::Log::error(object().path() + ": AnimEvents has no Animator for MosquitoAnimEnd");
}

void AnimEvents::AnimSmackEnd() {
  if (pc::SceneObject* parent = object().parent())
    parent->sendMessage("AnimSmackEnd");
  else
    pc::Log::error(object().path() + ": AnimEvents has no parent to tell the smack ended");
}

void AnimEvents::PlaySound(std::string name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

void AnimEvents::StopSound(std::string name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(name);
}

PC_REGISTER_TYPE(AnimEvents, [](pc::TypeBuilder<AnimEvents>& t) {
  t.op("MosquitoAnimEnd", &AnimEvents::MosquitoAnimEnd)
      .op("AnimSmackEnd", &AnimEvents::AnimSmackEnd)
      .op("PlaySound", &AnimEvents::PlaySound)
      .op("StopSound", &AnimEvents::StopSound);
});

}  // namespace game
