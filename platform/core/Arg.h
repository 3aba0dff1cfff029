#pragma once
// The one optional argument that callback lists, buttons, animation events, messages and
// delayed calls pass to an operation called by name.
#include <string>
#include <variant>

#include "platform/assets/Sprite.h"
#include "platform/core/Handle.h"

namespace pc {

class SceneObject;

enum class ArgKind { None, Int, Float, Text, Bool, Object, Sprite };

std::string_view toString(ArgKind kind);

class Arg {
 public:
  Arg() = default;
  Arg(int v) : v_(v) {}
  Arg(float v) : v_(v) {}
  Arg(double v) : v_(static_cast<float>(v)) {}
  Arg(bool v) : v_(v) {}
  Arg(const char* v) : v_(std::string(v)) {}
  Arg(std::string v) : v_(std::move(v)) {}
  Arg(Handle<SceneObject> v) : v_(std::move(v)) {}
  Arg(SpriteRef v) : v_(std::move(v)) {}

  ArgKind kind() const { return static_cast<ArgKind>(v_.index()); }
  int asInt() const { return std::get<int>(v_); }
  float asFloat() const { return kind() == ArgKind::Int ? static_cast<float>(asInt()) : std::get<float>(v_); }
  const std::string& asText() const { return std::get<std::string>(v_); }
  bool asBool() const { return std::get<bool>(v_); }
  const Handle<SceneObject>& asObject() const { return std::get<Handle<SceneObject>>(v_); }
  const SpriteRef& asSprite() const { return std::get<SpriteRef>(v_); }

  // Whether this argument can be passed to a parameter of `kind` (an int widens to a float).
  bool convertsTo(ArgKind target) const {
    return kind() == target || (target == ArgKind::Float && kind() == ArgKind::Int);
  }

 private:
  std::variant<std::monostate, int, float, std::string, bool, Handle<SceneObject>, SpriteRef> v_;
};

}  // namespace pc
