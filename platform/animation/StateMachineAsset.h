#pragma once
// An animation state machine as data: parameters, states that each play a clip, and the
// transitions between them. Loaded from a JSON file under assets/ (format in
// docs/state-machines.md), immutable once built and shared by every Animator that names it.
//
// Clip times are seconds. Transform values are local: position and rotation (Euler degrees)
// and scale of the target object; colours are RGBA in [0, 1].
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/base/Result.h"
#include "platform/assets/Sprite.h"

namespace pc {

class AssetCache;
class Json;

enum class AnimatedProperty { Position, AnchoredPosition, Rotation, Scale, Color, Alpha, Active, Sprite };
enum class KeyInterpolation { Linear, Step };

std::string_view toString(AnimatedProperty property);

// One key's value. Transform properties use v[0..2] (x, y, z), colour v[0..3] (r, g, b, a),
// alpha v[0], active v[0] (0 or 1); a sprite key carries the sprite (null: no sprite).
struct KeyValue {
  std::array<float, 4> v{};
  SpriteRef sprite;
};

struct Keyframe {
  float t = 0;
  KeyValue value;
};

struct AnimationTrack {
  // Bits of the transform components a track writes; the others keep their current value.
  static constexpr unsigned kX = 1, kY = 2, kZ = 4;

  std::string path;  // child path from the animator's object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  // Active and sprite tracks always step.
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  unsigned components = kX | kY | kZ;  // transform properties only
  std::vector<Keyframe> keys;          // at least one, times non-decreasing

  // The value at clip time t; before the first key the first, after the last key the last.
  KeyValue sample(float t) const;
};

struct AnimationEvent {
  float t = 0;
  std::string operation;  // called on every component of the animator's object that has it
  Arg arg;
};

struct AnimationClip {
  std::string name;  // the asset path, or where an inline clip was written
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time, file order among equal times

  // `where` names the clip in messages ("clip 'a.json'", "state machine 'm.json': state 'Idle'").
  static Result<std::shared_ptr<AnimationClip>> fromJson(const Json& json, std::string_view where, AssetCache& assets);
  // The AssetCache loader: a clip file of its own, shared by the state machines that name it.
  static Result<std::shared_ptr<AnimationClip>> load(std::string_view assetPath, AssetCache& assets);
};

enum class ParameterType { Trigger, Bool, Int };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  int defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { Trigger, True, False, Equals, NotEquals, Greater, Less };

struct TransitionCondition {
  std::size_t parameter = 0;  // index into parameters()
  ConditionMode mode = ConditionMode::True;
  int value = 0;  // for the integer comparisons
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: a state that animates nothing
  float speed = 1;                            // >= 0
  bool loop = false;

  // Seconds of one pass through the state; a state without a clip counts as one second long, so
  // an exit time on it reads as seconds spent in it.
  float length() const { return clip ? clip->length : 1.0f; }
};

struct StateTransition {
  static constexpr std::size_t kAny = static_cast<std::size_t>(-1);

  std::size_t from = kAny;  // a state index, or kAny
  std::size_t to = 0;
  std::vector<TransitionCondition> conditions;  // all must hold
  std::optional<float> exitTime;                // normalized time the current state must have reached

  bool consumesTrigger() const;
};

class StateMachineAsset {
 public:
  // Builds a state machine from JSON text; `name` is what messages call it (usually the path).
  static Result<std::shared_ptr<const StateMachineAsset>> parse(std::string_view json, std::string_view name,
                                                                AssetCache& assets);
  // The AssetCache loader: files up to 1 MiB, nesting up to 64 levels.
  static Result<std::shared_ptr<StateMachineAsset>> load(std::string_view assetPath, AssetCache& assets);

  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr int kMaxDepth = 64;

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<StateTransition>& transitions() const { return transitions_; }
  std::size_t defaultState() const { return defaultState_; }

  std::optional<std::size_t> findState(std::string_view name) const;
  std::optional<std::size_t> findParameter(std::string_view name) const;

  // Indices into transitions(), in the order they are checked: the "any" transitions, then the
  // state's own, each in file order.
  const std::vector<std::size_t>& transitionsFrom(std::size_t state) const { return checkOrder_[state]; }

 private:
  static Result<std::shared_ptr<StateMachineAsset>> fromJson(const Json& json, std::string_view name,
                                                             AssetCache& assets);
  Status readParameters(const Json& list);
  Status readStates(const Json& list, AssetCache& assets);
  Status readTransitions(const Json& list);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<StateTransition> transitions_;
  std::vector<std::vector<std::size_t>> checkOrder_;
  std::size_t defaultState_ = 0;
};

}  // namespace pc
