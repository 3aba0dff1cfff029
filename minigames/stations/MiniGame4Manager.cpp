/*
 * Runs the nails station from a tray: kToolOfPhase turns the phase into a child of itemsHolder,
 * and ShowTrayTool swaps that child with the one in activeTool. Since activeTool is rewritten at
 * each swap, it is also what the finale sends off. The last phase opens the look pop-up, and
 * ApplyLook colours the nails and the brush together.
 */
#include "minigames/stations/MiniGame4Manager.h"

#include "platform/core/Guard.h"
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
  // Phase 0 has no earlier tool to send off. It shows child 1; phase 1 then sends child 1 off and
  // shows child 0.
  ShowTrayTool(itemsHolder, activeTool, kToolOfPhase[static_cast<std::size_t>(phase)], phase != 0);
  if (currentPhase == MiniGame4Phases::NailPolish) ShowLookPopUp();
}

void MiniGame4Manager::ApplyLook(int look) {
  const pc::Guard need(*this);
  std::vector<pc::SceneObject*> nails;
  if (pc::SceneObject* row = need.child(canvas.get(), kPolishNailsPath))
    for (const auto& spot : row->children()) nails.push_back(need.child(spot.get(), "PolishedNail"));
  SetSprites(nails, LookOf(polishLooks, "polishLooks", look));
  constexpr auto polish = static_cast<std::size_t>(MiniGame4Phases::NailPolish);
  // The brush is found through the table, not activeTool, so a look reaches child 4 even while
  // another tool is on screen.
  pc::SceneObject* brush = need.childAt(itemsHolder.get(), static_cast<std::size_t>(kToolOfPhase[polish]));
  SetSprites({need.child(brush, "AnimationHolder")}, LookOf(polishBrushLooks, "polishBrushLooks", look));
}

// Every pet carries its paw hidden, since the other scenes show the pet without it.
void MiniGame4Manager::PrepareStartUp() {
  if (pc::SceneObject* paw = pc::Guard(*this).child(pet(), "Paw")) paw->setActive(true);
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
