/*
 * Turns the JSON of an animation clip into a checked AnimationClip and works out a track's value
 * at a clip time. Loading reads and parses the asset, then builds the tracks, settles the length
 * and reads the events, in that order, because a missing length comes from the key and event times
 * and each event is checked against the length. The readers return a Result, so the first error
 * ends the whole clip, and callers put the place (clip, track, key or event) in front of the
 * message. A static initializer at the end registers the loader with AssetCache.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/animation/StateMachineAsset.h"
#include "platform/assets/AssetCache.h"
#include "platform/base/Json.h"
#include "platform/base/JsonReader.h"
#include "platform/scene/FieldCodec.h"

namespace pc {
namespace {

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Accepts 0 to 1000000 seconds and checks the range before narrowing to float. `what` is the field
// name that begins the message.
Result<float> readTime(const Json& j, std::string_view what) {
  auto n = j.getNumber();
  if (!n || !std::isfinite(*n) || *n < 0 || *n > 1e6)
    return Result<float>::fail(std::string(what) + " must be a number of seconds from 0, got " + j.dump());
  return static_cast<float>(*n);
}

// Matches the exact, case-sensitive spelling; a value that is not a string falls through to the
// same error. A new property needs an entry here and in the message, a case in readValue and one
// in toString.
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

// These are the properties whose keys may set only some components, so readTrack holds all keys of
// such a track to one component mask.
bool isTransform(AnimatedProperty p) {
  return p == AnimatedProperty::Position || p == AnimatedProperty::AnchoredPosition ||
         p == AnimatedProperty::Rotation || p == AnimatedProperty::Scale;
}

// Reads one key value; for transform properties also reports which components it sets.
Result<KeyValue> readValue(const Json& j, AnimatedProperty property, unsigned& components, AssetCache& assets) {
  // Starts with four zeros and a null sprite, so slots a case does not write stay 0. Cases other
  // than the transform ones leave `components` as the caller set it.
  KeyValue out;
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::AnchoredPosition:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale: {
      const bool planar = property == AnimatedProperty::AnchoredPosition;
      // A bare number is taken only for rotation and scale; for the two position properties it
      // goes on to readFloats, which is asked for a list.
      if (auto n = j.getNumber();
          n && (property == AnimatedProperty::Rotation || property == AnimatedProperty::Scale)) {
        // A single number: the rotation in the plane, or a uniform scale of x and y.
        if (property == AnimatedProperty::Rotation) {
          // For example, 90 gives v = {0, 0, 90, 0} with only kZ set, so the target's x and y
          // angles are not overwritten with the zeros.
          out.v[2] = static_cast<float>(*n);
          components = AnimationTrack::kZ;
        } else {
          // For example, 1.5 gives v = {1.5, 1.5, 0, 0}; kZ stays out of the mask, or the target's
          // z scale would become 0.
          out.v[0] = out.v[1] = static_cast<float>(*n);
          components = AnimationTrack::kX | AnimationTrack::kY;
        }
        return out;
      }
      float f[3] = {0, 0, 0};
      if (auto s = detail::readFloats(j, f, 2, planar ? 2 : 3, planar ? "[x, y]" : "[x, y] or [x, y, z]"); !s.ok())
        return s.failure();
      out.v = {f[0], f[1], f[2], 0};
      // The list's length decides whether z is written: [10, 20] leaves the target's z alone,
      // while [10, 20, 0] sets it to 0.
      components = AnimationTrack::kX | AnimationTrack::kY | (j.size() == 3 ? AnimationTrack::kZ : 0u);
      return out;
    }
    case AnimatedProperty::Color: {
      auto c = detail::parseColor(j);
      if (!c.ok()) return c.failure();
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
      out.v[0] = *b ? 1.0f : 0.0f;
      return out;
    }
    case AnimatedProperty::Sprite: {
      // A null is a valid key and leaves the sprite empty, which lets a track take the image away.
      if (j.isNull()) return out;
      const std::string* path = j.getString();
      if (!path) return Result<KeyValue>::fail("expected a sprite asset path or null, got " + j.dump());
      // The sprite is fetched while the clip is parsed, so a bad path fails the clip with a
      // message instead of showing up during play.
      auto sprite = assets.get<Sprite>(*path);
      if (!sprite.ok()) return Result<KeyValue>::fail("sprite " + inQuotes(*path) + ": " + sprite.error());
      out.sprite = sprite.value();
      return out;
    }
  }
  // Each case above returns, so only a value outside the enum gets here.
  return out;
}

Result<AnimationTrack> readTrack(const Json& j, AssetCache& assets) {
  if (!j.isObject()) return Result<AnimationTrack>::fail("must be an object, got " + j.dump());
  if (auto s = json::onlyKeys(j, {"path", "property", "keys", "interpolation"}, "a track"); !s.ok()) return s.failure();
  AnimationTrack track;
  if (const Json* path = j.find("path")) {
    if (!path->isString()) return Result<AnimationTrack>::fail("\"path\" must be a text, got " + path->dump());
    track.path = *path->getString();
  }
  const Json* property = j.find("property");
  if (!property) return Result<AnimationTrack>::fail("needs a \"property\"");
  auto p = readProperty(*property);
  if (!p.ok()) return p.failure();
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
  // Comes after "interpolation" is read, so "linear" is accepted for these tracks but overridden.
  // Blending active from 0 to 1 would give fractions that Animator counts as active, and the blend
  // in sample does not carry a sprite.
  if (track.property == AnimatedProperty::Active || track.property == AnimatedProperty::Sprite)
    track.interpolation = KeyInterpolation::Step;

  const Json* keys = j.find("keys");
  // sample and fromJson call front() or back() on the keys without a check, so an empty list must
  // not get through.
  if (!keys || !keys->isArray() || keys->size() == 0)
    return Result<AnimationTrack>::fail("needs \"keys\": a non-empty list of {\"t\", \"v\"}");
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const Json& k = keys->at(i);
    const std::string where = "key " + std::to_string(i) + ": ";
    if (!k.isObject()) return Result<AnimationTrack>::fail(where + "must be an object {\"t\", \"v\"}, got " + k.dump());
    if (auto s = json::onlyKeys(k, {"t", "v"}, "a key"); !s.ok())
      return Result<AnimationTrack>::fail(where + s.error());
    const Json* t = k.find("t");
    const Json* v = k.find("v");
    if (!t || !v) return Result<AnimationTrack>::fail(where + "needs \"t\" and \"v\"");
    auto time = readTime(*t, "\"t\"");
    if (!time.ok()) return Result<AnimationTrack>::fail(where + time.error());
    // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, sampling just before 1
    // nears the second key's value and sampling at 1 gives the third's.
    if (!track.keys.empty() && time.value() < track.keys.back().t)
      return Result<AnimationTrack>::fail(where + "time " + t->dump() + " comes before the previous key's");
    unsigned components = 0;
    auto value = readValue(*v, track.property, components, assets);
    if (!value.ok()) return Result<AnimationTrack>::fail(where + value.error());
    if (isTransform(track.property)) {
      // The track has a single mask, applied to all its keys, so key 0 fixes it. What counts is
      // the components, not the spelling: a scale of 2 and one of [1, 3] both set x and y and may
      // be mixed, but [1, 3, 1] may not join them.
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

// `length` must already be final. An event exactly at the length is accepted; a later one is
// refused.
Result<AnimationEvent> readEvent(const Json& j, float length) {
  if (!j.isObject()) return Result<AnimationEvent>::fail("must be an object, got " + j.dump());
  if (auto s = json::onlyKeys(j, {"t", "operation", "arg"}, "an event"); !s.ok()) return s.failure();
  AnimationEvent e;
  const Json* t = j.find("t");
  if (!t) return Result<AnimationEvent>::fail("needs \"t\"");
  auto time = readTime(*t, "\"t\"");
  if (!time.ok()) return time.failure();
  if (time.value() > length)
    return Result<AnimationEvent>::fail("time " + t->dump() + " is after the clip's length " +
                                        Json(static_cast<double>(length)).dump() + ", so it would never fire");
  e.t = time.value();
  const Json* op = j.find("operation");
  if (!op || !op->isString() || op->getString()->empty())
    return Result<AnimationEvent>::fail("needs \"operation\": the name of an operation");
  e.operation = *op->getString();
  if (const Json* arg = j.find("arg")) {
    switch (arg->type()) {
      // A null argument is treated like a missing one: e.arg keeps its default.
      case Json::Type::Null: break;
      case Json::Type::Bool: e.arg = Arg(*arg->getBool()); break;
      case Json::Type::Int: {
        // An integer too large for int is reported rather than cut down to a different number.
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

}  // namespace

// The names must stay the same as those readProperty accepts; Animator uses them in its log
// messages.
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

KeyValue AnimationTrack::sample(float t) const {
  // These two returns also protect the search below: with t strictly between the first and last
  // key times, upper_bound can return neither begin() nor end(), so both neighbours exist. Needs
  // at least one key and sorted times.
  if (t <= keys.front().t) return keys.front().value;
  if (t >= keys.back().t) return keys.back().value;
  // First key after t; the one before it is at or before t, and strictly earlier than it.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.t; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (interpolation == KeyInterpolation::Step) return a.value;
  // With keys of value 10 at 1 s and 20 at 3 s, t = 1.5 gives f = 0.25 and a value of 12.5.
  const float f = (t - a.t) / (b.t - a.t);
  KeyValue out;
  // Each number is blended on its own, angles too: halfway from 350 to 10 degrees is 180, not 0.
  for (std::size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.value.v[i] + (b.value.v[i] - a.value.v[i]) * f;
  return out;
}

Result<std::shared_ptr<AnimationClip>> AnimationClip::fromJson(const Json& j, std::string_view where,
                                                               AssetCache& assets) {
  using R = Result<std::shared_ptr<AnimationClip>>;
  const std::string at = std::string(where) + ": ";
  if (!j.isObject()) return R::fail(at + "a clip must be an object, got " + j.dump());
  if (auto s = json::onlyKeys(j, {"length", "loop", "tracks", "events"}, "a clip"); !s.ok())
    return R::fail(at + s.error());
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
      // The path is added before readTrack runs, so an error in the track can name the object it
      // animates as well as its index.
      std::string name = "track " + std::to_string(i);
      if (const Json* path = tj.find("path"); path && path->isString())
        name += " (path " + inQuotes(*path->getString()) + ")";
      auto track = readTrack(tj, assets);
      if (!track.ok()) return R::fail(at + name + ": " + track.error());
      clip->tracks.push_back(std::move(track.value()));
    }
  }
  // Stays 0 without tracks. The last key of a track is its latest, since readTrack refuses times
  // that go backwards.
  float lastKey = 0;
  for (const auto& t : clip->tracks) lastKey = std::max(lastKey, t.keys.back().t);
  const Json* events = j.find("events");
  if (events && !events->isArray()) return R::fail(at + "\"events\" must be a list, got " + events->dump());
  // A given length is taken as it is, even if keys lie beyond it; only events are held to it.
  if (const Json* length = j.find("length")) {
    auto l = readTime(*length, "\"length\"");
    if (!l.ok()) return R::fail(at + l.error());
    clip->length = l.value();
  } else {
    // Without a length the clip lasts until its last key or event.
    clip->length = lastKey;
    // Only peeks at the times; readEvent checks them below. With the last key at 1.5 and an event
    // at 2 the length becomes 2, and since both places narrow to float the same way, that event is
    // not later than the length.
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
    // Animator collects a frame's events by walking this list, so a stable sort makes events with
    // equal times fire in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.t < b.t; });
  }
  return clip;
}

Result<std::shared_ptr<AnimationClip>> AnimationClip::load(std::string_view assetPath, AssetCache& assets) {
  using R = Result<std::shared_ptr<AnimationClip>>;
  const std::string where = "animation clip " + inQuotes(assetPath);
  auto text = assets.readText(assetPath, StateMachineAsset::kMaxFileBytes);
  if (!text.ok()) return R::fail(where + ": " + text.error());
  // The parser gets the same size limit as the read, plus a nesting limit, both shared with state
  // machine files.
  auto json = Json::parse(text.value(), {StateMachineAsset::kMaxFileBytes, StateMachineAsset::kMaxDepth});
  if (!json.ok()) return R::fail(where + ": " + json.error());
  auto clip = fromJson(json.value(), where, assets);
  // fromJson has set the name to the message prefix, such as "animation clip 'a.json'"; a clip
  // with its own file is known by its path alone.
  if (clip.ok()) clip.value()->name = std::string(assetPath);
  return clip;
}

namespace {
// The value itself is not read here; initializing it runs the registration during static
// initialization.
const bool kClipLoaderRegistered = [] {
  AssetCache::registerLoader<AnimationClip>(
      [](std::string_view path, AssetCache& assets) { return AnimationClip::load(path, assets); },
      AssetCache::Sharing::Process);
  return true;
}();
}  // namespace

}  // namespace pc
