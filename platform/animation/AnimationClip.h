#pragma once
// An animation clip as data: tracks of keyframes that animate one property of an object under
// the animated one, and events that call an operation at a time. A state of a state machine
// (StateMachineAsset.h) plays one; clips load on their own too (a file under assets/, format in
// docs/state-machines.md).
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

#include "platform/assets/Sprite.h"
#include "platform/base/Result.h"
#include "platform/core/Arg.h"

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

}  // namespace pc
