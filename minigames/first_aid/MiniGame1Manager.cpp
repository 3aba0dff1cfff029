/*
 * Drives the first-aid steps from the counts and times that the tools report. LoadCurrentPhase
 * sets the scene up for the current phase; calls such as MosquitoKilled, RegisterDustTime, Rub and
 * BandagePut then add to running totals and lead to NextPhase once a total reaches its target.
 * Work that takes time, such as fades, departures and healing, runs in routines that look their
 * objects up again after a wait, since these may be gone by then. PrepareStartUp has to come
 * before the phases, because it supplies the sores and cuts they work on.
 */
#include "minigames/first_aid/MiniGame1Manager.h"

#include <algorithm>
#include <string>

#include "interaction/HoldItemOverItem.h"
#include "interaction/ItemDrag.h"
#include "interaction/ItemDragScript.h"
#include "minigames/first_aid/FleaPowder.h"
#include "minigames/first_aid/MosquitoKillerNet.h"
#include "minigames/framework/MiniGame1Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Color.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

// Seconds from a step's start to its hint (the cream's rubbing hint keeps kRubHintDelay).
constexpr float kStepHintDelay = 1.0f;

// The scene's hint for a step; the scene's MiniGame1Tutorial places it (FirstAid.json).
void requestHint(const pc::Component& asker, const char* state, float delay) {
  // A scene without the tutorial loses only its hints: the absence goes to the guard and the phase
  // carries on.
  if (MiniGame1Tutorial* h = MiniGame1Tutorial::Instance())
    h->NextAnimation(state, delay);
  else
    pc::Guard(asker).missingComponent<MiniGame1Tutorial>(nullptr);
}

MiniGameFrameConfig frameConfig() {
  return {.firstPetState = "BabyHappyIdle",
          .petAilment = "FirstAid",
          .progressBar = MiniGameFrameConfig::ProgressBar::FoundAndEmptied,
          .immediateInterstitial = true};
}

constexpr int kCreamSteps = 15;  // the cream fades in 15 steps (to 14/15) and out in 16 (to 0)
constexpr const char* kFleaIdleStates[] = {"BugIdleAnimation", "BugIdle2Animation", "BugIdle3Animation",
                                           "BugIdle4Animation"};

// The state machine of a flea: on the first child of the flea's first child.
pc::Animator* FleaAnimator(const pc::SceneObject& flea) {
  // Returns null when either level or the state machine is absent. StartFleas reports that case,
  // while RemoveFleas passes over such a flea but still waits its gap.
  const pc::SceneObject* holder = flea.child(0);
  const pc::SceneObject* picture = holder ? holder->child(0) : nullptr;
  return picture ? picture->getComponent<pc::Animator>() : nullptr;
}

// Accepts null and objects without an image, so SetSpotsAlpha can pass a sore's first child
// unchecked. The whole colour is replaced, so a tint set on the image is lost.
void SetWhite(pc::SceneObject* o, float alpha) {
  if (auto* image = o ? o->getComponent<pc::Image>() : nullptr) image->color = pc::Color::white().withAlpha(alpha);
}

}  // namespace

MiniGame1Manager::MiniGame1Manager() : MiniGameManagerFrame(frameConfig()) {}

void MiniGame1Manager::FillProgressBarWithAmount(float amount) { startRoutine(FillProgressBar(amount)); }

// Steps over CutPhase: SoresPhase (2) leads to BandagePhase (4), while the other phases go up by
// one, as from 0 to 1.
MiniGame1Phases MiniGame1Manager::PhaseAfter(MiniGame1Phases phase) const {
  return phase == MiniGame1Phases::SoresPhase ? MiniGame1Phases::BandagePhase
                                              : static_cast<MiniGame1Phases>(static_cast<int>(phase) + 1);
}

void MiniGame1Manager::PlayOn(const char* path, const char* state) const {
  if (auto* animator = pc::Guard(*this).component<pc::Animator>(CanvasChild(path))) animator->play(state);
}

