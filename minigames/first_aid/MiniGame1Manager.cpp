#include "minigames/first_aid/MiniGame1Manager.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.firstPetState = "BabyHappyIdle",
          .progressBar = MiniGameFrameConfig::ProgressBar::FoundAndEmptied,
          .immediateInterstitial = true};
}

}  // namespace

MiniGame1Manager::MiniGame1Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame1Manager::LoadCurrentPhase() {}

void MiniGame1Manager::FillProgressBarWithAmount(float amount) { startRoutine(FillProgressBar(amount)); }

MiniGame1Phases MiniGame1Manager::PhaseAfter(MiniGame1Phases phase) const {
  return phase == MiniGame1Phases::SoresPhase ? MiniGame1Phases::BandagePhase : static_cast<MiniGame1Phases>(static_cast<int>(phase) + 1);
}

PC_REGISTER_TYPE(MiniGame1Manager, [](pc::TypeBuilder<MiniGame1Manager>& t) {
  MiniGame1Manager::DescribeFrame(t);
  t.field("miniGameData", &MiniGame1Manager::miniGameData)
      .op("FillProgressBarWithAmount", &MiniGame1Manager::FillProgressBarWithAmount);
});

}  // namespace game
