#include "minigames/feeding/MiniGame5Manager.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.firstPetState = "BabyWaitEatAnimation",
          .progressBar = MiniGameFrameConfig::ProgressBar::Found,
          .startUpWait = 2.0f};
}

}  // namespace

MiniGame5Manager::MiniGame5Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame5Manager::LoadCurrentPhase() {}

void MiniGame5Manager::FillProgressBarWithAmount(float amount) { startRoutine(FillProgressBar(amount)); }

void MiniGame5Manager::LoadCurrentPhaseWithDelay(float delay) { startRoutine(LoadCurrentPhaseDelay(delay)); }

float MiniGame5Manager::PhaseLoadDelay(MiniGame5Phases next) const {
  switch (next) {
    case MiniGame5Phases::OatMealPhase:
    case MiniGame5Phases::SpoonMixPhase:
    case MiniGame5Phases::SpoonFeedPhase:
      return 1.2f;
    default:
      return 0;
  }
}

PC_REGISTER_TYPE(MiniGame5Manager, [](pc::TypeBuilder<MiniGame5Manager>& t) {
  MiniGame5Manager::DescribeFrame(t);
  t.field("miniGamePetsData", &MiniGame5Manager::miniGamePetsData)
      .op("FillProgressBarWithAmount", &MiniGame5Manager::FillProgressBarWithAmount)
      .op("LoadCurrentPhaseWithDelay", &MiniGame5Manager::LoadCurrentPhaseWithDelay);
});

}  // namespace game
