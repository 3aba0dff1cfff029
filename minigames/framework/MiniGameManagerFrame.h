#pragma once
// The frame every mini-game manager runs on, written once: it registers the manager, places the
// chosen pet in the scene, loads the first phase, advances the five phases with NextPhase,
// fills the progress bar by a fifth per phase in small timed steps, plays the finale after the
// last phase and leaves the finished game through FinishedMiniGame. Each manager
// (MiniGame1Manager ... MiniGame6Manager) derives from its own instantiation with a
// MiniGameFrameConfig and overrides the hooks where its game differs.
//
// Scene layout under "Canvas": "SuccessParticle" (the finale's effect), "LoadingPetHolder" (the
// transition), the game's pet holder, "Menus/ButtonHome", the Next holder (hidden until the
// finale) and, for some games, "Menus/ProgressBarHolder/ProgressBar". The manager sits on the
// object "MiniGameManager", so tools can send it the message "NextPhase".
#include <string>

#include "app/GlobalVariables.h"
#include "book/StickerAlbum.h"
#include "book/StickerFlight.h"
#include "interaction/PetMood.h"
#include "minigames/framework/HintGuide.h"
#include "minigames/framework/MiniGameFrameConfig.h"
#include "minigames/framework/PersistentInvoker.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "sdk/ClickObject.h"
#include "selection/MiniGamePetsData.h"
#include "selection/SceneTransition.h"
#include "sound/SoundManager.h"

namespace game {

template <class Derived, class Phases>
class MiniGameManagerFrame : public pc::Component {
 public:
  static constexpr Phases kFirstPhase = static_cast<Phases>(0);
  static constexpr Phases kLastPhase = static_cast<Phases>(4);
  static constexpr const char* kProgressBarPath = "Menus/ProgressBarHolder/ProgressBar";
  static constexpr float kPhaseFill = 0.2f;  // one phase's share of the bar
  static constexpr float kTransitionWait = 0.7f;
  static constexpr float kInterstitialDelay = 0.8f;

  // The manager created last; null once its scene is gone.
  static Derived* Instance() { return instance_.get(); }
  static void resetForTests() { instance_.reset(); }

  Phases currentPhase = kFirstPhase;
  pc::Handle<pc::Image> progressBar;
  pc::Handle<pc::SceneObject> canvas;
  pc::Handle<pc::ParticleSystem> miniGameFinishedPS;

  // The current phase is done: move to the next one, or run the finale after the last.
  // A call that arrives while a phase waits for its delayed load is held back and carried out
  // right after that load, so each phase is loaded exactly once and in order however quickly
  // completions follow each other; the bar still rises at the call.
  void NextPhase() {
    if (config_.fillOnEveryCall) startRoutine(FillProgressBar(kPhaseFill));
    OnNextPhase();
    if (pendingLoads_ > 0) {
      ++heldAdvances_;
      return;
    }
    Advance();
  }

  // NextPhase calls held back until a pending delayed load is done.
  int heldAdvances() const { return heldAdvances_; }

 private:
  // One step of the sequence: the next phase (loaded now or after its delay), or the finale.
  void Advance() {
    if (currentPhase != kLastPhase) {
      const Phases left = currentPhase;
      currentPhase = PhaseAfter(left);
      OnPhaseLeft(left);
      if (PetMood* mood = Mood()) mood->Improve();
      if (!config_.fillOnEveryCall) startRoutine(FillProgressBar(kPhaseFill));
      const float delay = PhaseLoadDelay(currentPhase);
      if (delay > 0)
        startRoutine(LoadCurrentPhaseDelay(delay));
      else
        LoadPhase();
    } else {
      if (!config_.fillOnEveryCall) startRoutine(FillProgressBar(kPhaseFill));
      Finale();
    }
  }

 public:
  // Sets the scene up for `currentPhase`.
  virtual void LoadCurrentPhase() = 0;

  // Raises the bar by `amount` in the configured number of steps, the first one at once. Fills
  // may overlap; each adds its own share and the bar stays within 0 to 1.
  pc::Routine FillProgressBar(float amount) {
    const int steps = config_.fillSteps;
    for (int i = 0; i < steps; ++i) {
      if (pc::Image* bar = progressBar.get()) bar->setFillAmount(bar->fillAmount + amount / static_cast<float>(steps));
      co_await pc::WaitSeconds{config_.fillStepSeconds};
    }
  }

