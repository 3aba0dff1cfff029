/*
 * Runs the bath as a chain of phases, each set up by LoadCurrentPhase. Bubbles, towel strokes,
 * drying time and brushing time add to running totals, and when a total reaches its target the
 * matching finishing method calls NextPhase. The shower phase has no total: pulling the plug ends
 * it through ShoweringFinished. The finishing methods test currentPhase before they advance,
 * because a tool still in contact may go on reporting. The chosen foam and towel are kept here
 * from the choice until the finale.
 */
#include "minigames/bath/MiniGame3Manager.h"

#include <vector>

#include "interaction/ItemDrag.h"
#include "interaction/LookOffer.h"
#include "minigames/bath/BathTubPlug.h"
#include "minigames/bath/Brush.h"
#include "minigames/bath/Dryer.h"
#include "minigames/bath/Soap.h"
#include "minigames/bath/Towel.h"
#include "minigames/framework/MiniGame3Tutorial.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

// Fields not named here keep the defaults of MiniGameFrameConfig; petHolderPath, used below to
// find the emitters, is one of them.
MiniGameFrameConfig frameConfig() {
  return {.firstPetState = "BabyHappyIdle",
          .petAilment = "Bath",
          .progressBar = MiniGameFrameConfig::ProgressBar::FoundAfterFirstPhase};
}

// Hint states and the seconds before the hand shows again.
constexpr float kFillTubHintWait = 3.8f;
// This wait and kShowerHintWait both lead to "Tut3MG3": 1 s after the soaping is done, and 2.5 s
// after the click that starts the shower.
constexpr float kSoapedHintWait = 1.0f;
constexpr float kShowerHintWait = 2.5f;
constexpr float kPlugHintWait = 2.5f;
constexpr float kPhaseDoneHintWait = 1.2f;  // the next phase's hint: within 1.5 s of its start

}  // namespace

MiniGame3Manager::MiniGame3Manager() : MiniGameManagerFrame(frameConfig()) {}

