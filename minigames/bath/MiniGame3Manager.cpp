#include "minigames/bath/MiniGame3Manager.h"

#include "interaction/ItemDrag.h"
#include "minigames/bath/BathTubPlug.h"
#include "minigames/bath/Brush.h"
#include "minigames/bath/Dryer.h"
#include "minigames/framework/MiniGame3Tutorial.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.firstPetState = "BabyHappyIdle",
          .petAilment = "Bath",
          .progressBar = MiniGameFrameConfig::ProgressBar::FoundAfterFirstPhase};
}

// Hint states and the seconds before the hand shows again.
constexpr float kFillTubHintWait = 3.8f;
constexpr float kSoapedHintWait = 1.0f;
constexpr float kShowerHintWait = 2.5f;
constexpr float kPlugHintWait = 2.5f;
constexpr float kPhaseDoneHintWait = 1.2f;  // the next phase's hint: within 1.5 s of its start

}  // namespace

MiniGame3Manager::MiniGame3Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame3Manager::LoadCurrentPhase() {
  switch (currentPhase) {
    case MiniGame3Phases::SoapPhase:
      SetShowerClickHandler("ShowerButtonClickedFillTub");
      ActivateShowerButton();
      break;
    case MiniGame3Phases::ShowerPhase:
      EndToolDrag("Soap", kSoapPath);
      ActivateShowerButton();
      SetShowerClickHandler("ShowerButtonClickedStartShowering");
      break;
    case MiniGame3Phases::TowelPhase:
      DisableTubPlug();
      TurnOnWaterDropsOnCharacter();
      SetDraggable(kTowelPath, true);
      break;
    case MiniGame3Phases::DryerPhase:
      EndToolDrag("Towel", kTowelPath);
      if (pc::SceneObject* dryer = CanvasChild(kDryerPath)) {
        dryer->setActive(true);
        if (Dryer* d = pc::Guard(*this).component<Dryer>(dryer)) d->ShowOnScene();
      }
      break;
    case MiniGame3Phases::BrushingPhase:
      EndToolDrag("HairDryer", kDryerPath);
      if (pc::SceneObject* dryer = CanvasChild(kDryerPath))
        if (Dryer* d = dryer->getComponent<Dryer>()) d->RemoveFromScene();
      if (pc::SceneObject* brush = CanvasChild(kBrushPath)) {
        brush->setActive(true);
        if (Brush* b = pc::Guard(*this).component<Brush>(brush)) b->ShowOnScene();
      }
      break;
  }
}

void MiniGame3Manager::FillProgressBarWithAmount(float amount) { startRoutine(FillProgressBar(amount)); }

void MiniGame3Manager::OnFinale() {
  HideHint();  // nothing is left to do: no hand over the finale
  EndToolDrag("Brush", kBrushPath);
  if (pc::SceneObject* brush = CanvasChild(kBrushPath))
    if (Brush* b = brush->getComponent<Brush>()) b->RemoveFromScene();
}

// --- tools ---

void MiniGame3Manager::EndToolDrag(const char* name, const char* homePath) {
  pc::SceneObject* c = canvas.get();
  pc::SceneObject* tool = c ? c->findChild(name) : nullptr;
  if (!tool) tool = CanvasChild(homePath);
  if (!tool) return;
  // A tool that has not had its first frame yet (shown in this very frame) cannot be held, and
  // a drop before then would send it to no home at all.
  if (ItemDrag* drag = pc::Guard(*this).component<ItemDrag>(tool))
    if (drag->startParent) drag->OnEndDrag();
  SetDraggable(homePath, false);
}

void MiniGame3Manager::SetDraggable(const char* path, bool draggable) {
  pc::SceneObject* tool = CanvasChild(path);
  if (!tool) return;
  if (ItemDrag* drag = pc::Guard(*this).component<ItemDrag>(tool)) drag->isDraggable = draggable;
}

// --- shower ---

void MiniGame3Manager::SetShowerClickHandler(const std::string& operation) {
  pc::Button* button = pc::Guard(*this).component<pc::Button>(CanvasChild(kShowerPath));
  if (!button) return;
  button->onClick.mutableEntries().clear();
  button->onClick.add({object().handle(), std::string(typeInfo().name()), operation, {}});
}

