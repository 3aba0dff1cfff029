#include "minigames/stations/MiniGame4Manager.h"

#include "platform/core/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.petHolderPath = "PawHolder", .fillSteps = 30, .fillStepSeconds = 0.02f, .fillOnEveryCall = false};
}

}  // namespace

MiniGame4Manager::MiniGame4Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame4Manager::LoadCurrentPhase() {}

PC_REGISTER_TYPE(MiniGame4Manager, [](pc::TypeBuilder<MiniGame4Manager>& t) {
  MiniGame4Manager::DescribeFrame(t);
  t.field("miniGamePetsData", &MiniGame4Manager::miniGamePetsData);
});

}  // namespace game
