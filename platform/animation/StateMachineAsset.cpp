/*
 * Turns JSON text into immutable state machine and clip objects, refusing the first mistake it
 * meets with a message that names the exact spot. Work runs from the outside in: the machine
 * builder reads parameters, then states, then transitions, since later parts refer to earlier ones
 * by name and are stored as indices. States pull in clips, either from the asset cache or written
 * inline, and clips pull in tracks, keys, sprites and events. Each helper returns a result whose
 * error its caller prefixes with its own location. At playback only the track sampling and the
 * small lookups are needed, and they rely on the checks made while loading.
 */
#include "platform/animation/StateMachineAsset.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/assets/AssetCache.h"
#include "platform/scene/FieldCodec.h"
#include "platform/base/Json.h"

namespace pc {
namespace {

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Unknown members are refused so a misspelt key ("exittime") fails loudly instead of being
// silently ignored.
Status onlyKeys(const Json& object, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : object.members()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    return Status::fail("unknown member " + inQuotes(key) + " (expected " + list + ")");
  }
  return {};
}

// Shared by key times, event times and clip lengths, so all three obey one range: finite and from
// 0 to 1e6 seconds. The range is tested on the double before it is narrowed; near the upper end a
// float can only tell times about 0.06 s apart.
Result<float> readTime(const Json& j, std::string_view what) {
  auto n = j.getNumber();
  if (!n || !std::isfinite(*n) || *n < 0 || *n > 1e6)
    return Result<float>::fail(std::string(what) + " must be a number of seconds from 0, got " + j.dump());
  return static_cast<float>(*n);
}

// A value that isn't text skips the search and ends in the same error as an unknown name. The
// names must stay in step with toString(AnimatedProperty) and with the list spelled out in the
// message; a new property needs an entry in each.
Result<AnimatedProperty> readProperty(const Json& j) {
  static const std::pair<std::string_view, AnimatedProperty> kNames[] = {
      {"position", AnimatedProperty::Position}, {"anchoredPosition", AnimatedProperty::AnchoredPosition},
      {"rotation", AnimatedProperty::Rotation}, {"scale", AnimatedProperty::Scale},
      {"color", AnimatedProperty::Color},       {"alpha", AnimatedProperty::Alpha},
      {"active", AnimatedProperty::Active},     {"sprite", AnimatedProperty::Sprite}};
  if (const std::string* s = j.getString())
    for (const auto& [name, p] : kNames)
      if (*s == name) return p;
  return Result<AnimatedProperty>::fail(
      "\"property\" must be one of position, anchoredPosition, rotation, scale, color, alpha, active, sprite; got " +
      j.dump());
}

// Picks the properties for which readValue reports components. For the others readTrack leaves the
// track's component mask at its default.
bool isTransform(AnimatedProperty p) {
  return p == AnimatedProperty::Position || p == AnimatedProperty::AnchoredPosition ||
         p == AnimatedProperty::Rotation || p == AnimatedProperty::Scale;
}

// Reads one key value; for transform properties also reports which components it sets.
Result<KeyValue> readValue(const Json& j, AnimatedProperty property, unsigned& components, AssetCache& assets) {
  // Starts as four zeros and no sprite, so each case below fills in only the slots its property
  // uses.
  KeyValue out;
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::AnchoredPosition:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale: {
      const bool planar = property == AnimatedProperty::AnchoredPosition;
      // The short form exists only for rotation and scale; a bare number for position or
      // anchoredPosition goes on to the array reader instead. Rotation 90 gives v = {0, 0, 90, 0}
      // with only kZ set, and scale 2 gives {2, 2, 0, 0} with kX and kY. The zeros in the unset
      // slots are placeholders that the mask marks as not written.
      if (auto n = j.getNumber();
          n && (property == AnimatedProperty::Rotation || property == AnimatedProperty::Scale)) {
        // A single number: the rotation in the plane, or a uniform scale of x and y.
        if (property == AnimatedProperty::Rotation) {
          out.v[2] = static_cast<float>(*n);
          components = AnimationTrack::kZ;
        } else {
          out.v[0] = out.v[1] = static_cast<float>(*n);
          components = AnimationTrack::kX | AnimationTrack::kY;
        }
        return out;
      }
      float f[3] = {0, 0, 0};
      // anchoredPosition has no z, so both counts passed are 2; the other properties pass 2 and 3.
      if (auto s = detail::readFloats(j, f, 2, planar ? 2 : 3, planar ? "[x, y]" : "[x, y] or [x, y, z]"); !s.ok())
        return Result<KeyValue>::fail(s.error());
      out.v = {f[0], f[1], f[2], 0};
      // The mask records whether z was written at all, which the value can't show: [1, 2] and [1,
      // 2, 0] both store z as 0, but the first gives mask 3 and leaves the object's z alone, while
      // the second gives 7 and sets it to 0.
      components = AnimationTrack::kX | AnimationTrack::kY | (j.size() == 3 ? AnimationTrack::kZ : 0u);
      return out;
    }
    case AnimatedProperty::Color: {
      auto c = detail::parseColor(j);
      if (!c.ok()) return Result<KeyValue>::fail(c.error());
      out.v = {c.value().r, c.value().g, c.value().b, c.value().a};
      return out;
    }
    case AnimatedProperty::Alpha: {
      auto n = j.getNumber();
      if (!n || *n < 0 || *n > 1) return Result<KeyValue>::fail("expected an opacity from 0 to 1, got " + j.dump());
      out.v[0] = static_cast<float>(*n);
      return out;
    }
    case AnimatedProperty::Active: {
      auto b = j.getBool();
      if (!b) return Result<KeyValue>::fail("expected true or false, got " + j.dump());
      // Stored as a number so that active keys share the float array with the other properties.
      out.v[0] = *b ? 1.0f : 0.0f;
      return out;
    }
    case AnimatedProperty::Sprite: {
      // Null is a real key value that means "show no sprite", not a missing one, so it succeeds
      // with the empty reference.
      if (j.isNull()) return out;
      const std::string* path = j.getString();
      if (!path) return Result<KeyValue>::fail("expected a sprite asset path or null, got " + j.dump());
      // Sprites are resolved while the clip is being read, so a wrong path fails the whole clip at
      // load time rather than when the key is reached.
      auto sprite = assets.get<Sprite>(*path);
      if (!sprite.ok()) return Result<KeyValue>::fail("sprite " + inQuotes(*path) + ": " + sprite.error());
      out.sprite = sprite.value();
      return out;
    }
  }
  // Reached only if the enum holds a value without a case above.
  return out;
}