void MiniGame3Manager::SetShowerInteractable(bool interactable) {
  pc::SceneObject* shower = CanvasChild(kShowerPath);
  if (pc::Button* button = shower ? shower->getComponent<pc::Button>() : nullptr) button->interactable = interactable;
}

void MiniGame3Manager::ActivateShowerButton() { SetShowerInteractable(true); }
void MiniGame3Manager::DeactivateShowerButton() { SetShowerInteractable(false); }

void MiniGame3Manager::ShowerButtonClickedFillTub() {
  DeactivateShowerButton();
  if (pc::SceneObject* shower = CanvasChild(kShowerPath))
    if (auto* animator = shower->getComponent<pc::Animator>()) animator->play("FillWater");
  if (pc::SceneObject* water = CanvasChild(kWaterPath)) water->setActive(true);
  SetDraggable(kSoapPath, true);
  Hint("Tut2MG3", kFillTubHintWait);
}

void MiniGame3Manager::BubbleCreated() {
  HideHint();
  ++bubblesDone;
  if (bubblesDone >= bubblesToSoap) {
    SoapingFinished();
    pc::Log::info("MiniGame3Manager: soaping finished with " + std::to_string(bubblesDone) + " bubbles");
  }
}

void MiniGame3Manager::SoapingFinished() {
  if (currentPhase != MiniGame3Phases::SoapPhase) return;
  Hint("Tut3MG3", kSoapedHintWait);
  NextPhase();
}

void MiniGame3Manager::ShowerButtonClickedStartShowering() {
  DeactivateShowerButton();
  if (pc::SceneObject* shower = CanvasChild(kShowerPath))
    if (auto* animator = shower->getComponent<pc::Animator>()) animator->play("WashBabyStart");
  Hint("Tut3MG3", kShowerHintWait);
}

void MiniGame3Manager::RemoveBubbles() {
  pc::SceneObject* areas = pc::Guard(*this).child(pet(), "ColliderSoap");
  if (!areas) return;
  for (const auto& area : areas->children())
    if (auto* animator = area->getComponent<pc::Animator>()) animator->setTrigger("tHide");
  SetPetWet(true);  // the shower has reached the fur
  if (PetMood* mood = Mood()) mood->Touched();
}

void MiniGame3Manager::ShowerButtonClickedStopShowering() {
  if (pc::SceneObject* shower = CanvasChild(kShowerPath))
    if (auto* animator = shower->getComponent<pc::Animator>()) animator->play("WashBabyEnd");
  DeactivateShowerButton();
  EnableTubPlug();
}

void MiniGame3Manager::EnableTubPlug() {
  if (pc::SceneObject* plug = CanvasChild(kPlugPath))
    if (BathTubPlug* p = plug->getComponent<BathTubPlug>()) p->enabled = true;
  Hint("Tut3,5MG3", kPlugHintWait);
}

void MiniGame3Manager::DisableTubPlug() {
  if (pc::SceneObject* plug = CanvasChild(kPlugPath))
    if (BathTubPlug* p = plug->getComponent<BathTubPlug>()) p->enabled = false;
}

void MiniGame3Manager::ShoweringFinished() {
  if (currentPhase != MiniGame3Phases::ShowerPhase) return;
  NextPhase();
  Hint("Tut4MG3", kPhaseDoneHintWait);
}

// --- towel ---

void MiniGame3Manager::TurnOnWaterDropsOnCharacter() {
  for (const char* name : kDropEmitters)
    if (pc::SceneObject* emitter = CanvasChild(std::string(config().petHolderPath) + "/" + name))
      emitter->setActive(true);
}

void MiniGame3Manager::TurnOffWaterDropsOnCharacter() {
  for (const char* name : kDropEmitters)
    if (pc::SceneObject* emitter = CanvasChild(std::string(config().petHolderPath) + "/" + name))
      if (auto* ps = emitter->getComponent<pc::ParticleSystem>()) ps->stop(true);
}

void MiniGame3Manager::TowelUsed() {
  HideHint();
  ++timesTowelUsed;
  const int k = timesToUseTowel / 5;
  if (k >= 1 && timesTowelUsed % k == 0) {
    for (const char* name : kDropEmitters) {
      pc::SceneObject* emitter = CanvasChild(std::string(config().petHolderPath) + "/" + name);
      if (auto* ps = emitter ? emitter->getComponent<pc::ParticleSystem>() : nullptr) {
        const pc::Vec2 range = ps->emissionRange();
        ps->setEmissionRange(range.x - 1, range.y - 1);
      }
    }
  }
  if (timesTowelUsed >= timesToUseTowel) TowelFinished();
}

