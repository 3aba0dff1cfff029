#include "minigames/stations/MiniGame4Manager.h"

#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.petHolderPath = "PawHolder",
          .petAilment = "Nails",
          .fillSteps = 30,
          .fillStepSeconds = 0.02f,
          .fillOnEveryCall = false};
}

}  // namespace

MiniGame4Manager::MiniGame4Manager() : StationManagerFrame(frameConfig()) {}

void MiniGame4Manager::LoadCurrentPhase() {
  const int phase = static_cast<int>(currentPhase);
  ShowTrayTool(itemsHolder, activeTool, kToolOfPhase[static_cast<std::size_t>(phase)], phase != 0);
  if (currentPhase == MiniGame4Phases::NailPolish) ShowLookPopUp();
}

void MiniGame4Manager::ApplyLook(int look) {
  std::vector<pc::SceneObject*> nails;
  if (pc::SceneObject* row = canvas ? canvas->find(kPolishNailsPath) : nullptr)
    for (const auto& spot : row->children()) nails.push_back(spot->findChild("PolishedNail"));
  else
    pc::Log::error(object().path() + ": no Canvas/" + kPolishNailsPath + " to colour");
  SetSprites(nails, LookOf(polishLooks, "polishLooks", look));
  pc::SceneObject* holder = itemsHolder.get();
  pc::SceneObject* brush =
      holder
          ? holder->child(static_cast<std::size_t>(kToolOfPhase[static_cast<std::size_t>(MiniGame4Phases::NailPolish)]))
          : nullptr;
  SetSprites({brush ? brush->findChild("AnimationHolder") : nullptr},
             LookOf(polishBrushLooks, "polishBrushLooks", look));
}

// Every pet carries its paw hidden, since the other scenes show the pet without it.
void MiniGame4Manager::PrepareStartUp() {
  pc::SceneObject* p = pet();
  if (pc::SceneObject* paw = p ? p->findChild("Paw") : nullptr)
    paw->setActive(true);
  else
    pc::Log::error(object().path() + ": the pet has no Paw to hold out");
}

void MiniGame4Manager::OnFinale() {
  CloseLookPopUp();
  RemoveItemFromScreen(activeTool);
}

PC_REGISTER_TYPE(MiniGame4Manager, [](pc::TypeBuilder<MiniGame4Manager>& t) {
  MiniGame4Manager::DescribeStation(t);
  t.field("miniGamePetsData", &MiniGame4Manager::miniGamePetsData)
      .field("itemsHolder", &MiniGame4Manager::itemsHolder)
      .field("activeTool", &MiniGame4Manager::activeTool)
      .field("polishLooks", &MiniGame4Manager::polishLooks)
      .field("polishBrushLooks", &MiniGame4Manager::polishBrushLooks);
});
PC_REGISTER_STATICS(MiniGame4Manager);

}  // namespace game