// Mosquitoes already placed in the scene count as spawned, so SpawnMosquitos brings only the rest:
// with 3 placed and numOfMosquitos 8, at most 5 more appear.
void MiniGame1Manager::PrepareStartUp() {
  if (pc::SceneObject* mosquitos = CanvasChild("FG/Mosquitos"))
    numOfMosquitosSpawned = static_cast<int>(mosquitos->childCount());
  if (pc::SceneObject* p = pet()) {
    // The pet carries its first-aid spots hidden, for this game only.
    for (const char* path : {kPetHeadSpots, kPetBodySpots, kPetCuts})
      if (pc::SceneObject* spots = p->find(path)) spots->setActive(true);
    // Sores set by the scene win; the pet's own fill in only a handle that is still empty. Head
    // and body are decided separately.
    if (!headSpots)
      if (pc::SceneObject* spots = p->find(kPetHeadSpots)) headSpots = spots->handle();
    if (!bodySpots)
      if (pc::SceneObject* spots = p->find(kPetBodySpots)) bodySpots = spots->handle();
    if (pc::SceneObject* cuts = pc::Guard(*this).child(p, kPetCuts)) {
      GiveCutsTo("FG/Plaster", *cuts);
      GiveCutsTo("FG/Needle", *cuts);
    }
  }
  if (!headSpots || !bodySpots) pc::Log::error(object().path() + ": no sores on the scene or on the pet");
}

void MiniGame1Manager::GiveCutsTo(const char* toolPath, const pc::SceneObject& cuts) const {
  pc::SceneObject* tool = CanvasChild(toolPath);
  auto* hold = tool ? tool->getComponent<HoldItemOverItem>() : nullptr;
  if (!hold) return;
  // The three lists are matched by index, so each cut adds one entry to each of them. Every cut
  // starts undone and takes the tool's own progressTime.
  for (const pc::SceneObject::Ptr& cut : cuts.children()) {
    hold->targetItems.push_back(cut->handle());
    hold->progressTimeByItem.push_back(hold->progressTime);
    hold->itemsDone.push_back(false);
  }
}

void MiniGame1Manager::LoadCurrentPhase() {
  switch (currentPhase) {
    case MiniGame1Phases::MosquitoPhase:
      SetSwatterEnabled(true);
      requestHint(*this, "MosquitoMG1", kStepHintDelay);
      break;
    case MiniGame1Phases::FleaPhase: {
      SetSwatterEnabled(false);
      // The swatter stops at once, but the mosquitoes' parent stays visible for another 0.5 s. The
      // fleas' parent is shown right away, and their idle states start after their own 0.5 s.
      startRoutine(RemoveMosquitosDelay());
      if (pc::SceneObject* bugs = CanvasChild("FG/Bugs")) bugs->setActive(true);
      startRoutine(StartFleas(kFleaArrivalDelay));
      pc::SceneObject* powder = CanvasChild("FG/FleaPowder");
      if (auto* tool = powder ? powder->getComponent<FleaPowder>() : nullptr) tool->ShowOnScene();
      requestHint(*this, "FleasMG1", kStepHintDelay);
      break;
    }
    case MiniGame1Phases::SoresPhase:
      TakeFleaPowderAway();
      if (pc::SceneObject* bugs = CanvasChild("FG/Bugs")) bugs->setActive(false);
      DisplayCreamOnScreen();
      requestHint(*this, "CreamTubeMG1", kStepHintDelay);
      break;
    case MiniGame1Phases::CutPhase: break;  // never entered: the sewing panel works whenever the scene opens it
    case MiniGame1Phases::BandagePhase: {
      if (pc::SceneObject* needle = CanvasChild("FG/Needle"))
        if (auto* animator = needle->getComponent<pc::Animator>()) {
          animator->setEnabled(true);
          animator->setTrigger("Remove");
        }
      if (pc::SceneObject* plaster = CanvasChild("FG/Plaster")) {
        if (auto* animator = plaster->getComponent<pc::Animator>()) {
          animator->setEnabled(true);
          animator->setTrigger("Show");
        }
        if (auto* drag = plaster->getComponent<ItemDragScript>()) drag->returningToStartPosition = false;
      }
      requestHint(*this, "PlasterMG1", kStepHintDelay);
      break;
    }
  }
}

void MiniGame1Manager::SetSwatterEnabled(bool enabled) const {
  pc::SceneObject* swatter = CanvasChild("FG/Muhotepaljka");
  auto* net = swatter ? swatter->getComponent<MosquitoKillerNet>() : nullptr;
  if (!net) return;
  net->bEnabled = enabled;
  if (!enabled)
    if (pc::Animator* anim = net->anim.get()) anim->play("completed");
}