void MiniGame3Manager::TowelFinished() {
  TurnOffWaterDropsOnCharacter();
  Hint("Tut5MG3", kPhaseDoneHintWait);
  if (currentPhase == MiniGame3Phases::TowelPhase) NextPhase();
}

// --- dryer and brush ---

void MiniGame3Manager::RegisterDryTime(float time) {
  HideHint();
  timeFurDried += time;
  pc::Log::info("MiniGame3Manager: fur dried " + std::to_string(timeFurDried) + " s");
  if (timeFurDried >= timeToDryFur) DryingFinished();
}

void MiniGame3Manager::DryingFinished() {
  if (currentPhase == MiniGame3Phases::DryerPhase) {
    SetPetWet(false);
    NextPhase();
  }
  Hint("Tut6MG3", kPhaseDoneHintWait);
}

void MiniGame3Manager::RegisterBrushTime(float time) {
  HideHint();
  timeFurBrushed += time;
  if (timeFurBrushed >= timeToBrushFur) BrushingFinished();
}

void MiniGame3Manager::BrushingFinished() {
  if (currentPhase != MiniGame3Phases::BrushingPhase || miniGameFinished) return;
  NextPhase();
  miniGameFinished = true;
}

// --- pet and hint ---

void MiniGame3Manager::SetPetWet(bool wet) {
  if (pc::SceneObject* look = pet() ? pet()->findChild("WetFur") : nullptr) look->setActive(wet);
}

void MiniGame3Manager::Hint(const char* state, float seconds) {
  if (MiniGame3Tutorial* hint = MiniGame3Tutorial::Instance())
    hint->startRoutine(hint->NextAnimationCoroutine(seconds, state));
}

void MiniGame3Manager::HideHint() {
  if (MiniGame3Tutorial* hint = MiniGame3Tutorial::Instance()) hint->TaskFinished();
}

PC_REGISTER_TYPE(MiniGame3Manager, [](pc::TypeBuilder<MiniGame3Manager>& t) {
  using M = MiniGame3Manager;
  M::DescribeFrame(t);
  t.field("miniGamePetsData", &M::miniGamePetsData)
      .field("bubblesToSoap", &M::bubblesToSoap)
      .field("timesToUseTowel", &M::timesToUseTowel)
      .field("timeToDryFur", &M::timeToDryFur)
      .field("timeToBrushFur", &M::timeToBrushFur)
      .op("FillProgressBarWithAmount", &M::FillProgressBarWithAmount)
      .op("ShowerButtonClickedFillTub", &M::ShowerButtonClickedFillTub)
      .op("BubbleCreated", &M::BubbleCreated)
      .op("SoapingFinished", &M::SoapingFinished)
      .op("ShowerButtonClickedStartShowering", &M::ShowerButtonClickedStartShowering)
      .op("RemoveBubbles", &M::RemoveBubbles)
      .op("ShowerButtonClickedStopShowering", &M::ShowerButtonClickedStopShowering)
      .op("ActivateShowerButton", &M::ActivateShowerButton)
      .op("DeactivateShowerButton", &M::DeactivateShowerButton)
      .op("EnableTubPlug", &M::EnableTubPlug)
      .op("DisableTubPlug", &M::DisableTubPlug)
      .op("ShoweringFinished", &M::ShoweringFinished)
      .op("TurnOnWaterDropsOnCharacter", &M::TurnOnWaterDropsOnCharacter)
      .op("TurnOffWaterDropsOnCharacter", &M::TurnOffWaterDropsOnCharacter)
      .op("TowelUsed", &M::TowelUsed)
      .op("TowelFinished", &M::TowelFinished)
      .op("RegisterDryTime", &M::RegisterDryTime)
      .op("DryingFinished", &M::DryingFinished)
      .op("RegisterBrushTime", &M::RegisterBrushTime)
      .op("BrushingFinished", &M::BrushingFinished);
});
PC_REGISTER_STATICS(MiniGame3Manager);

}  // namespace game
