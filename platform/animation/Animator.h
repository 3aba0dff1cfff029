#pragma once
// Plays a StateMachineAsset on its object: one current state (layer 0), parameters that drive
// the transitions, clips whose tracks write transform, colour, opacity, visibility and sprite
// values of the object and its children, and clip events that call operations by name on the
// components of its own object.
//
// It advances in the frame's animate step: transitions are checked (at most one fires per
// frame), the state's time moves on by frame time x speed, every track is written and the
// events passed over are fired. The frame a state is entered (by play, a transition or a reset)
// shows it at its entry time and fires the events at exactly that time; time moves on from the
// next frame. Looping states wrap and fire their events again on every pass; other states hold
// their last frame.
//
// Deactivating the object resets the animator to its default state and parameters (it starts
// afresh when shown again); disabling the component only pauses it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/StateMachineAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace pc {

class SceneObject;

class Animator : public Component {
 public:
  std::shared_ptr<const StateMachineAsset> controller;
  // Writes the first state's pose when the animator starts, before the first frame's updates
  // of the components after it, instead of in that frame's animate step.
  bool applyOnStart = true;

  // normalizedTime < 0: keeps the state's time if it is already the current state, else starts
  // it; >= 0: jumps there (0 is its start, 1 its end). Only layer 0 exists (-1 means it too).
  void play(std::string_view state, int layer = 0, float normalizedTime = -1);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  std::string_view currentStateName() const;  // empty without a controller
  bool isInState(std::string_view name) const;
  // Time in the current state over its length: 1 after one pass, 2 after two loops.
  float normalizedTime() const;
  bool hasState(std::string_view name) const;
  // The default state from time 0 and every parameter at its default.
  void resetToDefault();

  // Operations callable by name (callback lists, messages, clip events).
  void Play(std::string state) { play(state); }
  void SetTrigger(std::string name) { setTrigger(name); }
  void ResetTrigger(std::string name) { resetTrigger(name); }

  void start() override;
  void onDisable() override;
  void animate(float dt) override;

 private:
  struct Binding {
    Handle<SceneObject> target;
    bool reported = false;  // a missing target or graphic is logged once per state entry
  };

  // Binds to the controller if it changed since the last call; false without a controller.
  bool ensureBound();
  void bind();
  void enter(std::size_t state, double time);
  // Tells the world's observers the current state (the trace's "anim" line).
  void reportEntry();
  const AnimatorState& state() const { return bound_->states()[current_]; }
  std::string where() const;
  // Index of a parameter of that type, or logs what is wrong and gives nothing.
  std::optional<std::size_t> parameter(std::string_view name, ParameterType type, std::string_view call) const;
  int valueOf(std::size_t parameter) const;
  double localTime() const;
  bool holds(const StateTransition& t) const;
  bool evaluateTransitions();
  void collectEvents(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;
  void applyPose();
  // Fires the events collected while `generation` was current; stops once the state changes.
  void fire(const std::vector<const AnimationEvent*>& events, unsigned generation);

  // The machine the runtime values below belong to; kept alive while they refer into it.
  std::shared_ptr<const StateMachineAsset> bound_;
  std::vector<int> values_;
  std::size_t current_ = 0;
  double stateTime_ = 0;  // seconds of clip time since the state's start (not wrapped)
  bool pendingEntry_ = false;
  unsigned generation_ = 0;  // changes with every state entry, so work for an old state stops
  std::vector<Binding> bindings_;
  bool quietEntries_ = false;     // entries made now are reported later, by animate
  bool entryUnreported_ = false;  // the current state has not been reported yet
};

}  // namespace pc