// The property has to be read before the keys, because readValue interprets each "v" according to
// it. The result keeps two promises that sample() depends on: at least one key, and times that
// never go backwards.
Result<AnimationTrack> readTrack(const Json& j, AssetCache& assets) {
  if (!j.isObject()) return Result<AnimationTrack>::fail("must be an object, got " + j.dump());
  if (auto s = onlyKeys(j, {"path", "property", "keys", "interpolation"}); !s.ok())
    return Result<AnimationTrack>::fail(s.error());
  AnimationTrack track;
  // Without a "path" the track keeps the empty string, which addresses the animator's own object.
  if (const Json* path = j.find("path")) {
    if (!path->isString()) return Result<AnimationTrack>::fail("\"path\" must be a text, got " + path->dump());
    track.path = *path->getString();
  }
  const Json* property = j.find("property");
  if (!property) return Result<AnimationTrack>::fail("needs a \"property\"");
  auto p = readProperty(*property);
  if (!p.ok()) return Result<AnimationTrack>::fail(p.error());
  track.property = p.value();
  if (const Json* interp = j.find("interpolation")) {
    const std::string* s = interp->getString();
    if (s && *s == "linear")
      track.interpolation = KeyInterpolation::Linear;
    else if (s && *s == "step")
      track.interpolation = KeyInterpolation::Step;
    else
      return Result<AnimationTrack>::fail("\"interpolation\" must be \"linear\" or \"step\", got " + interp->dump());
  }
  // Done after the check above, so an unknown interpolation is still refused here, while "linear"
  // is accepted and overridden. Blending would make no sense for these two: active would pass
  // through fractions between 0 and 1, and the linear branch of sample() doesn't carry a sprite
  // across.
  if (track.property == AnimatedProperty::Active || track.property == AnimatedProperty::Sprite)
    track.interpolation = KeyInterpolation::Step;

  const Json* keys = j.find("keys");
  // An empty list is refused because sample() and the clip length both read the first or last key
  // without checking.
  if (!keys || !keys->isArray() || keys->size() == 0)
    return Result<AnimationTrack>::fail("needs \"keys\": a non-empty list of {\"t\", \"v\"}");
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const Json& k = keys->at(i);
    const std::string where = "key " + std::to_string(i) + ": ";
    if (!k.isObject()) return Result<AnimationTrack>::fail(where + "must be an object {\"t\", \"v\"}, got " + k.dump());
    if (auto s = onlyKeys(k, {"t", "v"}); !s.ok()) return Result<AnimationTrack>::fail(where + s.error());
    const Json* t = k.find("t");
    const Json* v = k.find("v");
    if (!t || !v) return Result<AnimationTrack>::fail(where + "needs \"t\" and \"v\"");
    auto time = readTime(*t, "\"t\"");
    if (!time.ok()) return Result<AnimationTrack>::fail(where + time.error());
    // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, the value blends
    // towards the second key up to time 1 and continues from the third. The comparison uses the
    // narrowed floats, the same values that are stored.
    if (!track.keys.empty() && time.value() < track.keys.back().t)
      return Result<AnimationTrack>::fail(where + "time " + t->dump() + " comes before the previous key's");
    unsigned components = 0;
    auto value = readValue(*v, track.property, components, assets);
    if (!value.ok()) return Result<AnimationTrack>::fail(where + value.error());
    // A track has one component mask for all its keys, so key 0 fixes it and the rest must match.
    // Scale 2 and [2, 3] may be mixed, since both give x and y, but rotation 90 (mask 4) and [0,
    // 0, 90] (mask 7) may not, although they describe the same angle.
    if (isTransform(track.property)) {
      if (i == 0)
        track.components = components;
      else if (components != track.components)
        return Result<AnimationTrack>::fail(where + "sets other components than key 0 (" + v->dump() +
                                            "); every key of a track must have the same form");
    }
    track.keys.push_back({time.value(), std::move(value.value())});
  }
  return track;
}