  // Leaves the finished game: the interstitial 0.8 s later (kept alive across the coming load),
  // the offer moves on, and the transition back to "SelectMinigame" starts.
  void FinishedMiniGame() {
    PersistentInvoker::Get(world()).After(kInterstitialDelay, &MiniGameManagerFrame::RequestInterstitial);
    if (config_.immediateInterstitial) {
      pc::Log::info("MiniGame finished: interstitial requested");
      RequestInterstitial();
    }
    if (const MiniGamePetsData* data = PetsData()) {
      data->NextPet(world());
      data->NextMiniGame(world());
    } else {
      pc::Log::error(object().path() + ": no pets data; the offer does not move on");
    }
    LoadPetSelectScene();
  }

  void InvokeInters() { RequestInterstitial(); }
  // Bound to the Home button (and reached from the Next control): both click like every button.
  void LoadPetSelectScene() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    startRoutine(LoadSceneWithTransitionCoroutine("SelectMinigame"));
  }
  void LoadSceneWithTransition(std::string scene) { startRoutine(LoadSceneWithTransitionCoroutine(std::move(scene))); }
  pc::Routine LoadSceneWithTransitionCoroutine(std::string scene) {
    return SceneTransition::Run(world(), std::move(scene), {kTransitionWait});
  }

  // The pet placed at start-up (empty before, or when it could not be made).
  pc::SceneObject* pet() const { return pet_.get(); }

  // The frame's operations by name, for scenes, buttons and messages; each manager's
  // registration calls this.
  static void DescribeFrame(pc::TypeBuilder<Derived>& t) {
    using Op = void (Derived::*)();
    t.field("progressBar", static_cast<pc::Handle<pc::Image> Derived::*>(&Derived::progressBar))
        .op("NextPhase", static_cast<Op>(&Derived::NextPhase))
        .op("LoadCurrentPhase", static_cast<Op>(&Derived::LoadCurrentPhase))
        .op("FinishedMiniGame", static_cast<Op>(&Derived::FinishedMiniGame))
        .op("InvokeInters", static_cast<Op>(&Derived::InvokeInters))
        .op("LoadPetSelectScene", static_cast<Op>(&Derived::LoadPetSelectScene))
        .op("LoadSceneWithTransition", static_cast<void (Derived::*)(std::string)>(&Derived::LoadSceneWithTransition));
  }

  void awake() override { instance_ = this->template handle<Derived>(); }
  void start() override { startRoutine(StartUpCoroutine()); }

 protected:
  explicit MiniGameManagerFrame(MiniGameFrameConfig config) : config_(config) {}

  // The object at `path` under the scene's Canvas, or null with the guard's error line.
  pc::SceneObject* CanvasChild(std::string_view path) const { return pc::Guard(*this).child(canvas.get(), path); }

  // The scene's pet list (the field is named per game).
  virtual const MiniGamePetsData* PetsData() const = 0;
  // Start-up preparation of the game, after the pet is placed and before phase 0 is loaded.
  virtual void PrepareStartUp() {}
  // Right after phase 0 has been loaded at start-up.
  virtual void AfterFirstPhaseLoaded() {}
  // The phase that follows `phase` (the first-aid game passes over one).
  virtual Phases PhaseAfter(Phases phase) const { return static_cast<Phases>(static_cast<int>(phase) + 1); }
  // Seconds between NextPhase and loading the phase it moved to; 0 loads at once.
  virtual float PhaseLoadDelay(Phases /*next*/) const { return 0; }
  // At every NextPhase call, after the fill the frame starts first (where it does).
  virtual void OnNextPhase() {}
  // After currentPhase moved on from `left`, before the next phase is loaded.
  virtual void OnPhaseLeft(Phases /*left*/) {}
  // The game's own closing steps, after the frame's finale.
  virtual void OnFinale() {}

  const MiniGameFrameConfig& config() const { return config_; }

  pc::Routine LoadCurrentPhaseDelay(float delay) {
    ++pendingLoads_;
    co_await pc::WaitSeconds{delay};
    --pendingLoads_;
    LoadPhase();
    RunHeldAdvances();
  }

  // The NextPhase calls held back while a load was pending, until one of them waits again.
  void RunHeldAdvances() {
    while (pendingLoads_ == 0 && heldAdvances_ > 0) {
      --heldAdvances_;
      Advance();
    }
  }

  // LoadCurrentPhase with a trace line, so a run's log shows when each phase began.
  void LoadPhase() {
    pc::Log::info(this->typeInfo().name() + " loads phase " + std::to_string(static_cast<int>(currentPhase)));
    LoadCurrentPhase();
    if (PetMood* mood = Mood()) mood->PhaseLoaded(static_cast<int>(currentPhase));
  }

