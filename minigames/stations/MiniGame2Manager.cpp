#include "minigames/stations/MiniGame2Manager.h"

#include <string>
#include <vector>

#include "interaction/HoldItemOverItem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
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

void MiniGame2Manager::LoadCurrentPhase() {
  switch (currentPhase) {
    case MiniGame2Phases::ToothExtraction:
      // No tool yet: the hint shows where to tap, and the tap (OpenMouth) brings the pliers.
      if (HintGuide* hint = HintGuide::Of(world()))
        hint->Guide("pointerTap", HintGuide::kFirstShowSeconds);
      else
        pc::Log::error(object().path() + ": no HintGuide on Canvas/TutorialHolder for the tap hint");
      break;
    case MiniGame2Phases::FoodExtraction: SwapTools(pliers, pincette); break;
    case MiniGame2Phases::SprayingBadBreath: SwapTools(pincette, sprayBottle); break;
    case MiniGame2Phases::ApthaRemoval:
      SwapTools(sprayBottle, syringe);
      if (pc::SceneObject* places = canvas ? canvas->find(kThroatSprayPlaces) : nullptr)
        places->setActive(false);
      else
        pc::Log::error(object().path() + ": no Canvas/" + kThroatSprayPlaces);
      break;
    case MiniGame2Phases::ToothWash:
      SwapTools(syringe, toothBrush);
      ShowLookPopUp();
      break;
  }
}

void MiniGame2Manager::ApplyLook(int look) {
  pc::SceneObject* brush = toothBrush.get();
  SetSprites({brush ? brush->findChild("AnimationHolder") : nullptr}, LookOf(brushLooks, "brushLooks", look));
  pc::SceneObject* foam = brush ? brush->findChild("ParticleHolder") : nullptr;
  if (auto* particles = foam ? foam->getComponent<pc::ParticleSystem>() : nullptr)
    particles->sprite = LookOf(foamLooks, "foamLooks", look);
  else
    pc::Log::error(object().path() + ": the tooth brush has no ParticleHolder with particles for its foam");
}

void MiniGame2Manager::OpenMouth() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("MouthOpen");
  pc::SceneObject* p = pet();
  pc::SceneObject* face = p ? p->child(0) : nullptr;
  if (auto* animator = face ? face->getComponent<pc::Animator>() : nullptr)
    animator->setTrigger("tOpenMouth");
  else
    pc::Log::error(object().path() + ": the pet has no face Animator to open its mouth");
  pc::SceneObject* holder = canvas ? canvas->find("MainPanel/CharacterHolder") : nullptr;
  if (auto* animator = holder ? holder->getComponent<pc::Animator>() : nullptr)
    animator->play("CharacterZoomAnimation");
  else
    pc::Log::error(object().path() + ": no Animator on Canvas/MainPanel/CharacterHolder to zoom in");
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
  pc::SceneObject* upperHolder = p->find(base + kUpperToothHolder);
  pc::SceneObject* lowerHolder = p->find(base + kLowerToothHolder);
  pc::SceneObject* upper = upperHolder ? upperHolder->child(0) : nullptr;
  pc::SceneObject* lower = lowerHolder ? lowerHolder->child(0) : nullptr;
  if (!upper || !lower) {
    pc::Log::error(p->path() + ": no rotten tooth under " + base + kUpperToothHolder + " or " + kLowerToothHolder);
    return;
  }
  if (hold->targetItems.size() < 2) {
    pc::Log::error(tool->path() + ": the pliers picked fewer than two targets to replace with the rotten teeth");
    return;
  }
  hold->targetItems[0] = upper->handle();
  hold->targetItems[1] = lower->handle();
  std::vector<ObjectRef> indicators;
  for (pc::SceneObject* tooth : {upper, lower}) {
    pc::SceneObject* indicator = tooth->findChild("IndicatorHolder");
    if (!indicator) pc::Log::error(tooth->path() + " has no IndicatorHolder");
    indicators.push_back(indicator ? indicator->handle() : ObjectRef{});
  }
  hold->indicatorImagesObjects = std::move(indicators);
}

void MiniGame2Manager::OnFinale() {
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