// Needs the clip's final length, so the caller must settle that first. Event order isn't checked
// here; the caller sorts afterwards.
Result<AnimationEvent> readEvent(const Json& j, float length) {
  if (!j.isObject()) return Result<AnimationEvent>::fail("must be an object, got " + j.dump());
  if (auto s = onlyKeys(j, {"t", "operation", "arg"}); !s.ok()) return Result<AnimationEvent>::fail(s.error());
  AnimationEvent e;
  const Json* t = j.find("t");
  if (!t) return Result<AnimationEvent>::fail("needs \"t\"");
  auto time = readTime(*t, "\"t\"");
  if (!time.ok()) return Result<AnimationEvent>::fail(time.error());
  // An event exactly at the end is accepted; only a later one is refused.
  if (time.value() > length)
    return Result<AnimationEvent>::fail("time " + t->dump() + " is after the clip's length " +
                                        Json(static_cast<double>(length)).dump() + ", so it would never fire");
  e.t = time.value();
  const Json* op = j.find("operation");
  if (!op || !op->isString() || op->getString()->empty())
    return Result<AnimationEvent>::fail("needs \"operation\": the name of an operation");
  e.operation = *op->getString();
  // The type of the argument follows the way the JSON number is classified: an integer becomes an
  // int and a fractional number a float. An explicit null is the same as leaving "arg" out, and
  // lists and objects are refused.
  if (const Json* arg = j.find("arg")) {
    switch (arg->type()) {
      case Json::Type::Null: break;
      case Json::Type::Bool: e.arg = Arg(*arg->getBool()); break;
      case Json::Type::Int: {
        // An integer that doesn't fit, such as 3000000000 with a 32-bit int, is an error rather
        // than being wrapped or turned into a float.
        auto i = arg->getInt<int>();
        if (!i) return Result<AnimationEvent>::fail("\"arg\" " + arg->dump() + " is out of the int range");
        e.arg = Arg(*i);
        break;
      }
      case Json::Type::Float: e.arg = Arg(static_cast<float>(*arg->getNumber())); break;
      case Json::Type::String: e.arg = Arg(*arg->getString()); break;
      default: return Result<AnimationEvent>::fail("\"arg\" must be a number, text or bool, got " + arg->dump());
    }
  }
  return e;
}

