/*
 * Turns JSON text into an immutable state machine in which names have been replaced by indices.
 * Both entry points, parse for text in hand and load for a file under the assets folder, end in
 * fromJson, which reads the parameters, the states with their clips, the default state and then
 * the transitions. That order matters, because transitions and their conditions are resolved
 * against the lists already read. The first error ends the build, and each level puts its own
 * place in front of the message, so nothing half built reaches a caller. A static initialiser at
 * the end registers load with the asset cache.
 */
#include "platform/animation/StateMachineAsset.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/assets/AssetCache.h"
#include "platform/base/Json.h"
#include "platform/base/JsonReader.h"
#include "platform/scene/FieldCodec.h"

namespace pc {
namespace {

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// Goes by the mode alone, without looking up the parameter, because readCondition accepts the
// trigger mode on trigger parameters only. A transition without conditions gives false.
bool StateTransition::consumesTrigger() const {
  return std::any_of(conditions.begin(), conditions.end(),
                     [](const TransitionCondition& c) { return c.mode == ConditionMode::Trigger; });
}

// An exact, case-sensitive search from the front. readStates also calls it on the list as far as
// it has been read, which is how a repeated name is caught before it is added.
std::optional<std::size_t> StateMachineAsset::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return i;
  return std::nullopt;
}

std::optional<std::size_t> StateMachineAsset::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return i;
  return std::nullopt;
}

Result<std::shared_ptr<const StateMachineAsset>> StateMachineAsset::parse(std::string_view json, std::string_view name,
                                                                          AssetCache& assets) {
  using R = Result<std::shared_ptr<const StateMachineAsset>>;
  // The same size and nesting limits apply to text passed in directly as to files, since this path
  // does not go through readText.
  auto parsed = Json::parse(json, {kMaxFileBytes, kMaxDepth});
  if (!parsed.ok()) return R::fail("state machine " + inQuotes(name) + ": " + parsed.error());
  auto built = fromJson(parsed.value(), name, assets);
  if (!built.ok()) return built.failure();
  // From here on the machine is only reachable as const, so animators sharing it cannot change it
  // under each other; their running values live in the animator.
  return std::shared_ptr<const StateMachineAsset>(std::move(built.value()));
}

Result<std::shared_ptr<StateMachineAsset>> StateMachineAsset::load(std::string_view assetPath, AssetCache& assets) {
  using R = Result<std::shared_ptr<StateMachineAsset>>;
  // Reading through the cache also records the file and its stamp for the load in progress, so a
  // kept machine can later be compared with the file on disk.
  auto text = assets.readText(assetPath, kMaxFileBytes);
  if (!text.ok()) return R::fail("state machine " + inQuotes(assetPath) + ": " + text.error());
  auto parsed = Json::parse(text.value(), {kMaxFileBytes, kMaxDepth});
  if (!parsed.ok()) return R::fail("state machine " + inQuotes(assetPath) + ": " + parsed.error());
  return fromJson(parsed.value(), assetPath, assets);
}

Result<std::shared_ptr<StateMachineAsset>> StateMachineAsset::fromJson(const Json& j, std::string_view name,
                                                                       AssetCache& assets) {
  using R = Result<std::shared_ptr<StateMachineAsset>>;
  const std::string at = "state machine " + inQuotes(name) + ": ";
  if (!j.isObject()) return R::fail(at + "must be an object, got " + std::string(toString(j.type())));
  if (auto s = json::onlyKeys(j, {"parameters", "defaultState", "states", "transitions"}, "a state machine"); !s.ok())
    return R::fail(at + s.error());
  auto m = std::make_shared<StateMachineAsset>();
  m->name_ = std::string(name);
  // Parameters may be left out. The list is then empty, and a transition with a condition fails in
  // readCondition because its parameter cannot be found.
  if (const Json* params = j.find("parameters"))
    if (auto s = m->readParameters(*params); !s.ok()) return R::fail(at + s.error());
  const Json* states = j.find("states");
  if (!states) return R::fail(at + "needs \"states\": a non-empty list");
  if (auto s = m->readStates(*states, assets); !s.ok()) return R::fail(at + s.error());
  // Without this key the default stays at index 0, the first state in the file, which exists
  // because readStates refuses an empty list. A value that is not text takes the same error path
  // as an unknown name.
  if (const Json* def = j.find("defaultState")) {
    const std::string* s = def->getString();
    auto index = s ? m->findState(*s) : std::nullopt;
    if (!index) return R::fail(at + "\"defaultState\" " + def->dump() + " is not one of its states");
    m->defaultState_ = *index;
  }
  if (const Json* transitions = j.find("transitions"))
    if (auto s = m->readTransitions(*transitions); !s.ok()) return R::fail(at + s.error());

  // One list per state, so transitionsFrom can index it with any valid state. Example: with 0: A
  // -> B, 1: any -> C, 2: A -> C and 3: any -> A, the list for A is 1, 3, 0, 2 and the list for B
  // is 1, 3.
  m->checkOrder_.assign(m->states_.size(), {});
  for (auto& order : m->checkOrder_)
    for (std::size_t i = 0; i < m->transitions_.size(); ++i)
      if (m->transitions_[i].from == StateTransition::kAny) order.push_back(i);
  // The test for kAny must come before the indexing: kAny is the largest size_t and would reach
  // far outside checkOrder_.
  for (std::size_t i = 0; i < m->transitions_.size(); ++i)
    if (m->transitions_[i].from != StateTransition::kAny) m->checkOrder_[m->transitions_[i].from].push_back(i);
  return m;
}