  // The placed pet's mood, when this game has a mood arc.
  PetMood* Mood() const {
    pc::SceneObject* p = pet_.get();
    return p && config_.petAilment ? p->getComponent<PetMood>() : nullptr;
  }

 private:
  static void RequestInterstitial() {
    if (ClickObject::instance) ClickObject::instance->OnIntersClick("0");
  }

  pc::Routine StartUpCoroutine() {
    const pc::Guard need(*this);
    pc::SceneObject* c = need.object(world(), "Canvas");
    if (!c) co_return;
    canvas = c->handle();
    pc::ParticleSystem* success = need.component<pc::ParticleSystem>(c, "SuccessParticle");
    miniGameFinishedPS = success ? success->handle<pc::ParticleSystem>() : pc::Handle<pc::ParticleSystem>{};
    if (!SceneTransition::PlayDeparture(world()))
      need.missing(c, "a cover under \"LoadingPetHolder\" to play LoadingDepart");

    using Bar = MiniGameFrameConfig::ProgressBar;
    if (config_.progressBar == Bar::FoundAndEmptied || config_.progressBar == Bar::Found) FindProgressBar();
    if (config_.progressBar == Bar::FoundAndEmptied)
      if (pc::Image* bar = progressBar.get()) bar->setFillAmount(0);

    PlacePet(*c);
    PrepareStartUp();
    if (config_.startUpWait > 0) {
      ++pendingLoads_;  // phase 0 is a delayed load too
      co_await pc::WaitSeconds{config_.startUpWait};
      --pendingLoads_;
    }
    LoadPhase();
    if (config_.progressBar == Bar::FoundAfterFirstPhase) FindProgressBar();
    AfterFirstPhaseLoaded();
    RunHeldAdvances();
  }

  void FindProgressBar() {
    pc::Image* bar = pc::Guard(*this).component<pc::Image>(canvas.get(), kProgressBarPath);
    progressBar = bar ? bar->handle<pc::Image>() : pc::Handle<pc::Image>{};
  }

  void PlacePet(pc::SceneObject& c) {
    const pc::Guard need(*this);
    pc::SceneObject* holder = need.child(&c, config_.petHolderPath);
    if (!holder) return;
    const MiniGamePetsData* data = PetsData();
    const pc::ObjectTemplate* tmpl = data ? data->PetAt(GlobalVariables::selectedPetIndex, object().path()) : nullptr;
    if (!tmpl) return;
    pc::SceneObject* p = pc::instantiateTemplate(world(), *tmpl, holder);
    if (!p) return;
    p->setAsFirstSibling();  // drawn behind everything else in the holder
    pet_ = p->handle();
    if (config_.firstPetState) {
      if (auto* animator = need.component<pc::Animator>(p)) animator->play(config_.firstPetState);
    }
    if (config_.petAilment) {
      if (PetMood* mood = need.component<PetMood>(p)) mood->Begin(config_.petAilment);
    }
  }

  void Finale() {
    if (HintGuide* hint = HintGuide::Of(world())) hint->Stop();  // the game is done: nothing to point at
    if (pc::ParticleSystem* ps = miniGameFinishedPS.get()) ps->play(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("SuccessBig");
    if (PetMood* mood = Mood()) mood->Delight();
    if (pc::SceneObject* c = canvas.get()) {
      const pc::Guard need(*this);
      if (pc::SceneObject* next = need.child(c, config_.nextHolderPath)) next->setActive(true);
      if (pc::SceneObject* home = need.child(c, "Menus/ButtonHome")) home->setActive(false);
    }
    OnFinale();
    AwardSticker();
  }

  // The finished game's sticker for the pet; only a new one flies into the finale's book, so a
  // finale run again adds neither a sticker nor a flight.
  void AwardSticker() {
    const int game = StickerAlbum::GameIndex(config_.petAilment ? config_.petAilment : "");
    if (game < 0) return;
    if (StickerAlbum::Award(world(), GlobalVariables::selectedPetIndex, game)) StickerFlight::Launch(world(), game);
  }

  static inline pc::Handle<Derived> instance_;
  MiniGameFrameConfig config_;
  pc::Handle<pc::SceneObject> pet_;
  int pendingLoads_ = 0;  // delayed loads started and not yet done
  int heldAdvances_ = 0;  // NextPhase calls waiting for them
};

}  // namespace game