Result<int> readInt(const Json& j, std::string_view what) {
  auto i = j.getInt<int>();
  if (!i) return Result<int>::fail(std::string(what) + " must be a whole number, got " + j.dump());
  return *i;
}

}  // namespace

// The reverse of the table in readProperty. The return after the switch only serves values outside
// the enum.
std::string_view toString(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position: return "position";
    case AnimatedProperty::AnchoredPosition: return "anchoredPosition";
    case AnimatedProperty::Rotation: return "rotation";
    case AnimatedProperty::Scale: return "scale";
    case AnimatedProperty::Color: return "color";
    case AnimatedProperty::Alpha: return "alpha";
    case AnimatedProperty::Active: return "active";
    case AnimatedProperty::Sprite: return "sprite";
  }
  return "position";
}

// Requires at least one key. The two early returns clamp times outside the range and also
// guarantee that the search below finds a key with another before it. With a single key, one of
// them applies to any ordinary time.
KeyValue AnimationTrack::sample(float t) const {
  // If several keys share the first time, the first of them is returned at exactly that time; just
  // after it, the last of them is the starting point.
  if (t <= keys.front().t) return keys.front().value;
  if (t >= keys.back().t) return keys.back().value;
  // First key after t; the one before it is at or before t, and strictly earlier than it.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.t; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (interpolation == KeyInterpolation::Step) return a.value;
  // The divisor can't be zero: b is later than t and a is at or before it, even where neighbouring
  // keys share a time. With keys 10 at 0 s and 20 at 2 s, t = 0.5 gives f = 0.25 and a value of
  // 12.5.
  const float f = (t - a.t) / (b.t - a.t);
  KeyValue out;
  // Each slot is blended as a plain number. Rotation therefore doesn't take the shorter way round:
  // halfway from 350 to 10 degrees is 180, not 0. The sprite stays empty, which is harmless
  // because sprite tracks always step.
  for (std::size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.value.v[i] + (b.value.v[i] - a.value.v[i]) * f;
  return out;
}

// The order matters: tracks come first, then the length, which may be derived from their keys, and
// last the events, which are checked against that length. Used both for clip files and for clips
// written inside a state.
Result<std::shared_ptr<AnimationClip>> AnimationClip::fromJson(const Json& j, std::string_view where,
                                                               AssetCache& assets) {
  using R = Result<std::shared_ptr<AnimationClip>>;
  const std::string at = std::string(where) + ": ";
  if (!j.isObject()) return R::fail(at + "a clip must be an object, got " + j.dump());
  if (auto s = onlyKeys(j, {"length", "loop", "tracks", "events"}); !s.ok()) return R::fail(at + s.error());
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::string(where);
  if (const Json* loop = j.find("loop")) {
    if (!loop->isBool()) return R::fail(at + "\"loop\" must be true or false, got " + loop->dump());
    clip->loop = *loop->getBool();
  }
  if (const Json* tracks = j.find("tracks")) {
    if (!tracks->isArray()) return R::fail(at + "\"tracks\" must be a list, got " + tracks->dump());
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const Json& tj = tracks->at(i);
      std::string name = "track " + std::to_string(i);
      // The path is peeked at only to make messages easier to place; readTrack does the actual
      // checking of it.
      if (const Json* path = tj.find("path"); path && path->isString())
        name += " (path " + inQuotes(*path->getString()) + ")";
      auto track = readTrack(tj, assets);
      if (!track.ok()) return R::fail(at + name + ": " + track.error());
      clip->tracks.push_back(std::move(track.value()));
    }
  }
  // Key times never decrease within a track, so its last key is its latest and no full scan is
  // needed. Without tracks this stays 0.
  float lastKey = 0;
  for (const auto& t : clip->tracks) lastKey = std::max(lastKey, t.keys.back().t);
  const Json* events = j.find("events");
  if (events && !events->isArray()) return R::fail(at + "\"events\" must be a list, got " + events->dump());
  // An explicit length is taken as given and may be shorter than the last key; only events beyond
  // it are refused.
  if (const Json* length = j.find("length")) {
    auto l = readTime(*length, "\"length\"");
    if (!l.ok()) return R::fail(at + l.error());
    clip->length = l.value();
  } else {
    // Without a length the clip lasts until its last key or event.
    clip->length = lastKey;
    // Event times are read raw here, since readEvent can't run until the length is known; a bad
    // time still fails there. With a last key at 1.5 and an event at 2 the length becomes 2. The
    // cast matches the one in readTime, so the latest event compares equal to the length, not
    // after it.
    if (events)
      for (const Json& e : events->items())
        if (const Json* t = e.find("t"); t && t->getNumber())
          clip->length = std::max(clip->length, static_cast<float>(*t->getNumber()));
  }
  if (events) {
    for (std::size_t i = 0; i < events->size(); ++i) {
      auto e = readEvent(events->at(i), clip->length);
      if (!e.ok()) return R::fail(at + "event " + std::to_string(i) + ": " + e.error());
      clip->events.push_back(std::move(e.value()));
    }
    // A stable sort keeps events with equal times in file order. Sorting comes after the loop so
    // that the event numbers in errors match the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.t < b.t; });
  }
  return clip;
}

