#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/WorldObserver.h"
#include "platform/ui/Graphic.h"

namespace pc {
namespace {

// Tiny clips with long frames would otherwise fire thousands of passes of events in one frame.
constexpr long long kMaxPassesPerFrame = 64;
// Clip events that keep playing other states (A's start plays B, B's start plays A) settle here.
constexpr int kMaxEntriesPerFrame = 8;
// An exit-time transition counts its state as ended kExitTolerance (of the state's length) early,
// and a clip's events count as reached kEventLead early, more than that: frame times from a coarse
// clock (a browser's) often sum to an end time less a rounding error, and an event at the end of a
// clip must have fired before the transition leaves it.
constexpr float kExitTolerance = 1e-6f;
constexpr double kEventLead = 4e-6;

std::string_view typeName(ParameterType t) {
  switch (t) {
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Bool: return "bool";
    case ParameterType::Int: return "int";
  }
  // Reached only by a value outside the enum.
  return "bool";
}

}  // namespace

std::string Animator::where() const { return "Animator on '" + object().path() + "'"; }

// The public controller field can be assigned at any time, so a change is noticed here, at the
// next use, by comparing pointers. With the controller cleared the old binding stays, and
// assigning the same machine again carries on from it.
bool Animator::ensureBound() {
  if (!controller) return false;
  if (bound_ != controller) bind();
  return true;
}

// Doubles as the reset. values_ is filled in the order of parameters(), so an index from
// findParameter() also fits values_. enter() comes last because it reads bound_.
void Animator::bind() {
  bound_ = controller;
  values_.clear();
  if (!bound_) return;
  for (const auto& p : bound_->parameters()) values_.push_back(p.defaultValue);
  enter(bound_->defaultState(), 0);
}

void Animator::enter(std::size_t state, double time) {
  current_ = state;
  stateTime_ = time;
  pendingEntry_ = true;
  ++generation_;
  const auto& clip = bound_->states()[state].clip;
  bindings_.assign(clip ? clip->tracks.size() : 0, {});
  if (quietEntries_) {
    entryUnreported_ = true;
    return;
  }
  reportEntry();
}

void Animator::reportEntry() {
  entryUnreported_ = false;
  const std::string& name = state().name;
  world().notify([&](WorldObserver& o) { o.animState(object(), name); });
}

// --- parameters ---

std::optional<std::size_t> Animator::parameter(std::string_view name, ParameterType type, std::string_view call) const {
  const std::string what = where() + ": " + std::string(call) + "('" + std::string(name) + "')";
  if (!controller) {
    Log::error(what + ": it has no state machine");
    return std::nullopt;
  }
  // Looks in the controller, not in bound_, so names can be checked before the first bind. A
  // setter must call ensureBound() before it uses the index on values_.
  auto index = controller->findParameter(name);
  if (!index) {
    Log::error(what + ": state machine '" + controller->name() + "' has no parameter of that name");
    return std::nullopt;
  }
  const ParameterType actual = controller->parameters()[*index].type;
  // Reading a trigger as a bool tells whether it is set.
  const bool fits = actual == type || (call == "getBool" && actual == ParameterType::Trigger);
  if (!fits) {
    Log::error(what + ": the parameter is of type " + std::string(typeName(actual)) + ", not " +
               std::string(typeName(type)));
    return std::nullopt;
  }
  return index;
}

// Getters are const and don't bind. Right after a controller swap values_ still belongs to the old
// machine, so the new one's default is given, the value that binding would set. Callers have
// already checked the controller through parameter().
int Animator::valueOf(std::size_t parameter) const {
  if (bound_ == controller && parameter < values_.size()) return values_[parameter];
  return controller->parameters()[parameter].defaultValue;
}

// The order inside the condition matters: the name is checked, then ensureBound() may rebuild
// values_, and only then is the slot written. The trigger stays at 1 until a transition that tests
// it is taken, resetTrigger() clears it or a rebind restores its default.
void Animator::setTrigger(std::string_view name) {
  if (auto i = parameter(name, ParameterType::Trigger, "setTrigger"); i && ensureBound()) values_[*i] = 1;
}

void Animator::resetTrigger(std::string_view name) {
  if (auto i = parameter(name, ParameterType::Trigger, "resetTrigger"); i && ensureBound()) values_[*i] = 0;
}

void Animator::setBool(std::string_view name, bool value) {
  if (auto i = parameter(name, ParameterType::Bool, "setBool"); i && ensureBound()) values_[*i] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
  auto i = parameter(name, ParameterType::Bool, "getBool");
  return i && valueOf(*i) != 0;
}

void Animator::setInteger(std::string_view name, int value) {
  if (auto i = parameter(name, ParameterType::Int, "setInteger"); i && ensureBound()) values_[*i] = value;
}

int Animator::getInteger(std::string_view name) const {
  auto i = parameter(name, ParameterType::Int, "getInteger");
  return i ? valueOf(*i) : 0;
}

// --- states ---

void Animator::play(std::string_view name, int layer, float normalizedTime) {
  const std::string what = where() + ": play('" + std::string(name) + "')";
  if (layer != 0 && layer != -1) {
    Log::error(what + ": there is no layer " + std::to_string(layer) + ", only layer 0");
    return;
  }
  if (!controller) {
    Log::error(what + ": it has no state machine");
    return;
  }
  auto index = controller->findState(name);
  if (!index) {
    Log::error(what + ": state machine '" + controller->name() + "' has no state of that name");
    return;
  }
  // Has to come before current_ is read, since a fresh bind enters the default state. Playing that
  // default state with a negative time then keeps the entry bind() has just made.
  ensureBound();
  if (normalizedTime < 0) {
    if (*index != current_) enter(*index, 0);
    return;
  }
  // On a state 2 s long, 0.5 enters at 1 s. On a looping one 1.5 enters at 3 s, halfway through
  // the second pass.
  enter(*index, static_cast<double>(normalizedTime) * bound_->states()[*index].length());
}

std::string_view Animator::currentStateName() const {
  if (!controller) return {};
  // Not bound yet: names the state that binding will enter.
  if (bound_ != controller) return controller->states()[controller->defaultState()].name;
  return state().name;
}

// An unknown name is logged and gives false; without a controller the answer is false with no
// message.
bool Animator::isInState(std::string_view name) const {
  if (controller && !controller->findState(name))
    Log::error(where() + ": isInState('" + std::string(name) + "'): state machine '" + controller->name() +
               "' has no state of that name");
  return controller && currentStateName() == name;
}

bool Animator::hasState(std::string_view name) const { return controller && controller->findState(name).has_value(); }

float Animator::normalizedTime() const {
  if (!controller || bound_ != controller) return 0;
  const float length = state().length();
  // Not wrapped: 3 s into a 2 s loop gives 1.5. A state without length counts as finished, so an
  // exit time of up to 1 is met at once.
  return length > 0 ? static_cast<float>(stateTime_ / length) : 1.0f;
}

void Animator::resetToDefault() {
  if (!controller) {
    Log::error(where() + ": resetToDefault(): it has no state machine");
    return;
  }
  // Calls bind() directly, because ensureBound() does nothing while the controller is unchanged.
  bind();
}

// --- the frame ---

void Animator::start() {
  // pendingEntry_ stays set, so the first animate step shows the entry time again and fires its
  // events.
  if (applyOnStart && ensureBound()) applyPose();
}

void Animator::onDisable() {
  // Still enabled here means the object was deactivated (not the component switched off): it
  // starts from its default state when shown again, and calls made while hidden are kept.
  // The reset is reported once the animator runs again: an object being destroyed (a scene
  // unload) would otherwise fill the trace with states nobody sees.
  if (enabled() && controller) {
    quietEntries_ = true;
    bind();
    quietEntries_ = false;
  }
}

// With a length of 2 s, a stateTime_ of 5 gives 1 when looping and 2, the held last frame, when
// not. The early return also keeps fmod from a zero length.
double Animator::localTime() const {
  const double length = state().length();
  if (length <= 0) return 0;
  if (state().loop) return std::fmod(stateTime_, length);
  return std::min(stateTime_, length);
}

bool Animator::holds(const StateTransition& t) const {
  if (t.exitTime && normalizedTime() + kExitTolerance < *t.exitTime) return false;
  for (const TransitionCondition& c : t.conditions) {
    const int v = values_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Trigger:
      case ConditionMode::True: ok = v != 0; break;
      case ConditionMode::False: ok = v == 0; break;
      case ConditionMode::Equals: ok = v == c.value; break;
      case ConditionMode::NotEquals: ok = v != c.value; break;
      case ConditionMode::Greater: ok = v > c.value; break;
      case ConditionMode::Less: ok = v < c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::evaluateTransitions() {
  // The order given by transitionsFrom() is the priority: the first transition that holds is taken
  // and the rest are not looked at.
  for (std::size_t index : bound_->transitionsFrom(current_)) {
    const StateTransition& t = bound_->transitions()[index];
    // An "any" transition into the playing state would restart it every frame its conditions
    // hold; it may only restart it by consuming a trigger.
    if (t.from == StateTransition::kAny && t.to == current_ && !t.consumesTrigger()) continue;
    if (!holds(t)) continue;
    // Clears triggers only for the transition taken. A trigger tested by one that did not hold
    // stays set for a later frame.
    for (const TransitionCondition& c : t.conditions)
      if (c.mode == ConditionMode::Trigger) values_[c.parameter] = 0;
    // The new state starts at 0, however far the old one ran past its exit time.
    enter(t.to, 0);
    return true;
  }
  return false;
}

void Animator::collectEvents(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const {
  const AnimatorState& s = state();
  if (!s.clip || s.clip->events.empty()) return;
  constexpr double kSame = 1e-6;
  const double length = s.length();
  const double lead = kEventLead * std::max(length, 0.0);
  auto inWindow = [&](double at) {
    return includeFrom ? std::abs(at - from) <= kSame : (at - lead > from && at - lead <= to);
  };
  if (!s.loop || length <= 0) {
    for (const AnimationEvent& e : s.clip->events)
      if (inWindow(e.t)) out.push_back(&e);
    return;
  }
  long long first = static_cast<long long>(std::floor(from / length));
  // One pass more: the next pass's first events may be reached, by the lead, before it begins.
  const long long last = includeFrom ? first : static_cast<long long>(std::floor(to / length)) + 1;
  if (last - first > kMaxPassesPerFrame) first = last - kMaxPassesPerFrame;
  for (long long pass = first; pass <= last; ++pass)
    for (const AnimationEvent& e : s.clip->events)
      if (inWindow(static_cast<double>(pass) * length + e.t)) out.push_back(&e);
}

// Tracks are written in clip order, so where two write the same value the later one wins.
void Animator::applyPose() {
  const auto clip = state().clip;  // a copy: writing "active" may rebind the animator
  if (!clip) return;
  const unsigned generation = generation_;
  const float t = static_cast<float>(localTime());
  for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
    const AnimationTrack& track = clip->tracks[i];
    Binding& b = bindings_[i];
    SceneObject* target = b.target.get();
    // Searches by path when no cached target is available. The search is repeated on each pass
    // even after the error was logged, so a child added later is picked up.
    if (!target) {
      target = object().find(track.path);
      if (!target) {
        if (!b.reported)
          Log::error(where() + ": state '" + state().name + "' animates " + std::string(toString(track.property)) +
                     " of '" + track.path + "', which is not a child of the object");
        b.reported = true;
        continue;
      }
      b.target = target->handle();
    }
    const KeyValue v = track.sample(t);
    // Replaces only the masked components of the live value: with kX alone, a key of x = 10 turns
    // (3, 4, 5) into (10, 4, 5).
    auto merged = [&](Vec3 current) {
      if (track.components & AnimationTrack::kX) current.x = v.v[0];
      if (track.components & AnimationTrack::kY) current.y = v.v[1];
      if (track.components & AnimationTrack::kZ) current.z = v.v[2];
      return current;
    };
    switch (track.property) {
      case AnimatedProperty::Position: target->setLocalPosition(merged(target->localPosition())); continue;
      case AnimatedProperty::AnchoredPosition: target->setAnchoredPosition({v.v[0], v.v[1]}); continue;
      case AnimatedProperty::Rotation: target->setLocalEulerAngles(merged(target->localEulerAngles())); continue;
      case AnimatedProperty::Scale: target->setLocalScale(merged(target->localScale())); continue;
      case AnimatedProperty::Active:
        // May lead to bind(), which reassigns bindings_ and current_; from then on `b` must not be
        // touched.
        target->setActive(v.v[0] != 0);
        if (generation != generation_) return;  // the animator's own object went inactive
        continue;
      case AnimatedProperty::Color:
      case AnimatedProperty::Alpha:
      case AnimatedProperty::Sprite: break;
    }
    // Only colour, alpha and sprite tracks get here; the other cases continue with the next track.
    Graphic* g = target->getComponent<Graphic>();
    if (!g) {
      if (!b.reported)
        Log::error(where() + ": state '" + state().name + "' animates " + std::string(toString(track.property)) +
                   " of '" + target->path() + "', which has no image or text");
      b.reported = true;
      continue;
    }
    if (track.property == AnimatedProperty::Color)
      g->color = {v.v[0], v.v[1], v.v[2], v.v[3]};
    else if (track.property == AnimatedProperty::Alpha)
      g->color.a = v.v[0];
    else
      g->sprite = v.sprite;
  }
}

void Animator::fire(const std::vector<const AnimationEvent*>& events, unsigned generation) {
  if (events.empty()) return;
  const auto keep = bound_;  // an event may swap the controller; the events live in this one
  // Copied up front, since an event may change the state the name is read from.
  const std::string stateName = state().name;
  for (const AnimationEvent* e : events) {
    // Checked before each event because the one before may have changed the state or switched the
    // animator off. The remaining events are dropped, not postponed.
    if (generation != generation_ || !isActiveAndEnabled()) return;
    if (!object().sendMessage(e->operation, e->arg))
      Log::error(where() + ": event '" + e->operation + "' of state '" + stateName + "' at " + std::to_string(e->t) +
                 " s: no component of the object has that operation");
  }
}

void Animator::animate(float dt) {
  if (!ensureBound()) return;
  if (entryUnreported_) reportEntry();
  const auto keep = bound_;
  std::vector<const AnimationEvent*> due;
  if (!pendingEntry_) evaluateTransitions();
  if (pendingEntry_) {
    pendingEntry_ = false;
    collectEvents(stateTime_, stateTime_, true, due);
  } else {
    const double from = stateTime_;
    stateTime_ += static_cast<double>(dt) * state().speed;
    collectEvents(from, stateTime_, false, due);
  }
  unsigned generation = generation_;
  applyPose();
  fire(due, generation);
  // A state played from an event of this frame shows in this frame too.
  for (int entries = 0; pendingEntry_ && isActiveAndEnabled(); ++entries) {
    if (entries == kMaxEntriesPerFrame) {
      Log::error(where() + ": animation events keep changing the state (now '" + state().name +
                 "'); the rest waits for the next frame");
      break;
    }
    pendingEntry_ = false;
    due.clear();
    collectEvents(stateTime_, stateTime_, true, due);
    generation = generation_;
    applyPose();
    fire(due, generation);
  }
}

// The registered Play takes just a state name, so calling it by name does not restart a state that
// is already current.
PC_REGISTER_TYPE(Animator, [](TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller)
      .field("applyOnStart", &Animator::applyOnStart)
      .op("Play", &Animator::Play)
      .op("SetTrigger", &Animator::SetTrigger)
      .op("ResetTrigger", &Animator::ResetTrigger);
});

}  // namespace pc