// The powder may still be in the child's hand, directly under "Canvas".
void MiniGame1Manager::TakeFleaPowderAway() const {
  pc::SceneObject* c = canvas.get();
  pc::SceneObject* powder = c ? c->findChild("FleaPowder") : nullptr;
  if (!powder) powder = CanvasChild("FG/FleaPowder");
  if (!powder) return;
  if (auto* drag = powder->getComponent<ItemDrag>()) {
    // The drag is ended before dragging is switched off, and only then does the powder leave the
    // scene, so the child is not left holding a tool that is on its way out.
    drag->OnEndDrag();
    drag->isDraggable = false;
  }
  if (auto* tool = powder->getComponent<FleaPowder>()) tool->RemoveFromScene();
}

// --- mosquitoes --------------------------------------------------------------------------------

void MiniGame1Manager::MosquitoKilled() {
  // A kill below the target asks for replacements; the one that reaches it ends the phase. The
  // phase check keeps later kills from skipping a step that has already begun.
  ++mosquitosKilled;
  if (mosquitosKilled < numOfMosquitos)
    SpawnMosquitos(world().random().range(1, 3));
  else if (currentPhase == MiniGame1Phases::MosquitoPhase)
    NextPhase();
}

void MiniGame1Manager::SpawnMosquitos(int numToSpawn) {
  const int remaining = numOfMosquitos - numOfMosquitosSpawned;
  // Caps the request at what is still owed: with numOfMosquitos 8, 7 spawned and 3 asked for, only
  // 1 is made. Once all have been spawned the count is 0 and the call does nothing.
  const int count = std::min(numToSpawn, remaining);
  if (count <= 0) return;
  pc::SceneObject* parent = CanvasChild("FG/Mosquitos");
  if (!parent || !mosquitoPrefab) {
    if (!mosquitoPrefab) pc::Log::error(object().path() + ": no mosquitoPrefab to bring more mosquitoes");
    return;
  }
  for (int i = 0; i < count; ++i) pc::instantiateTemplate(world(), *mosquitoPrefab, parent);
  numOfMosquitosSpawned += count;
}

void MiniGame1Manager::RemoveMosquitos() { startRoutine(RemoveMosquitosDelay()); }

pc::Routine MiniGame1Manager::RemoveMosquitosDelay() {
  co_await pc::WaitSeconds{kRemoveMosquitosDelay};
  if (pc::SceneObject* mosquitos = CanvasChild("FG/Mosquitos")) mosquitos->setActive(false);
}

// --- fleas -------------------------------------------------------------------------------------

void MiniGame1Manager::FleasArrival() { startRoutine(StartFleas(kFleaArrivalDelay)); }

pc::Routine MiniGame1Manager::StartFleas(float delay) {
  co_await pc::WaitSeconds{delay};
  pc::SceneObject* bugs = CanvasChild("FG/Bugs");
  if (!bugs) co_return;
  // Bounded by both the state table and the children, so fewer fleas are fine and a fifth would
  // get no idle state. Each flea takes the state at its own index.
  for (std::size_t i = 0; i < std::size(kFleaIdleStates) && i < bugs->childCount(); ++i) {
    if (pc::Animator* animator = FleaAnimator(*bugs->child(i)))
      animator->play(kFleaIdleStates[i]);
    else
      pc::Guard(*this).missing(bugs->child(i), "a state machine on its first child's first child");
  }
}

// Time adds up over separate contacts, so the child may lift the powder and come back. Slices that
// arrive after the target is reached start RemoveFleas again; the phase check at its end governs
// whether the game moves on.
void MiniGame1Manager::RegisterDustTime(float time) {
  timeDustedFlea += time;
  if (timeDustedFlea >= timeToFleaDust) startRoutine(RemoveFleas());
}

pc::Routine MiniGame1Manager::RemoveFleas() {
  pc::SceneObject* bugs = CanvasChild("FG/Bugs");
  if (!bugs) co_return;
  const pc::Handle<pc::SceneObject> bugsHandle = bugs->handle();
  for (std::size_t i = 0;; ++i) {
    // The handle and the child count are read anew after each wait, because the fleas may be
    // destroyed in between. The gap also follows the last flea, so four fleas take 4 x 0.2 = 0.8 s
    // before the phase can change.
    pc::SceneObject* b = bugsHandle.get();
    if (!b || i >= b->childCount()) break;
    if (pc::Animator* animator = FleaAnimator(*b->child(i))) animator->play("BugDepartureAnimation");
    co_await pc::WaitSeconds{kFleaDepartureGap};
  }
  if (currentPhase == MiniGame1Phases::FleaPhase) NextPhase();
}

// Ends the flea phase directly, without the departure animations or the dusting total. Outside
// that phase it has no effect.
void MiniGame1Manager::FleaDusted() {
  if (currentPhase == MiniGame1Phases::FleaPhase) NextPhase();
}