// Reads and parses under the same size and depth limits as a state machine file.
Result<std::shared_ptr<AnimationClip>> AnimationClip::load(std::string_view assetPath, AssetCache& assets) {
  using R = Result<std::shared_ptr<AnimationClip>>;
  const std::string where = "animation clip " + inQuotes(assetPath);
  auto text = assets.readText(assetPath, StateMachineAsset::kMaxFileBytes);
  if (!text.ok()) return R::fail(where + ": " + text.error());
  auto json = Json::parse(text.value(), {StateMachineAsset::kMaxFileBytes, StateMachineAsset::kMaxDepth});
  if (!json.ok()) return R::fail(where + ": " + json.error());
  auto clip = fromJson(json.value(), where, assets);
  // fromJson used the whole message prefix, "animation clip '...'", as the name; the plain asset
  // path replaces it once the clip is built.
  if (clip.ok()) clip.value()->name = std::string(assetPath);
  return clip;
}

// False for a transition without conditions.
bool StateTransition::consumesTrigger() const {
  return std::any_of(conditions.begin(), conditions.end(),
                     [](const TransitionCondition& c) { return c.mode == ConditionMode::Trigger; });
}

// A linear search in file order. readStates also calls it on the half-built list to detect
// duplicates, which is why a name can match at most one state.
std::optional<std::size_t> StateMachineAsset::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return i;
  return std::nullopt;
}

// Like findState; readParameters uses it to refuse a second definition, and readTransitions to
// turn condition names into indices.
std::optional<std::size_t> StateMachineAsset::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return i;
  return std::nullopt;
}

// Builds from text already in memory, with no file read. Errors from fromJson already name the
// machine, so they pass through without a second prefix. The result is handed out as const, as a
// built machine must not change.
Result<std::shared_ptr<const StateMachineAsset>> StateMachineAsset::parse(std::string_view json, std::string_view name,
                                                                          AssetCache& assets) {
  using R = Result<std::shared_ptr<const StateMachineAsset>>;
  auto parsed = Json::parse(json, {kMaxFileBytes, kMaxDepth});
  if (!parsed.ok()) return R::fail("state machine " + inQuotes(name) + ": " + parsed.error());
  auto built = fromJson(parsed.value(), name, assets);
  if (!built.ok()) return R::fail(built.error());
  return std::shared_ptr<const StateMachineAsset>(std::move(built.value()));
}

Result<std::shared_ptr<StateMachineAsset>> StateMachineAsset::load(std::string_view assetPath, AssetCache& assets) {
  using R = Result<std::shared_ptr<StateMachineAsset>>;
  auto text = assets.readText(assetPath, kMaxFileBytes);
  if (!text.ok()) return R::fail("state machine " + inQuotes(assetPath) + ": " + text.error());
  auto parsed = Json::parse(text.value(), {kMaxFileBytes, kMaxDepth});
  if (!parsed.ok()) return R::fail("state machine " + inQuotes(assetPath) + ": " + parsed.error());
  return fromJson(parsed.value(), assetPath, assets);
}

