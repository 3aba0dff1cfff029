#pragma once
// The hand-pointer hint of a mini-game scene, written once for the three games that have one
// (MiniGame1Tutorial, MiniGame3Tutorial, Minigame5Tutorial each derive from their own
// instantiation with a TutorialHintConfig). Its object carries an Animator whose states are the
// hint animations; its first child carries the hand's Image, shown as opaque white and hidden
// as transparent white.
//
// A hint hides the hand, switches the animation at once and shows the hand `time` seconds
// later. Once the game's tutorial counts as finished (its store key holds 1 when the hint is
// created) hints only hide the hand. Hints are not cancelled by newer ones.
#include <string>

#include "minigames/framework/TutorialHintConfig.h"
#include "platform/animation/Animator.h"
#include "platform/base/Color.h"
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"

namespace game {

template <class Derived>
class TutorialHint : public pc::Component {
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
      pc::SceneObject* canvas = world().find("Canvas");
      if (pc::SceneObject* holder = canvas ? canvas->findChild("TutorialHolder") : nullptr)
        holder->setActive(true);
      else
        pc::Log::error(std::string(config_.className) + ": no Canvas/TutorialHolder to show");
    }
    startRoutine(NextAnimationCoroutine(time, std::move(animName)));
  }

  // One hint; its first step runs at once.
  pc::Routine NextAnimationCoroutine(float time, std::string animname) {
    SetHandVisible(false);
    pc::Log::info(std::string(config_.className) + ": hint " + animname);
    if (!tutorialFinished) Play(animname);
    co_await pc::WaitSeconds{time};
    if (!tutorialFinished) SetHandVisible(true);
  }

  void TaskFinished() {
    if (config_.logTaskFinished) pc::Log::info(std::string(config_.className) + ": task finished");
    SetHandVisible(false);
  }

  void awake() override {
    if (!instance_) instance_ = this->template handle<Derived>();
    const pc::KeyValueStore& store = world().store();
    tutorialFinished = store.hasKey(config_.finishedKey) && store.getInt(config_.finishedKey) == 1;
    if (config_.creationState) Play(config_.creationState);
  }

  static void DescribeHint(pc::TypeBuilder<Derived>& t) {
    t.op("TaskFinished", static_cast<void (Derived::*)()>(&Derived::TaskFinished));
  }

 protected:
  explicit TutorialHint(TutorialHintConfig config) : config_(config) {}

 private:
  void Play(const std::string& state) {
    if (auto* animator = object().template getComponent<pc::Animator>())
      animator->play(state);
    else
      pc::Log::error(object().path() + ": " + config_.className + " has no Animator to play " + state);
  }

  void SetHandVisible(bool visible) {
    pc::SceneObject* hand = object().child(0);
    pc::Image* image = hand ? hand->getComponent<pc::Image>() : nullptr;
    if (image)
      image->color = pc::Color::white().withAlpha(visible ? 1.0f : 0.0f);
    else
      pc::Log::error(object().path() + ": " + config_.className + " has no hand image on its first child");
  }

  static inline pc::Handle<Derived> instance_;
  TutorialHintConfig config_;
};

}  // namespace game