// --- sores and cream ---------------------------------------------------------------------------

void MiniGame1Manager::DisplayCreamOnScreen() { PlayOn("FG/Krema", "show"); }

void MiniGame1Manager::ShowCream() {
  startRoutine(ShowCream(kCreamSeconds));
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("MosquitoCream");
}

pc::Routine MiniGame1Manager::ShowCream(float time) {
  // The tube's button is locked before the first wait, so another tap cannot start a second fade
  // over this one.
  if (pc::SceneObject* tube = CanvasChild("FG/Krema"))
    if (auto* button = tube->getComponent<pc::Button>()) button->interactable = false;
  for (int i = 0; i < kCreamSteps; ++i) {
    // Only the cream's opacity changes here; the sores stay visible beneath it until RemoveCream
    // fades both. Each step lasts 0.7 / 15, about 0.047 s.
    SetSpotsAlpha(static_cast<float>(i) / kCreamSteps, false, true);
    co_await pc::WaitSeconds{time / kCreamSteps};
  }
  if (pc::SceneObject* area = CanvasChild("FG/InvisibleInteraction/RubCream")) area->setActive(true);
  requestHint(*this, "Tut1MG1", kRubHintDelay);
  RemoveCreamFromScreen();
  startRoutine(FillProgressBar(kPhaseFill));
}

void MiniGame1Manager::RemoveCreamFromScreen() { PlayOn("FG/Krema", "hide"); }

void MiniGame1Manager::Rub(float time) {
  durationRubbed += time;
  if (durationRubbed >= durationToRub) CreamRubbed();
}

// Switches off the whole interaction group, not just its RubCream child, so no further rubbing is
// taken there. The fade is started and not awaited, so it plays on while the next phase is being
// set up.
void MiniGame1Manager::CreamRubbed() {
  if (pc::SceneObject* hint = CanvasChild("TutorialHolder")) hint->setActive(false);
  if (pc::SceneObject* area = CanvasChild("FG/InvisibleInteraction")) area->setActive(false);
  startRoutine(RemoveCream(kCreamSeconds));
  NextPhase();
}

pc::Routine MiniGame1Manager::RemoveCream(float time) {
  // The inclusive bound is what reaches 0: i = 0 gives opacity 1 and i = 15 gives 0, whereas
  // stopping at 14 would leave a trace of 1/15. The 16 waits add up to about 0.75 s, slightly more
  // than `time`.
  for (int i = 0; i <= kCreamSteps; ++i) {
    SetSpotsAlpha(1.0f - static_cast<float>(i) / kCreamSteps, true, true);
    co_await pc::WaitSeconds{time / kCreamSteps};
  }
}

// Runs the same fade as CreamRubbed but leaves the phase, the hint and the rubbing area as they
// are.
void MiniGame1Manager::RemoveCreamAndSpots() { startRoutine(RemoveCream(kCreamSeconds)); }

void MiniGame1Manager::SetSpotsAlpha(float alpha, bool sores, bool cream) const {
  for (const pc::Handle<pc::SceneObject>* spots : {&bodySpots, &headSpots}) {
    // Looked up on each call, so a fade in progress simply skips a spot parent that is unset or
    // has gone.
    pc::SceneObject* parent = spots->get();
    if (!parent) continue;
    for (const pc::SceneObject::Ptr& sore : parent->children()) {
      if (sores) SetWhite(sore.get(), alpha);
      if (cream) SetWhite(sore->child(0), alpha);
    }
  }
}

// --- cuts and plasters -------------------------------------------------------------------------

void MiniGame1Manager::WoundSewn() {
  ++sewnCuts;
  // Compared for equality, so only the cut that completes the number advances the game; with
  // numOfCuts 3 that is the third, and a fourth changes nothing.
  if (sewnCuts == numOfCuts) NextPhase();
}

void MiniGame1Manager::StartPlasterRemovalTimer(pc::Handle<pc::SceneObject> cut, float time) {
  startRoutine(PlasterRemovalTimer(std::move(cut), time));
}