// Parameters and states must be complete before transitions are read, because transitions look
// both up by name and keep indices. Those indices stay valid only while the lists are neither
// reordered nor shortened. A failure at any step drops the partly built machine.
Result<std::shared_ptr<StateMachineAsset>> StateMachineAsset::fromJson(const Json& j, std::string_view name,
                                                                       AssetCache& assets) {
  using R = Result<std::shared_ptr<StateMachineAsset>>;
  const std::string at = "state machine " + inQuotes(name) + ": ";
  if (!j.isObject()) return R::fail(at + "must be an object, got " + std::string(toString(j.type())));
  if (auto s = onlyKeys(j, {"parameters", "defaultState", "states", "transitions"}); !s.ok())
    return R::fail(at + s.error());
  auto m = std::make_shared<StateMachineAsset>();
  m->name_ = std::string(name);
  if (const Json* params = j.find("parameters"))
    if (auto s = m->readParameters(*params); !s.ok()) return R::fail(at + s.error());
  const Json* states = j.find("states");
  if (!states) return R::fail(at + "needs \"states\": a non-empty list");
  if (auto s = m->readStates(*states, assets); !s.ok()) return R::fail(at + s.error());
  // When left out, the index stays 0, so the first state in the file is the default. A value that
  // isn't text gets the same error as an unknown name.
  if (const Json* def = j.find("defaultState")) {
    const std::string* s = def->getString();
    auto index = s ? m->findState(*s) : std::nullopt;
    if (!index) return R::fail(at + "\"defaultState\" " + def->dump() + " is not one of its states");
    m->defaultState_ = *index;
  }
  if (const Json* transitions = j.find("transitions"))
    if (auto s = m->readTransitions(*transitions); !s.ok()) return R::fail(at + s.error());

  // One list per state, built once all transitions are known. Transitions 0: A -> B, 1: any -> C
  // and 2: A -> C give A the order 1, 0, 2, while B and C each get just 1. The "any" entries need
  // a pass of their own to come first, and kAny must never be used as an index into these lists.
  m->checkOrder_.assign(m->states_.size(), {});
  for (auto& order : m->checkOrder_)
    for (std::size_t i = 0; i < m->transitions_.size(); ++i)
      if (m->transitions_[i].from == StateTransition::kAny) order.push_back(i);
  for (std::size_t i = 0; i < m->transitions_.size(); ++i)
    if (m->transitions_[i].from != StateTransition::kAny) m->checkOrder_[m->transitions_[i].from].push_back(i);
  return m;
}

