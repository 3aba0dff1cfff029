#pragma once
// The named hand-pointer hints of first aid, bath and feeding, written once (MiniGame1Tutorial,
// MiniGame3Tutorial, Minigame5Tutorial each derive from their own instantiation with a
// TutorialHintConfig) on the shared HintGuide, which places the hand, hides it while the child
// acts and shows it again after a quiet spell.
//
// A hint hides the hand, switches the animation at once and shows the hand `time` seconds
// later. Once the game's tutorial counts as finished (its store key holds 1 when the hint is
// created) hints only hide the hand. Hints are not cancelled by newer ones. The creation state,
// where there is one, is the scene's first step and shows after HintGuide::kFirstShowSeconds.
#include <string>
#include <vector>

#include "minigames/framework/HintGuide.h"
#include "minigames/framework/TutorialHintConfig.h"
#include "platform/animation/Animator.h"
#include "platform/base/Color.h"
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"

namespace game {

template <class Derived>
class TutorialHint : public HintGuide {
 public:
  // The registered hint: the first one created while no live one exists.
  static Derived* Instance() { return instance_.get(); }
  // Read from the store when a hint is created; kept across scene loads until the next one.
  static inline bool tutorialFinished = false;
  static void resetForTests() {
    instance_.reset();
    tutorialFinished = false;
  }

  void NextAnimation(std::string animName, float time) {
    if (config_.showHolderFirst) {
      const pc::Guard need(*this);
      if (pc::SceneObject* holder = need.child(need.object(world(), "Canvas"), "TutorialHolder"))
        holder->setActive(true);
    }
    startRoutine(NextAnimationCoroutine(time, std::move(animName)));
  }

  // One hint; its first step runs at once.
  pc::Routine NextAnimationCoroutine(float time, std::string animname) {
    SetHandVisible(false);
    pc::Log::info(std::string(config_.className) + ": hint " + animname);
    if (!tutorialFinished) PlayState(animname);
    SetStep(animname);
    co_await pc::WaitSeconds{time};
    if (!tutorialFinished) ShowWhenFree();
  }

  // The child made progress on the current step.
  void TaskFinished() {
    if (config_.logTaskFinished) pc::Log::info(std::string(config_.className) + ": task finished");
    Progress();
  }

  void awake() override {
    if (!instance_) instance_ = this->template handle<Derived>();
    const pc::KeyValueStore& store = world().store();
    tutorialFinished = store.hasKey(config_.finishedKey) && store.getInt(config_.finishedKey) == 1;
    if (config_.creationState) {
      PlayState(config_.creationState);
      SetStep(config_.creationState);
      startRoutine(ShowCreationStep());
    }
  }

  static void DescribeHint(pc::TypeBuilder<Derived>& t) {
    using Names = std::vector<std::string> Derived::*;
    t.field("stepStates", static_cast<Names>(&Derived::stepStates))
        .field("stepGestures", static_cast<Names>(&Derived::stepGestures))
        .field("stepFrom", static_cast<Names>(&Derived::stepFrom))
        .field("stepTo", static_cast<Names>(&Derived::stepTo))
        .op("TaskFinished", static_cast<void (Derived::*)()>(&Derived::TaskFinished));
  }

 protected:
  explicit TutorialHint(TutorialHintConfig config) : config_(config) {}

 protected:
  bool HintsOver() const override { return tutorialFinished; }

 private:
  // The creation state's showing, unless a hint was asked for meanwhile.
  pc::Routine ShowCreationStep() {
    co_await pc::WaitSeconds{kFirstShowSeconds};
    if (!tutorialFinished && currentState() == config_.creationState) ShowWhenFree();
  }

  static inline pc::Handle<Derived> instance_;
  TutorialHintConfig config_;
};

}  // namespace game