// The handle is taken by value because the routine outlives the call that started it; a reference
// to the caller's variable could dangle by the time the wait ends.
pc::Routine MiniGame1Manager::PlasterRemovalTimer(pc::Handle<pc::SceneObject> cut, float time) {
  if (pc::SceneObject* clock = CanvasChild("SmallClockTimer")) {
    clock->setActive(true);
    pc::SceneObject* face = clock->child(0);
    if (auto* animator = face ? face->getComponent<pc::Animator>() : nullptr) {
      animator->resetToDefault();
      animator->play("SmallClockActive");
    } else {
      pc::Guard(*this).missing(clock, "a state machine on its first child");
    }
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Clock");
  co_await pc::WaitSeconds{time};
  if (pc::SceneObject* c = cut.get())
    RemoveCutAndPlaster(*c);
  else
    pc::Log::error(object().path() + ": the cut under the plaster is gone");
}

// The cut object itself stays active, since the particles play on its "ParticleHolder" child. Only
// the collider and the "Cut" picture are switched off, so the healed place no longer takes
// contacts.
void MiniGame1Manager::RemoveCutAndPlaster(pc::SceneObject& cut) {
  if (auto* box = cut.getComponent<pc::Collider2D>()) box->setEnabled(false);
  if (pc::SceneObject* wound = cut.findChild("Cut")) wound->setActive(false);
  if (auto* ps = pc::Guard(*this).component<pc::ParticleSystem>(&cut, "ParticleHolder")) ps->play(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("SmallParticle");
  BandagePut();
}

// Runs once per healed cut, after the plaster's timer. With numOfBandages 3 the first two give the
// plaster back for dragging at full opacity, and the third moves the game on.
void MiniGame1Manager::BandagePut() {
  ++bandagesPut;
  if (bandagesPut >= numOfBandages)
    NextPhase();
  else
    SetPlasterToolEnabled(true);
}

void MiniGame1Manager::SetPlasterToolEnabled(bool enabled) const {
  pc::SceneObject* plaster = CanvasChild("FG/Plaster");
  if (!plaster) return;
  if (auto* drag = plaster->getComponent<ItemDragScript>()) drag->setEnabled(enabled);
  if (auto* group = plaster->getComponent<pc::CanvasGroup>()) group->alpha = 1;
}

// --- finale ------------------------------------------------------------------------------------

void MiniGame1Manager::OnFinale() {
  pc::Log::info("MiniGame1Manager: first aid finished");
  pc::SceneObject* plaster = CanvasChild("FG/Plaster");
  if (!plaster) return;
  if (auto* animator = plaster->getComponent<pc::Animator>()) {
    animator->setEnabled(false);
    animator->setTrigger("Remove");
  }
  if (auto* drag = plaster->getComponent<ItemDragScript>()) drag->returningToStartPosition = false;
}

PC_REGISTER_TYPE(MiniGame1Manager, [](pc::TypeBuilder<MiniGame1Manager>& t) {
  using M = MiniGame1Manager;
  M::DescribeFrame(t);
  // The registered fields are the scene's references and targets; running totals such as
  // mosquitosKilled and durationRubbed are left out. ShowCream has two overloads, so the cast is
  // needed to pick the one without arguments; its bare address would be ambiguous.
  t.field("miniGameData", &M::miniGameData)
      .field("headSpots", &M::headSpots)
      .field("bodySpots", &M::bodySpots)
      .field("mosquitoPrefab", &M::mosquitoPrefab)
      .field("numOfMosquitos", &M::numOfMosquitos)
      .field("timeToFleaDust", &M::timeToFleaDust)
      .field("durationToRub", &M::durationToRub)
      .field("numOfCuts", &M::numOfCuts)
      .field("numOfBandages", &M::numOfBandages)
      .op("FillProgressBarWithAmount", &M::FillProgressBarWithAmount)
      .op("MosquitoKilled", &M::MosquitoKilled)
      .op("SpawnMosquitos", &M::SpawnMosquitos)
      .op("RemoveMosquitos", &M::RemoveMosquitos)
      .op("FleasArrival", &M::FleasArrival)
      .op("RegisterDustTime", &M::RegisterDustTime)
      .op("FleaDusted", &M::FleaDusted)
      .op("DisplayCreamOnScreen", &M::DisplayCreamOnScreen)
      .op("ShowCream", static_cast<void (M::*)()>(&M::ShowCream))
      .op("RemoveCreamFromScreen", &M::RemoveCreamFromScreen)
      .op("Rub", &M::Rub)
      .op("CreamRubbed", &M::CreamRubbed)
      .op("RemoveCreamAndSpots", &M::RemoveCreamAndSpots)
      .op("WoundSewn", &M::WoundSewn)
      .op("BandagePut", &M::BandagePut);
});
PC_REGISTER_STATICS(MiniGame1Manager);

}  // namespace game