// Appends the parameters in file order; a condition stores the position in this list. Messages
// name a parameter by its number until its name is known, then by the name.
Status StateMachineAsset::readParameters(const Json& list) {
  if (!list.isArray()) return Status::fail("\"parameters\" must be a list, got " + list.dump());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& p = list.at(i);
    std::string where = "parameter " + std::to_string(i) + ": ";
    if (!p.isObject()) return Status::fail(where + "must be an object, got " + p.dump());
    if (auto s = json::onlyKeys(p, {"name", "type", "default"}, "a parameter"); !s.ok())
      return Status::fail(where + s.error());
    const Json* name = p.find("name");
    if (!name || !name->isString() || name->getString()->empty()) return Status::fail(where + "needs a \"name\" text");
    where = "parameter " + inQuotes(*name->getString()) + ": ";
    // Only earlier parameters are in the list at this point, so the second of two equal names is
    // the one reported.
    if (findParameter(*name->getString())) return Status::fail(where + "defined twice");
    AnimatorParameter param;
    param.name = *name->getString();
    const Json* type = p.find("type");
    // A missing type and one that is not text both give null here and fall through to the error
    // below, so the type has no default.
    const std::string* t = type ? type->getString() : nullptr;
    if (t && *t == "trigger")
      param.type = ParameterType::Trigger;
    else if (t && *t == "bool")
      param.type = ParameterType::Bool;
    else if (t && *t == "int")
      param.type = ParameterType::Int;
    else
      return Status::fail(where + "\"type\" must be \"trigger\", \"bool\" or \"int\"");
    // Every type is stored as an int: bools and triggers become 0 or 1, and a trigger may
    // therefore start out set. Without a default the value is 0.
    if (const Json* def = p.find("default")) {
      if (param.type == ParameterType::Int) {
        auto v = json::wholeNumber(*def, "\"default\"");
        if (!v.ok()) return Status::fail(where + v.error());
        param.defaultValue = v.value();
      } else {
        if (!def->isBool()) return Status::fail(where + "\"default\" must be true or false, got " + def->dump());
        param.defaultValue = *def->getBool() ? 1 : 0;
      }
    }
    parameters_.push_back(std::move(param));
  }
  return {};
}

