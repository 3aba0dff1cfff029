#include "minigames/stations/MiniGame6Manager.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.petHolderPath = "MainPanel/CharacterHolder",
          .firstPetState = "BabyHappyIdle",
          .fillSteps = 30,
          .fillStepSeconds = 0.02f,
          .fillOnEveryCall = false};
}

void playOn(const pc::Handle<pc::SceneObject>& character, const char* state) {
  pc::SceneObject* c = character.get();
  pc::Animator* animator = c ? c->getComponent<pc::Animator>() : nullptr;
  if (animator) animator->play(state);
  else pc::Log::error(std::string("MiniGame6Manager: no character Animator to play ") + state);
}

}  // namespace

MiniGame6Manager::MiniGame6Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame6Manager::LoadCurrentPhase() {}

void MiniGame6Manager::PlayCharacterIdleAnimation() { playOn(character, "BabyHappyIdle"); }
void MiniGame6Manager::PlayCharacterEatAnimation() { playOn(character, "BabyEatAnimation"); }
void MiniGame6Manager::PlayCharacterWaitForFoodAnimation() { playOn(character, "BabyWaitEatAnimation"); }

void MiniGame6Manager::PrepareStartUp() {
  if (pc::SceneObject* p = pet()) character = p->handle();
}

void MiniGame6Manager::OnNextPhase() {
  pc::Log::info("MiniGame6Manager NextPhase in phase " + std::to_string(static_cast<int>(currentPhase)));
}

void MiniGame6Manager::OnPhaseLeft(MiniGame6Phases left) {
  if (left == MiniGame6Phases::TemperatureMeasuring) PlayCharacterIdleAnimation();
}

void MiniGame6Manager::OnFinale() { PlayCharacterEatAnimation(); }

PC_REGISTER_TYPE(MiniGame6Manager, [](pc::TypeBuilder<MiniGame6Manager>& t) {
  MiniGame6Manager::DescribeFrame(t);
  t.field("miniGamePetsData", &MiniGame6Manager::miniGamePetsData)
      .field("character", &MiniGame6Manager::character)
      .op("PlayCharacterIdleAnimation", &MiniGame6Manager::PlayCharacterIdleAnimation)
      .op("PlayCharacterEatAnimation", &MiniGame6Manager::PlayCharacterEatAnimation)
      .op("PlayCharacterWaitForFoodAnimation", &MiniGame6Manager::PlayCharacterWaitForFoodAnimation);
});

}  // namespace game