// Parameters keep file order, and their position is the index that conditions store.
Status StateMachineAsset::readParameters(const Json& list) {
  if (!list.isArray()) return Status::fail("\"parameters\" must be a list, got " + list.dump());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& p = list.at(i);
    std::string where = "parameter " + std::to_string(i) + ": ";
    if (!p.isObject()) return Status::fail(where + "must be an object, got " + p.dump());
    if (auto s = onlyKeys(p, {"name", "type", "default"}); !s.ok()) return Status::fail(where + s.error());
    const Json* name = p.find("name");
    if (!name || !name->isString() || name->getString()->empty()) return Status::fail(where + "needs a \"name\" text");
    where = "parameter " + inQuotes(*name->getString()) + ": ";
    if (findParameter(*name->getString())) return Status::fail(where + "defined twice");
    AnimatorParameter param;
    param.name = *name->getString();
    const Json* type = p.find("type");
    // A missing type, one that isn't text and an unknown word all end in the same error; there is
    // no default type.
    const std::string* t = type ? type->getString() : nullptr;
    if (t && *t == "trigger")
      param.type = ParameterType::Trigger;
    else if (t && *t == "bool")
      param.type = ParameterType::Bool;
    else if (t && *t == "int")
      param.type = ParameterType::Int;
    else
      return Status::fail(where + "\"type\" must be \"trigger\", \"bool\" or \"int\"");
    // Without "default" the value stays 0, meaning false or an unset trigger. Bools and triggers
    // accept only true or false, so 1 is refused for them, while an int parameter takes only whole
    // numbers.
    if (const Json* def = p.find("default")) {
      if (param.type == ParameterType::Int) {
        auto v = readInt(*def, "\"default\"");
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

// Needs the machine's name to be set already, as inline clips are named after it. An empty list is
// refused because the default state index must point at something.
Status StateMachineAsset::readStates(const Json& list, AssetCache& assets) {
  if (!list.isArray() || list.size() == 0) return Status::fail("\"states\" must be a non-empty list");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& s = list.at(i);
    std::string where = "state " + std::to_string(i) + ": ";
    if (!s.isObject()) return Status::fail(where + "must be an object, got " + s.dump());
    const Json* name = s.find("name");
    if (!name || !name->isString() || name->getString()->empty()) return Status::fail(where + "needs a \"name\" text");
    where = "state " + inQuotes(*name->getString()) + ": ";
    if (auto st = onlyKeys(s, {"name", "clip", "speed", "loop"}); !st.ok()) return Status::fail(where + st.error());
    // readTransitions tests for "any" before it looks up states, so a state of this name could
    // never be the source of a transition.
    if (*name->getString() == "any")
      return Status::fail(where + "the name 'any' is reserved for transitions from any state");
    if (findState(*name->getString())) return Status::fail(where + "defined twice");
    AnimatorState state;
    state.name = *name->getString();
    // A missing or null clip gives a state that animates nothing. Text is an asset path and goes
    // through the cache; any other value is read as a clip belonging to this state alone.
    if (const Json* clip = s.find("clip"); clip && !clip->isNull()) {
      if (const std::string* path = clip->getString()) {
        auto loaded = assets.get<AnimationClip>(*path);
        if (!loaded.ok()) return Status::fail(where + loaded.error());
        state.clip = loaded.value();
      } else {
        // The short name "clip" is enough here, since the callers add the rest: "state machine
        // 'm.json': state 'Idle': clip: ...".
        auto inlined = AnimationClip::fromJson(*clip, "clip", assets);
        if (!inlined.ok()) return Status::fail(where + inlined.error());
        // An inline clip has no path, so it gets one made up from its owner, such as
        // "m.json#Idle".
        inlined.value()->name = name_ + "#" + state.name;
        state.clip = inlined.value();
      }
    }
    // Zero is allowed, negative speeds are not. Without the member the speed stays 1.
    if (const Json* speed = s.find("speed")) {
      auto v = speed->getNumber();
      if (!v || !std::isfinite(*v) || *v < 0)
        return Status::fail(where + "\"speed\" must be a number from 0, got " + speed->dump());
      state.speed = static_cast<float>(*v);
    }
    // The clip's own setting is the default and the state's "loop" overrides it either way. The
    // override is stored in the state, leaving a clip that other states may use untouched.
    state.loop = state.clip && state.clip->loop;
    if (const Json* loop = s.find("loop")) {
      if (!loop->isBool()) return Status::fail(where + "\"loop\" must be true or false, got " + loop->dump());
      state.loop = *loop->getBool();
    }
    states_.push_back(std::move(state));
  }
  return {};
}

// Resolves every name to an index, so playback needs no text lookups. Must run after
// readParameters and readStates.
Status StateMachineAsset::readTransitions(const Json& list) {
  if (!list.isArray()) return Status::fail("\"transitions\" must be a list, got " + list.dump());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& tj = list.at(i);
    std::string where = "transition " + std::to_string(i) + ": ";
    if (!tj.isObject()) return Status::fail(where + "must be an object, got " + tj.dump());
    if (auto s = onlyKeys(tj, {"from", "to", "conditions", "exitTime"}); !s.ok())
      return Status::fail(where + s.error());
    StateTransition t;
    const Json* from = tj.find("from");
    const Json* to = tj.find("to");
    const std::string* fromName = from ? from->getString() : nullptr;
    const std::string* toName = to ? to->getString() : nullptr;
    if (!fromName || !toName) return Status::fail(where + "needs \"from\" (a state or \"any\") and \"to\" (a state)");
    where = "transition " + std::to_string(i) + " (" + *fromName + " -> " + *toName + "): ";
    // For "any" the source simply keeps its default, kAny. The target has no such form: "to" must
    // be a real state.
    if (*fromName != "any") {
      auto f = findState(*fromName);
      if (!f) return Status::fail(where + "\"from\" " + inQuotes(*fromName) + " is not one of its states");
      t.from = *f;
    }
    auto target = findState(*toName);
    if (!target) return Status::fail(where + "\"to\" " + inQuotes(*toName) + " is not one of its states");
    t.to = *target;
    // Counted in passes through the state, not in seconds: 0.75 on a two-second clip means 1.5 s
    // into it. Values above 1 are accepted. Left out, the optional stays empty, which differs from
    // an exit time of 0.
    if (const Json* exit = tj.find("exitTime")) {
      auto v = exit->getNumber();
      if (!v || !std::isfinite(*v) || *v < 0)
        return Status::fail(where + "\"exitTime\" must be a normalized time from 0, got " + exit->dump());
      t.exitTime = static_cast<float>(*v);
    }
    if (const Json* conds = tj.find("conditions")) {
      if (!conds->isArray()) return Status::fail(where + "\"conditions\" must be a list, got " + conds->dump());
      for (std::size_t c = 0; c < conds->size(); ++c) {
        const Json& cj = conds->at(c);
        const std::string cw = where + "condition " + std::to_string(c) + ": ";
        if (!cj.isObject()) return Status::fail(cw + "must be an object, got " + cj.dump());
        if (auto s = onlyKeys(cj, {"param", "mode", "value"}); !s.ok()) return Status::fail(cw + s.error());
        const Json* param = cj.find("param");
        // A missing "param", one that isn't text and an unknown name all leave the index empty and
        // share one error.
        auto index = param && param->getString() ? findParameter(*param->getString()) : std::nullopt;
        if (!index)
          return Status::fail(cw + "\"param\" " + (param ? param->dump() : "(missing)") +
                              " is not one of its parameters");
        TransitionCondition cond;
        cond.parameter = *index;
        const ParameterType type = parameters_[*index].type;
        const Json* mode = cj.find("mode");
        const std::string* m = mode ? mode->getString() : nullptr;
        // A trigger or bool has an obvious test, so its mode may be left out: fired, or true. An
        // int has none and must name its comparison.
        if (!mode) {
          if (type == ParameterType::Int) return Status::fail(cw + "an int parameter needs a \"mode\"");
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
          return Status::fail(cw + "\"mode\" must be trigger, true, false, equals, notEquals, greater or less, got " +
                              mode->dump());
        const bool intMode = cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEquals ||
                             cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less;
        // Each parameter type accepts only its own modes, so "greater" on a bool or "true" on a
        // trigger is refused. The modes filled in above for a missing "mode" always fit, which is
        // why the message can use mode without a null check.
        const bool fits =
            (type == ParameterType::Trigger && cond.mode == ConditionMode::Trigger) ||
            (type == ParameterType::Bool && (cond.mode == ConditionMode::True || cond.mode == ConditionMode::False)) ||
            (type == ParameterType::Int && intMode);
        if (!fits)
          return Status::fail(cw + "mode " + mode->dump() + " does not apply to " + inQuotes(parameters_[*index].name) +
                              ", a " +
                              (type == ParameterType::Trigger ? "trigger"
                               : type == ParameterType::Bool  ? "bool"
                                                              : "int"));
        const Json* value = cj.find("value");
        // An integer comparison implies that "mode" was written, since a missing one on an int
        // parameter has already failed. For the other modes a "value" would have no effect, so it
        // is refused instead of being ignored.
        if (intMode) {
          if (!value) return Status::fail(cw + "mode " + mode->dump() + " needs a \"value\"");
          auto v = readInt(*value, "\"value\"");
          if (!v.ok()) return Status::fail(cw + v.error());
          cond.value = v.value();
        } else if (value) {
          return Status::fail(cw + "mode " + (mode ? mode->dump() : "trigger/true") + " takes no \"value\"");
        }
        t.conditions.push_back(cond);
      }
    }
    // An exit time isn't enough here: "any" with only an exit time is refused as well.
    if (t.from == StateTransition::kAny && t.conditions.empty())
      return Status::fail(where + "a transition from any state needs a condition, or it would fire every frame");
    // For a transition from a state to itself an exit time does suffice, as it lets the state play
    // before restarting. Between two different states neither is required.
    if (t.from == t.to && t.conditions.empty() && !t.exitTime)
      return Status::fail(
          where + "a transition to its own state needs a condition or an exit time, or it would restart every frame");
    transitions_.push_back(std::move(t));
  }
  return {};
}

namespace {
// The constant exists for the side effect of its initialiser, which registers both loaders during
// static initialisation. The clip loader is what lets readStates fetch clips by path through the
// cache, so both registrations belong together.
const bool kLoadersRegistered = [] {
  AssetCache::registerLoader<StateMachineAsset>(
      [](std::string_view path, AssetCache& assets) { return StateMachineAsset::load(path, assets); });
  AssetCache::registerLoader<AnimationClip>(
      [](std::string_view path, AssetCache& assets) { return AnimationClip::load(path, assets); });
  return true;
}();
}  // namespace

}  // namespace pc
