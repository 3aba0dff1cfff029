/*
 * Runs the dentist station by naming, for each phase, the tool that leaves and the tool that
 * comes, while the frame does the moving. At start-up the pliers are aimed at this pet's own
 * teeth; the first phase then waits for OpenMouth, and each later phase swaps tools as it loads.
 * The look picked during brushing is kept in chosenLook: ApplyLook puts it on the brush and its
 * foam, and OnFinale reads it again for the pet.
 */
#include "minigames/stations/MiniGame2Manager.h"

#include <string>
#include <vector>

#include "interaction/HoldItemOverItem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.petHolderPath = "MainPanel/CharacterHolder",
          .petAilment = "Dentist",
          .fillSteps = 30,
          .fillStepSeconds = 0.02f,
          .fillOnEveryCall = false,
          .nextHolderPath = "MainPanel/ButtonNextHolder"};
}

}  // namespace

MiniGame2Manager::MiniGame2Manager() : StationManagerFrame(frameConfig()) {}

// Each case after the first sends off the tool of the phase before it, so reordering the phases
// means changing the neighbouring swaps too. FoodExtraction, for example, sends off the pliers
// that OpenMouth brought during ToothExtraction.
void MiniGame2Manager::LoadCurrentPhase() {
  switch (currentPhase) {
    case MiniGame2Phases::ToothExtraction:
      // No tool yet: the hint shows where to tap, and the tap (OpenMouth) brings the pliers.
      if (HintGuide* hint = HintGuide::Of(world()))
        hint->Guide("pointerTap", HintGuide::kFirstShowSeconds);
      else
        pc::Guard(*this).missingComponent<HintGuide>(nullptr);
      break;
    case MiniGame2Phases::FoodExtraction: SwapTools(pliers, pincette); break;
    case MiniGame2Phases::SprayingBadBreath: SwapTools(pincette, sprayBottle); break;
    case MiniGame2Phases::ApthaRemoval:
      SwapTools(sprayBottle, syringe);
      if (pc::SceneObject* places = pc::Guard(*this).child(canvas.get(), kThroatSprayPlaces)) places->setActive(false);
      break;
    case MiniGame2Phases::ToothWash:
      SwapTools(syringe, toothBrush);
      ShowLookPopUp();
      break;
  }
}

void MiniGame2Manager::ApplyLook(int look) {
  const pc::Guard need(*this);
  pc::SceneObject* brush = toothBrush.get();
  // A missing brush is logged but does not end the method: the lookups below are handed the null,
  // so they depend on Guard accepting a null parent.
  if (!brush) need.missing(&object(), "an object on toothBrush");
  SetSprites({need.child(brush, "AnimationHolder")}, LookOf(brushLooks, "brushLooks", look));
  if (auto* foam = need.component<pc::ParticleSystem>(brush, "ParticleHolder"))
    foam->sprite = LookOf(foamLooks, "foamLooks", look);
}

void MiniGame2Manager::OpenMouth() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("MouthOpen");
  pc::SceneObject* p = pet();
  pc::SceneObject* face = p ? p->child(0) : nullptr;
  if (auto* animator = face ? face->getComponent<pc::Animator>() : nullptr)
    animator->setTrigger("tOpenMouth");
  else
    pc::Guard(*this).missing(p, "a face (first child) with a state machine");
  if (auto* animator = pc::Guard(*this).component<pc::Animator>(canvas.get(), "MainPanel/CharacterHolder"))
    animator->play("CharacterZoomAnimation");
  // ShowItemOnScreenCoroutine turns the hint to the pliers as soon as it is called, before the
  // routine's own wait, so the tap hint gives way at once. The phase stays ToothExtraction.
  startRoutine(ShowItemOnScreenCoroutine(pliers));
}

void MiniGame2Manager::AfterFirstPhaseLoaded() { WirePliersToRottenTeeth(); }

// The pliers' targets are chosen from the scene when they are created, before any pet exists;
// this pet's own teeth replace the first two.
void MiniGame2Manager::WirePliersToRottenTeeth() {
  pc::SceneObject* p = pet();
  pc::SceneObject* tool = pliers.get();
  auto* hold = tool ? tool->getComponent<HoldItemOverItem>() : nullptr;
  if (!p || !hold) {
    pc::Log::error(object().path() + ": no pet or no pliers' HoldItemOverItem to wire to the rotten teeth");
    return;
  }
  const std::string base = kTeethPath;
  const pc::Guard need(*this);
  pc::SceneObject* upper = need.childAt(need.child(p, base + kUpperToothHolder), 0);
  pc::SceneObject* lower = need.childAt(need.child(p, base + kLowerToothHolder), 0);
  // Both teeth must be found before anything is written, so the pliers never end up with one
  // replaced target and one old one.
  if (!upper || !lower) return;
  // The writes below use indexes 0 and 1; with a single target, index 1 would lie past the end.
  // Targets from index 2 on keep what the scene gave them.
  if (hold->targetItems.size() < 2) {
    pc::Log::error(tool->path() + ": the pliers picked fewer than two targets to replace with the rotten teeth");
    return;
  }
  hold->targetItems[0] = upper->handle();
  hold->targetItems[1] = lower->handle();
  std::vector<ObjectRef> indicators;
  for (pc::SceneObject* tooth : {upper, lower}) {
    pc::SceneObject* indicator = pc::Guard(*this).child(tooth, "IndicatorHolder");
    // A missing indicator still takes its place as an empty handle, so entry 0 stays the upper
    // tooth's and entry 1 the lower's, matching targetItems.
    indicators.push_back(indicator ? indicator->handle() : ObjectRef{});
  }
  hold->indicatorImagesObjects = std::move(indicators);
}

void MiniGame2Manager::OnFinale() {
  // Does nothing if a choice or the brush's press has closed the pop-up already. If no look was
  // ever picked, chosenLook is still 0 and the pet gets brushLooks[0].
  CloseLookPopUp();
  RemoveItemFromScreen(toothBrush);
  // The pet keeps the brush that cleaned its teeth.
  ShowOnPet(kPetBrushPath, LookOf(brushLooks, "brushLooks", chosenLook));
}

PC_REGISTER_TYPE(MiniGame2Manager, [](pc::TypeBuilder<MiniGame2Manager>& t) {
  MiniGame2Manager::DescribeStation(t);
  t.field("miniGamePetsData", &MiniGame2Manager::miniGamePetsData)
      .field("pincette", &MiniGame2Manager::pincette)
      .field("syringe", &MiniGame2Manager::syringe)
      .field("pliers", &MiniGame2Manager::pliers)
      .field("toothBrush", &MiniGame2Manager::toothBrush)
      .field("sprayBottle", &MiniGame2Manager::sprayBottle)
      .field("brushLooks", &MiniGame2Manager::brushLooks)
      .field("foamLooks", &MiniGame2Manager::foamLooks)
      .op("OpenMouth", &MiniGame2Manager::OpenMouth);
});
PC_REGISTER_STATICS(MiniGame2Manager);

}  // namespace game
