/*
 * Turns JSON values from a scene description into number arrays, colours, call arguments and
 * callback lists, reporting bad input as a failed Status or Result. The callback list reader
 * checks each call against the type registry and has readArg convert its argument. Scene objects
 * are not looked up here: their paths go to the LoadContext with a function that fills in the
 * handle later, so a successful read can still leave handles empty until those functions have run.
 */
#include "platform/scene/FieldCodec.h"

#include <cstdlib>

namespace pc::detail {

// Elements of out past the array's length keep what the caller put there, which is how optional
// trailing values get their defaults. On failure, earlier elements may already be overwritten.
Status readFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, std::string_view what) {
  if (!j.isArray() || j.size() < minCount || j.size() > maxCount) return typeError(what, j);
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto n = j.at(i).getNumber();
    if (!n) return typeError(what, j);
    out[i] = static_cast<float>(*n);
  }
  return {};
}

Result<Color> parseColor(const Json& j) {
  if (const std::string* s = j.getString()) {
    // The length is tested first, so an empty text never reaches the index. The hex check lets
    // strtol below convert without error handling.
    const bool ok = (s->size() == 7 || s->size() == 9) && (*s)[0] == '#' &&
                    s->find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) return Result<Color>::fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + *s + "\"");
    // Takes the two hex digits at an offset: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502
    // and 0, with alpha 1 because there are only seven characters.
    auto byte = [&](std::size_t at) {
      return static_cast<float>(std::strtol(s->substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return Color{byte(1), byte(3), byte(5), s->size() == 9 ? byte(7) : 1.0f};
  }
  // Alpha is preset to 1 and survives when the array has three numbers.
  float f[4] = {1, 1, 1, 1};
  if (auto st = readFloats(j, f, 3, 4, "a colour [r, g, b, a] or \"#RRGGBB\""); !st.ok()) return st.failure();
  for (float c : f)
    if (c < 0 || c > 1) return Result<Color>::fail("colour components must be within 0 and 1, got " + j.dump());
  return Color{f[0], f[1], f[2], f[3]};
}

// Only the "object" form uses assignLater; the returned Arg is then an empty object handle holding
// the place.
Result<Arg> readArg(const Json& j, LoadContext& ctx, const std::function<void(Arg)>& assignLater) {
  switch (j.type()) {
    case Json::Type::Null: return Arg();
    case Json::Type::Bool: return Arg(*j.getBool());
    case Json::Type::Int: {
      auto i = j.getInt<int>();
      if (!i) return Result<Arg>::fail("argument " + j.dump() + " is out of the int range");
      return Arg(*i);
    }
    case Json::Type::Float: return Arg(static_cast<float>(*j.getNumber()));
    case Json::Type::String: return Arg(*j.getString());
    case Json::Type::Object: {
      if (const Json* obj = j.find("object")) {
        // The function is captured by copy, because the caller's reference may be gone when the
        // path is resolved.
        ctx.deferObject(*obj, [assignLater](Handle<SceneObject> o) -> Status {
          assignLater(Arg(o));
          return {};
        });
        return Arg(Handle<SceneObject>());
      }
      if (const Json* sprite = j.find("sprite")) {
        const std::string* path = sprite->getString();
        if (!path) return Result<Arg>::fail("a sprite argument needs an asset path text");
        auto s = ctx.assets().get<Sprite>(*path);
        if (!s.ok()) return s.failure();
        return Arg(SpriteRef(s.value()));
      }
      break;
    }
    default: break;
  }
  return Result<Arg>::fail("argument must be a number, text, bool, {\"object\": path} or {\"sprite\": path}, got " +
                           j.dump());
}

}  // namespace pc::detail

namespace pc {

Status FieldCodec<CallbackList>::read(const Json& j, CallbackList& v, LoadContext& ctx) {
  if (!j.isArray()) return detail::typeError("a list of calls", j);
  // Old calls are dropped before reading, so a failure leaves the calls read so far, not the
  // previous list.
  v = CallbackList();
  auto& entries = v.mutableEntries();
  entries.reserve(j.size());  // deferred assignments keep pointers into entries
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& e = j.at(i);
    const std::string where = "call " + std::to_string(i) + ": ";
    const Json* target = e.find("target");
    const Json* component = e.find("component");
    const Json* operation = e.find("operation");
    if (!e.isObject() || !target || !component || !component->isString() || !operation || !operation->isString())
      return Status::fail(where + "needs \"target\", \"component\" and \"operation\"");
    const TypeInfo* type = TypeRegistry::instance().find(*component->getString());
    if (!type) return Status::fail(where + "unknown component type '" + *component->getString() + "'");
    const OperationInfo* op = type->findOperation(*operation->getString());
    if (!op) return Status::fail(where + type->name() + " has no operation '" + *operation->getString() + "'");
    entries.push_back({{}, type->name(), op->name, {}});
    const std::size_t index = entries.size() - 1;
    if (const Json* arg = e.find("arg")) {
      // Captures the vector and an index, so the CallbackList must stay at its address until
      // deferred assignments have run.
      auto a = detail::readArg(*arg, ctx, [&entries, index](Arg late) { entries[index].arg = std::move(late); });
      if (!a.ok()) return Status::fail(where + a.error());
      const bool isDeferredObject = arg->isObject() && arg->find("object");
      if (!isDeferredObject && !a.value().convertsTo(op->param))
        return Status::fail(where + type->name() + "." + op->name + " takes " + std::string(toString(op->param)) +
                            ", not " + std::string(toString(a.value().kind())));
      // The placeholder skipped the conversion test above, so an object argument needs an
      // operation whose parameter is exactly Object.
      if (isDeferredObject && op->param != ArgKind::Object)
        return Status::fail(where + type->name() + "." + op->name + " takes " + std::string(toString(op->param)) +
                            ", not object");
      entries[index].arg = a.value();
    } else if (op->param != ArgKind::None) {
      return Status::fail(where + type->name() + "." + op->name + " needs an argument of type " +
                          std::string(toString(op->param)));
    }
    // The type name is captured by value and looked up again when the target is known. A component
    // of a derived type also satisfies the check, and the target stays unset if it fails.
    ctx.deferObject(*target, [&entries, index, typeName = type->name()](Handle<SceneObject> o) -> Status {
      if (!o) return Status::fail("the call's target is missing");
      const TypeInfo* t = TypeRegistry::instance().find(typeName);
      bool has = false;
      for (auto& c : o->components())
        if (c->typeInfo().isA(*t)) has = true;
      if (!has) return Status::fail("'" + o->path() + "' has no " + typeName + " component for the call");
      entries[index].target = o;
      return {};
    });
  }
  return {};
}

}  // namespace pc
