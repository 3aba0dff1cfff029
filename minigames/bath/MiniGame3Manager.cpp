#include "minigames/bath/MiniGame3Manager.h"

#include "platform/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  MiniGameFrameConfig c;
  c.petHolderPath = "CharacterHolder";
  c.firstPetState = "BabyHappyIdle";
  c.progressBar = MiniGameFrameConfig::ProgressBar::FoundAfterFirstPhase;
  c.fillSteps = 50;
  c.fillStepSeconds = 0.015f;
  c.fillOnEveryCall = true;
  c.nextHolderPath = "Menus/ButtonNextHolder";
  return c;
}

}  // namespace

MiniGame3Manager::MiniGame3Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame3Manager::LoadCurrentPhase() {}

void MiniGame3Manager::FillProgressBarWithAmount(float amount) { startRoutine(FillProgressBar(amount)); }

PC_REGISTER_TYPE(MiniGame3Manager, [](pc::TypeBuilder<MiniGame3Manager>& t) {
  MiniGame3Manager::DescribeFrame(t);
  t.field("miniGamePetsData", &MiniGame3Manager::miniGamePetsData)
      .op("FillProgressBarWithAmount", &MiniGame3Manager::FillProgressBarWithAmount);
});

}  // namespace game
