#pragma once
// How a field's value is read from a scene description and copied with its object. Specialise
// FieldCodec<T> for a new field type; the registry's field() uses it.
//
// JSON forms: numbers and bools as such; texts as strings; Vec2 [x, y]; Vec3 [x, y, z] (z may be
// left out); Color [r, g, b, a] in 0..1 or "#RRGGBB" / "#RRGGBBAA"; an object or component
// reference as a hierarchy path text (null: none); an asset as its path under assets/; a list
// as an array; a callback list as an array of {"target", "component", "operation", "arg"}.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Color.h"
#include "platform/base/Json.h"
#include "platform/base/Vec.h"
#include "platform/core/CallbackList.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/ScenePrefetch.h"

namespace pc {

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline Status typeError(std::string_view expected, const Json& got) {
  return Status::fail("expected " + std::string(expected) + ", got " + got.dump());
}
Status readFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, std::string_view what);
Result<Color> parseColor(const Json& j);
Result<Arg> readArg(const Json& j, LoadContext& ctx, const std::function<void(Arg)>& assignLater);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static Status read(const Json& j, bool& v, LoadContext&) {
    auto b = j.getBool();
    if (!b) return detail::typeError("true or false", j);
    v = *b;
    return {};
  }
  static void copy(const bool& s, bool& d, const ObjectRemap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Status read(const Json& j, T& v, LoadContext&) {
    auto i = j.getInt<T>();
    if (!i) return detail::typeError("a whole number in the range of the field", j);
    v = *i;
    return {};
  }
  static void copy(const T& s, T& d, const ObjectRemap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Status read(const Json& j, T& v, LoadContext&) {
    auto i = j.getInt<std::underlying_type_t<T>>();
    if (!i) return detail::typeError("an enumeration value (a whole number)", j);
    v = static_cast<T>(*i);
    return {};
  }
  static void copy(const T& s, T& d, const ObjectRemap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Status read(const Json& j, T& v, LoadContext&) {
    auto n = j.getNumber();
    if (!n) return detail::typeError("a number", j);
    v = static_cast<T>(*n);
    return {};
  }
  static void copy(const T& s, T& d, const ObjectRemap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static Status read(const Json& j, std::string& v, LoadContext&) {
    const std::string* s = j.getString();
    if (!s) return detail::typeError("a text", j);
    v = *s;
    return {};
  }
  static void copy(const std::string& s, std::string& d, const ObjectRemap&) { d = s; }
};

template <>
struct FieldCodec<Vec2> {
  static Status read(const Json& j, Vec2& v, LoadContext&) {
    float f[2] = {0, 0};
    if (auto s = detail::readFloats(j, f, 2, 2, "[x, y]"); !s.ok()) return s;
    v = {f[0], f[1]};
    return {};
  }
  static void copy(const Vec2& s, Vec2& d, const ObjectRemap&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
  static Status read(const Json& j, Vec3& v, LoadContext&) {
    float f[3] = {0, 0, 0};
    if (auto s = detail::readFloats(j, f, 2, 3, "[x, y, z]"); !s.ok()) return s;
    v = {f[0], f[1], f[2]};
    return {};
  }
  static void copy(const Vec3& s, Vec3& d, const ObjectRemap&) { d = s; }
};

template <>
struct FieldCodec<Color> {
  static Status read(const Json& j, Color& v, LoadContext&) {
    auto c = detail::parseColor(j);
    if (!c.ok()) return c.failure();
    v = c.value();
    return {};
  }
  static void copy(const Color& s, Color& d, const ObjectRemap&) { d = s; }
};

// A reference to an object, or to a component of type C on the referenced object.
template <class C>
struct FieldCodec<Handle<C>> {
  static Status read(const Json& j, Handle<C>& v, LoadContext& ctx) {
    if (j.isNull()) {
      v.reset();
      return {};
    }
    if (!j.isString()) return detail::typeError("a hierarchy path text or null", j);
    Handle<C>* slot = &v;
    ctx.deferObject(j, [slot](Handle<SceneObject> o) -> Status {
      if constexpr (std::is_same_v<C, SceneObject>) {
        *slot = o;
        return {};
      } else {
        Handle<C> c = o ? o->template component<C>() : Handle<C>{};
        if (!c)
          return Status::fail("'" + o->path() + "' has no " + TypeRegistry::instance().of<C>().name() + " component");
        *slot = c;
        return {};
      }
    });
    return {};
  }
  static void copy(const Handle<C>& s, Handle<C>& d, const ObjectRemap& remap) { d = remap.map(s); }
};

// Assets by path; data assets are loaded as DataAsset and must be of the field's class.
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  using Plain = std::remove_const_t<A>;
  static Status read(const Json& j, std::shared_ptr<A>& v, LoadContext& ctx) {
    if (j.isNull()) {
      v.reset();
      return {};
    }
    const std::string* path = j.getString();
    if (!path) return detail::typeError("an asset path text or null", j);
    if constexpr (std::is_base_of_v<DataAsset, Plain> && !std::is_same_v<DataAsset, Plain>) {
      auto loaded = ctx.assets().get<DataAsset>(*path);
      if (!loaded.ok()) return loaded.failure();
      auto typed = std::dynamic_pointer_cast<Plain>(loaded.value());
      if (!typed)
        return Status::fail("asset '" + *path + "' is a " + loaded.value()->typeInfo().name() + ", not a " +
                            TypeRegistry::instance().of<Plain>().name());
      v = typed;
    } else {
      auto loaded = ctx.assets().get<Plain>(*path);
      if (!loaded.ok()) return loaded.failure();
      v = loaded.value();
    }
    return {};
  }
  static void copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const ObjectRemap&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Status read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.isArray()) return detail::typeError("a list", j);
    v.clear();
    // Reserve first: deferred references keep pointers to the elements.
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (auto s = FieldCodec<T>::read(j.at(i), v[i], ctx); !s.ok())
        return Status::fail("item " + std::to_string(i) + ": " + s.error());
    }
    return {};
  }
  static void copy(const std::vector<T>& s, std::vector<T>& d, const ObjectRemap& remap) {
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::copy(s[i], d[i], remap);
  }
};

