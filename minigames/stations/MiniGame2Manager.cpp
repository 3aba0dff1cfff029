#include "minigames/stations/MiniGame2Manager.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.petHolderPath = "MainPanel/CharacterHolder",
          .fillSteps = 30,
          .fillStepSeconds = 0.02f,
          .fillOnEveryCall = false,
          .nextHolderPath = "MainPanel/ButtonNextHolder"};
}

}  // namespace

MiniGame2Manager::MiniGame2Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame2Manager::LoadCurrentPhase() {}

PC_REGISTER_TYPE(MiniGame2Manager, [](pc::TypeBuilder<MiniGame2Manager>& t) {
  MiniGame2Manager::DescribeFrame(t);
  t.field("miniGamePetsData", &MiniGame2Manager::miniGamePetsData);
});

}  // namespace game