// Each case first puts away what the phase before it left open (offer, held tool, plug) and then
// sets up its own tools.
void MiniGame3Manager::LoadCurrentPhase() {
  switch (currentPhase) {
    case MiniGame3Phases::SoapPhase:
      // Only the shower can be used at first; the soap becomes draggable when the click has
      // started filling the tub.
      SetShowerClickHandler("ShowerButtonClickedFillTub");
      ActivateShowerButton();
      LookOffer::Open(world(), kSoapOffer);
      break;
    case MiniGame3Phases::ShowerPhase:
      LookOffer::Close(world(), kSoapOffer);
      EndToolDrag("Soap", kSoapPath);
      ActivateShowerButton();
      // The same button served to fill the tub, so its handler must be replaced or the next click
      // would fill it again.
      SetShowerClickHandler("ShowerButtonClickedStartShowering");
      break;
    case MiniGame3Phases::TowelPhase:
      DisableTubPlug();
      TurnOnWaterDropsOnCharacter();
      SetDraggable(kTowelPath, true);
      LookOffer::Open(world(), kTowelOffer);
      break;
    case MiniGame3Phases::DryerPhase:
      LookOffer::Close(world(), kTowelOffer);
      // The towel's drag ends before WrapPetInTowel hides the towel, so it is not switched off in
      // the child's hand.
      EndToolDrag("Towel", kTowelPath);
      WrapPetInTowel();
      if (pc::SceneObject* dryer = CanvasChild(kDryerPath)) {
        dryer->setActive(true);
        if (Dryer* d = pc::Guard(*this).component<Dryer>(dryer)) d->ShowOnScene();
      }
      break;
    case MiniGame3Phases::BrushingPhase:
      // The dryer is dropped before it is asked to leave the scene; the brush is activated before
      // it is asked to show itself.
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
  BlowFinaleBubbles();
  // As with the dryer, the drag ends before the removal starts.
  EndToolDrag("Brush", kBrushPath);
  if (pc::SceneObject* brush = CanvasChild(kBrushPath))
    if (Brush* b = brush->getComponent<Brush>()) b->RemoveFromScene();
}

// --- tools ---

void MiniGame3Manager::EndToolDrag(const char* name, const char* homePath) {
  // A held tool is a direct child of the canvas, so that place is searched before the home path.
  pc::SceneObject* c = canvas.get();
  pc::SceneObject* tool = c ? c->findChild(name) : nullptr;
  if (!tool) tool = CanvasChild(homePath);
  if (!tool) return;
  // A tool that has not had its first frame yet (shown in this very frame) cannot be held, and
  // a drop before then would send it to no home at all.
  if (ItemDrag* drag = pc::Guard(*this).component<ItemDrag>(tool))
    if (drag->startParent) drag->OnEndDrag();
  // Done after the drop, because SetDraggable looks only at the home path and would not find a
  // tool still under the canvas.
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
  // Cleared first, so that one click runs one operation. The new entry names this object, its type
  // and the operation as text, so the name must match an op registered at the end of the file.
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
  // Switched off at once, so that a second tap cannot start the filling again; the shower phase
  // switches the button back on.
  DeactivateShowerButton();
  if (pc::SceneObject* shower = CanvasChild(kShowerPath))
    if (auto* animator = shower->getComponent<pc::Animator>()) animator->play("FillWater");
  if (pc::SceneObject* water = CanvasChild(kWaterPath)) water->setActive(true);
  SetDraggable(kSoapPath, true);
  Hint("Tut2MG3", kFillTubHintWait);
}

void MiniGame3Manager::BubbleCreated() {
  HideHint();
  LookOffer::Close(world(), kSoapOffer);  // soaping has begun: the foam keeps its colour
  ++bubblesDone;
  // With bubblesToSoap at 3, the third bubble ends the soaping; at its default of 0 the first one
  // does. Later bubbles are still counted, but SoapingFinished ignores them once the phase has
  // changed.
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
  // The soap-able areas belong to the pet, so they are looked up on the current pet. Without them
  // the method returns early, and neither the wet look nor the mood changes.
  pc::SceneObject* areas = pc::Guard(*this).child(pet(), "ColliderSoap");
  if (!areas) return;
  for (const auto& area : areas->children())
    if (auto* animator = area->getComponent<pc::Animator>()) animator->setTrigger("tHide");
  SetPetWet(true);  // the shower has reached the fur
  if (PetMood* mood = Mood()) mood->Touched();
}

// Stopping the water does not end the phase. It only enables the plug, whose pull calls
// ShoweringFinished.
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
  // Keeps further drag events of the same pull from skipping the towel phase.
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

// Stops the particle systems but leaves their objects active, whereas turning the drops on only
// activates the objects.
void MiniGame3Manager::TurnOffWaterDropsOnCharacter() {
  for (const char* name : kDropEmitters)
    if (pc::SceneObject* emitter = CanvasChild(std::string(config().petHolderPath) + "/" + name))
      if (auto* ps = emitter->getComponent<pc::ParticleSystem>()) ps->stop(true);
}

void MiniGame3Manager::TowelUsed() {
  // The hint is hidden before the stroke is counted, so the hint that TowelFinished starts is not
  // hidden by the same stroke.
  HideHint();
  LookOffer::Close(world(), kTowelOffer);
  ++timesTowelUsed;
  // Thins the drops in about five steps. With timesToUseTowel at 20, k is 4, and strokes 4, 8, 12,
  // 16 and 20 each take 1 off both ends of every emitter's range. Below five strokes the integer
  // division gives 0, and the test k >= 1 keeps the modulo from dividing by zero.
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
  // Adds up contact time over separate touches: 2 s, a pause and 3 s more make 5 s. Lifting the
  // dryer loses nothing.
  timeFurDried += time;
  pc::Log::info("MiniGame3Manager: fur dried " + std::to_string(timeFurDried) + " s");
  if (timeFurDried >= timeToDryFur) DryingFinished();
}

void MiniGame3Manager::DryingFinished() {
  // The wet look set by RemoveBubbles is taken off here, together with the phase change, so it
  // happens once.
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
  // Slices can go on arriving after the target is reached; the flag makes sure that the last phase
  // is ended only once.
  if (currentPhase != MiniGame3Phases::BrushingPhase || miniGameFinished) return;
  NextPhase();
  miniGameFinished = true;
}

// --- looks ---

bool MiniGame3Manager::ChooseLook(const std::string& choice) {
  // Bubble names are tried before towel names. The copied look holds views into constant tables,
  // so it stays valid for as long as the manager keeps it.
  if (auto b = BathLooks::FindBubbles(choice)) {
    bubbles = *b;
    // The offer closes at the first bubble, so every bubble on the fur is of this colour.
    const pc::Guard need(*this);
    // The soap may be in the child's hand at this moment, so it is looked up in both of its
    // places.
    if (Soap* s = need.component<Soap>(ToolObject("Soap", kSoapPath))) s->bubbleColor = bubbles.color;
    // The soap answers at once with a puff of its new foam.
    if (auto* ps = need.component<pc::ParticleSystem>(CanvasChild(kChoicePuffPath))) {
      ps->startColor = bubbles.color;
      ps->play(false);
    }
    return true;
  }
  if (auto t = BathLooks::FindTowel(choice)) {
    towel = *t;
    ShowTowel();
    return true;
  }
  pc::Guard(*this).missing(&object(), "a look named \"" + choice + "\"");
  return false;
}

// Unlike EndToolDrag, this changes nothing; it may return null when the tool is in neither place.
pc::SceneObject* MiniGame3Manager::ToolObject(const char* name, const char* homePath) const {
  // Dragged tools sit directly under "Canvas".
  pc::SceneObject* c = canvas.get();
  pc::SceneObject* t = c ? c->findChild(name) : nullptr;
  return t ? t : CanvasChild(homePath);
}

// The towel has a hung and an open picture, and both are replaced, so that picking it up or
// letting it go keeps the chosen colour.
void MiniGame3Manager::ShowTowel() {
  pc::SceneObject* t = ToolObject("Towel", kTowelPath);
  Towel* tool = pc::Guard(*this).component<Towel>(t);
  if (!tool) return;
  LookOffer::SetSprite(world(), t->child(0), std::string(towel.hung), t->path());
  tool->towelImage = LookOffer::Picture(world(), std::string(towel.open), t->path());
  // A towel picked up before the choice remembers the old hung picture, and a later release
  // would bring that back. (It cannot be held now: the pointer is on the offer.)
  if (tool->oldTowel) tool->oldTowel = LookOffer::Picture(world(), std::string(towel.hung), t->path());
}

void MiniGame3Manager::WrapPetInTowel() {
  // A pet without the wrap returns here, which leaves the towel visible on its hook.
  pc::SceneObject* wrap = pc::Guard(*this).child(pet(), "AnimationHolder/HipHolder/BodyHolder/TowelWrap");
  if (!wrap) return;
  LookOffer::SetSprite(world(), wrap, std::string(towel.wrapped), wrap->path());
  wrap->setActive(true);
  // The towel has gone onto the pet: it no longer hangs on its hook.
  if (pc::SceneObject* t = ToolObject("Towel", kTowelPath)) t->setActive(false);
}

void MiniGame3Manager::BlowFinaleBubbles() {
  pc::SceneObject* holder = CanvasChild(std::string(config().petHolderPath) + "/" + kFinaleBubbles);
  if (!holder) return;
  holder->setActive(true);
  // The emitters are gathered from the whole holder, and each gets the colour before it starts, so
  // no bubble leaves in another one. Without a choice the colour is the white of kBubbles[0].
  std::vector<pc::ParticleSystem*> emitters;
  holder->getComponentsInChildren<pc::ParticleSystem>(emitters, true);
  for (pc::ParticleSystem* ps : emitters) {
    ps->startColor = bubbles.color;
    ps->play(false);
  }
}

// --- pet and hint ---

void MiniGame3Manager::SetPetWet(bool wet) {
  // A pet without a "WetFur" child is left as it is, with no report.
  if (pc::SceneObject* look = pet() ? pet()->findChild("WetFur") : nullptr) look->setActive(wet);
}

void MiniGame3Manager::Hint(const char* state, float seconds) {
  // The routine is started on the tutorial object and not on the manager, so it belongs to the
  // object whose hand it moves. Without a tutorial in the scene, hints do nothing.
  if (MiniGame3Tutorial* hint = MiniGame3Tutorial::Instance())
    hint->startRoutine(hint->NextAnimationCoroutine(seconds, state));
}

void MiniGame3Manager::HideHint() {
  if (MiniGame3Tutorial* hint = MiniGame3Tutorial::Instance()) hint->TaskFinished();
}

PC_REGISTER_TYPE(MiniGame3Manager, [](pc::TypeBuilder<MiniGame3Manager>& t) {
  using M = MiniGame3Manager;
  // The shared frame adds its own fields first. The names below are what scene callbacks and
  // SetShowerClickHandler refer to, so renaming an op also means changing those texts.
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
      .op("BrushingFinished", &M::BrushingFinished)
      .op("ChooseLook", &M::ChooseLook);
});
PC_REGISTER_STATICS(MiniGame3Manager);

}  // namespace game