template <>
struct FieldCodec<CallbackList> {
  static Status read(const Json& j, CallbackList& v, LoadContext& ctx);
  static void copy(const CallbackList& s, CallbackList& d, const ObjectRemap& remap) {
    d = CallbackList();
    for (const auto& e : s.entries()) {
      // An object argument is a reference like the target: into the copied tree, it follows.
      Arg arg = e.arg.kind() == ArgKind::Object ? Arg(remap.map(e.arg.asObject())) : e.arg;
      d.add({remap.map(e.target), e.componentType, e.operation, std::move(arg)});
    }
  }
};

// What a field's value names that a scene load will read: assets kept for the process. Sprites
// are left to the load (a header read each, and a damaged one warns when it is shown).
template <class F>
struct FieldPrefetch {
  static void run(const Json&, ScenePrefetch&) {}
};
template <class A>
struct FieldPrefetch<std::shared_ptr<A>> {
  static void run(const Json& j, ScenePrefetch& p) {
    if (const std::string* path = j.getString()) p.asset<std::remove_const_t<A>>(*path);
  }
};
template <>
struct FieldPrefetch<SpriteRef> {
  static void run(const Json&, ScenePrefetch&) {}
};
template <class T>
struct FieldPrefetch<std::vector<T>> {
  static void run(const Json& j, ScenePrefetch& p) {
    for (const Json& item : j.items()) FieldPrefetch<T>::run(item, p);
  }
};

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, F T::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.read = [member](Reflected& r, const Json& j, LoadContext& ctx) {
    return FieldCodec<F>::read(j, static_cast<T&>(r).*member, ctx);
  };
  f.copy = [member](const Reflected& s, Reflected& d, const ObjectRemap& remap) {
    FieldCodec<F>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, remap);
  };
  f.prefetch = [](const Json& j, ScenePrefetch& p) { FieldPrefetch<F>::run(j, p); };
  info_.fields_.push_back(std::move(f));
  return *this;
}

}  // namespace pc