Status StateMachineAsset::readStates(const Json& list, AssetCache& assets) {
  // Refusing an empty list is what makes state index 0 valid, on which the default state and an
  // animator's initial index rely.
  if (!list.isArray() || list.size() == 0) return Status::fail("\"states\" must be a non-empty list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& s = list.at(i);
    std::string where = "state " + std::to_string(i) + ": ";
    if (!s.isObject()) return Status::fail(where + "must be an object, got " + s.dump());
    const Json* name = s.find("name");
    if (!name || !name->isString() || name->getString()->empty()) return Status::fail(where + "needs a \"name\" text");
    where = "state " + inQuotes(*name->getString()) + ": ";
    if (auto st = json::onlyKeys(s, {"name", "clip", "speed", "loop"}, "a state"); !st.ok())
      return Status::fail(where + st.error());
    // readTransitions takes "any" as the wildcard before it looks at state names, so a state
    // called that could never be named as the source of a transition.
    if (*name->getString() == "any")
      return Status::fail(where + "the name 'any' is reserved for transitions from any state");
    if (findState(*name->getString())) return Status::fail(where + "defined twice");
    AnimatorState state;
    state.name = *name->getString();
    // A null clip means the same as none: the state animates nothing and counts as one second
    // long. Otherwise text is the path of a clip file and any other value is read as a clip
    // written in place.
    if (const Json* clip = s.find("clip"); clip && !clip->isNull()) {
      if (const std::string* path = clip->getString()) {
        // Asking the cache lets states and machines that name the same file share one clip. A clip
        // that fails to load fails the whole machine.
        auto loaded = assets.get<AnimationClip>(*path);
        if (!loaded.ok()) return Status::fail(where + loaded.error());
        state.clip = loaded.value();
      } else {
        auto inlined = AnimationClip::fromJson(*clip, "clip", assets);
        if (!inlined.ok()) return Status::fail(where + inlined.error());
        // An inline clip has no path of its own, so it is named after its place: state Idle of
        // m.json gives "m.json#Idle".
        inlined.value()->name = name_ + "#" + state.name;
        state.clip = inlined.value();
      }
    }
    if (const Json* speed = s.find("speed")) {
      auto v = speed->getNumber();
      // Zero is accepted and holds the state at its entry time, because time advances by frame
      // time x speed. Negative and non-finite speeds are refused.
      if (!v || !std::isfinite(*v) || *v < 0)
        return Status::fail(where + "\"speed\" must be a number from 0, got " + speed->dump());
      state.speed = static_cast<float>(*v);
    }
    // The clip's own setting is the default, and a "loop" on the state overrides it either way: a
    // looping clip with "loop": false plays once and holds its last frame. A state without a clip
    // does not loop unless it says so.
    state.loop = state.clip && state.clip->loop;
    if (const Json* loop = s.find("loop")) {
      if (!loop->isBool()) return Status::fail(where + "\"loop\" must be true or false, got " + loop->dump());
      state.loop = *loop->getBool();
    }
    states_.push_back(std::move(state));
  }
  return {};
}

// One of a transition's conditions: a parameter of this machine and a mode that applies to its
// type (with a value for the int modes).
Result<TransitionCondition> StateMachineAsset::readCondition(const Json& cj) const {
  using R = Result<TransitionCondition>;
  if (!cj.isObject()) return R::fail("must be an object, got " + cj.dump());
  if (auto s = json::onlyKeys(cj, {"param", "mode", "value"}, "a condition"); !s.ok()) return R::fail(s.error());
  const Json* param = cj.find("param");
  // A missing name, a name that is not text and an unknown name all end as no index and share one
  // message.
  auto index = param && param->getString() ? findParameter(*param->getString()) : std::nullopt;
  if (!index) return R::fail("\"param\" " + (param ? param->dump() : "(missing)") + " is not one of its parameters");
  TransitionCondition cond;
  cond.parameter = *index;
  const ParameterType type = parameters_[*index].type;
  const Json* mode = cj.find("mode");
  const std::string* m = mode ? mode->getString() : nullptr;
  // Triggers and bools have an obvious test, being set and being true, so their mode may be left
  // out. An int has no such default and must name its comparison.
  if (!mode) {
    if (type == ParameterType::Int) return R::fail("an int parameter needs a \"mode\"");
    cond.mode = type == ParameterType::Trigger ? ConditionMode::Trigger : ConditionMode::True;
  } else if (m && *m == "trigger")
    cond.mode = ConditionMode::Trigger;
  else if (m && *m == "true")
    cond.mode = ConditionMode::True;
  else if (m && *m == "false")
    cond.mode = ConditionMode::False;
  else if (m && *m == "equals")
    cond.mode = ConditionMode::Equals;
  else if (m && *m == "notEquals")
    cond.mode = ConditionMode::NotEquals;
  else if (m && *m == "greater")
    cond.mode = ConditionMode::Greater;
  else if (m && *m == "less")
    cond.mode = ConditionMode::Less;
  else
    return R::fail("\"mode\" must be trigger, true, false, equals, notEquals, greater or less, got " + mode->dump());
  const bool intMode = cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEquals ||
                       cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less;
  // Each mode belongs to exactly one parameter type: "greater" on a bool is refused, and so is
  // "true" on a trigger. Code that evaluates conditions can then rely on the mode to tell how to
  // read the value.
  const bool fits =
      (type == ParameterType::Trigger && cond.mode == ConditionMode::Trigger) ||
      (type == ParameterType::Bool && (cond.mode == ConditionMode::True || cond.mode == ConditionMode::False)) ||
      (type == ParameterType::Int && intMode);
  // The mode is never null in this message: a left-out mode was either filled in with one that
  // fits the type or already refused for an int.
  if (!fits)
    return R::fail("mode " + mode->dump() + " does not apply to " + inQuotes(parameters_[*index].name) + ", a " +
                   (type == ParameterType::Trigger ? "trigger"
                    : type == ParameterType::Bool  ? "bool"
                                                   : "int"));
  const Json* value = cj.find("value");
  // A comparison needs its number, and a value given with any other mode is refused instead of
  // being silently ignored.
  if (intMode) {
    if (!value) return R::fail("mode " + mode->dump() + " needs a \"value\"");
    auto v = json::wholeNumber(*value, "\"value\"");
    if (!v.ok()) return R::fail(v.error());
    cond.value = v.value();
  } else if (value) {
    return R::fail("mode " + (mode ? mode->dump() : "trigger/true") + " takes no \"value\"");
  }
  return cond;
}

