#include "minigames/bath/MiniGame3Manager.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.firstPetState = "BabyHappyIdle", .progressBar = MiniGameFrameConfig::ProgressBar::FoundAfterFirstPhase};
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
