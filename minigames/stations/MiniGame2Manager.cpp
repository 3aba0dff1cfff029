#include "minigames/stations/MiniGame2Manager.h"

#include "platform/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  MiniGameFrameConfig c;
  c.petHolderPath = "MainPanel/CharacterHolder";
  c.progressBar = MiniGameFrameConfig::ProgressBar::FromScene;
  c.fillSteps = 30;
  c.fillStepSeconds = 0.02f;
  c.fillOnEveryCall = false;
  c.nextHolderPath = "MainPanel/ButtonNextHolder";
  return c;
}

}  // namespace

MiniGame2Manager::MiniGame2Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame2Manager::LoadCurrentPhase() {}

PC_REGISTER_TYPE(MiniGame2Manager, [](pc::TypeBuilder<MiniGame2Manager>& t) {
  MiniGame2Manager::DescribeFrame(t);
  t.field("miniGamePetsData", &MiniGame2Manager::miniGamePetsData);
});

}  // namespace game