// Needs the parameters and states to be complete, since it stores indices into both. File order is
// kept because it decides which transition is checked first.
Status StateMachineAsset::readTransitions(const Json& list) {
  if (!list.isArray()) return Status::fail("\"transitions\" must be a list, got " + list.dump());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& tj = list.at(i);
    std::string where = "transition " + std::to_string(i) + ": ";
    if (!tj.isObject()) return Status::fail(where + "must be an object, got " + tj.dump());
    if (auto s = json::onlyKeys(tj, {"from", "to", "conditions", "exitTime"}, "a transition"); !s.ok())
      return Status::fail(where + s.error());
    StateTransition t;
    const Json* from = tj.find("from");
    const Json* to = tj.find("to");
    const std::string* fromName = from ? from->getString() : nullptr;
    const std::string* toName = to ? to->getString() : nullptr;
    if (!fromName || !toName) return Status::fail(where + "needs \"from\" (a state or \"any\") and \"to\" (a state)");
    where = "transition " + std::to_string(i) + " (" + *fromName + " -> " + *toName + "): ";
    // For "any" the source keeps its initial value, kAny.
    if (*fromName != "any") {
      auto f = findState(*fromName);
      if (!f) return Status::fail(where + "\"from\" " + inQuotes(*fromName) + " is not one of its states");
      t.from = *f;
    }
    auto target = findState(*toName);
    if (!target) return Status::fail(where + "\"to\" " + inQuotes(*toName) + " is not one of its states");
    t.to = *target;
    // The time is counted in passes and may exceed 1: on a looping two-second clip, 2.5 is reached
    // after five seconds of clip time.
    if (const Json* exit = tj.find("exitTime")) {
      auto v = exit->getNumber();
      if (!v || !std::isfinite(*v) || *v < 0)
        return Status::fail(where + "\"exitTime\" must be a normalized time from 0, got " + exit->dump());
      t.exitTime = static_cast<float>(*v);
    }
    if (const Json* conds = tj.find("conditions")) {
      if (!conds->isArray()) return Status::fail(where + "\"conditions\" must be a list, got " + conds->dump());
      for (std::size_t c = 0; c < conds->size(); ++c) {
        auto cond = readCondition(conds->at(c));
        if (!cond.ok()) return Status::fail(where + "condition " + std::to_string(c) + ": " + cond.error());
        t.conditions.push_back(cond.value());
      }
    }
    // An exit time alone is not enough here. Such a transition is in the check order of every
    // state, its own target included.
    if (t.from == StateTransition::kAny && t.conditions.empty())
      return Status::fail(where + "a transition from any state needs a condition, or it would fire every frame");
    // An exit time is enough for this case: Idle -> Idle with exit time 1 restarts Idle after each
    // full pass.
    if (t.from == t.to && t.conditions.empty() && !t.exitTime)
      return Status::fail(
          where + "a transition to its own state needs a condition or an exit time, or it would restart every frame");
    transitions_.push_back(std::move(t));
  }
  return {};
}

namespace {
// The constant exists only so that its initialiser runs and registers the loader during static
// initialisation. Process sharing lets a loaded machine outlive one cache and be taken up by
// another with the same root.
const bool kLoadersRegistered = [] {
  AssetCache::registerLoader<StateMachineAsset>(
      [](std::string_view path, AssetCache& assets) { return StateMachineAsset::load(path, assets); },
      AssetCache::Sharing::Process);
  return true;
}();
}  // namespace

}  // namespace pc
