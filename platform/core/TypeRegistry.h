#pragma once
// Names of component and data-asset classes, their fields and their operations. One
// registration per class, in the class's own source file:
//
//   PC_REGISTER_TYPE(ItemDrag, [](pc::TypeBuilder<ItemDrag>& t) {
//     t.field("isDraggable", &ItemDrag::isDraggable).op("BackToStartPosition", &ItemDrag::BackToStartPosition);
//   });
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/Arg.h"
#include "platform/core/Reflected.h"

namespace pc {

class Component;
class Json;
class LoadContext;
class ObjectRemap;
class ScenePrefetch;

// The stored call casts its Reflected argument to the registering class without a check, so the
// object must be of that class or one derived from it.
struct OperationInfo {
  std::string name;
  ArgKind param = ArgKind::None;
  std::function<void(Reflected&, const Arg&)> call;
};

struct FieldInfo {
  std::string name;
  std::function<Status(Reflected&, const Json&, LoadContext&)> read;
  // Copies the field for a copy of an object tree; references into the copied tree are remapped.
  std::function<void(const Reflected&, Reflected&, const ObjectRemap&)> copy;
  // Asks `prefetch` to read ahead the assets a value names (a scene about to load); may be empty.
  std::function<void(const Json&, ScenePrefetch&)> prefetch;
};

// Which trigger hooks a component class has of its own (or from a base that is not Component):
// the physics delivers each trigger event only to components that handle it.
enum TriggerHook : unsigned { kTriggerEnter = 1u, kTriggerStay = 2u, kTriggerExit = 4u };
inline constexpr unsigned kAllTriggerHooks = kTriggerEnter | kTriggerStay | kTriggerExit;

// Which per-frame hooks a component class has of its own, found the same way: the frame calls
// each hook only on components that have it.
enum FrameHook : unsigned { kFixedUpdate = 1u, kUpdate = 2u, kAnimate = 4u };
inline constexpr unsigned kAllFrameHooks = kFixedUpdate | kUpdate | kAnimate;

namespace detail {
template <class M>
struct MemberOwner;
template <class C, class R, class... A>
struct MemberOwner<R (C::*)(A...)> {
  using type = C;
};
template <class M>
constexpr bool notComponents() {
  return !std::is_same_v<typename MemberOwner<M>::type, Component>;
}
// `bit` unless T's `member` is Component's own (none for a class that is no component). A hook
// that cannot be named here (an override declared private) counts as handled: delivering to it
// is never wrong, only slower.
#define PC_DETAIL_OWN_HOOK(T, member, bit)                               \
  [] {                                                                   \
    if constexpr (!std::is_base_of_v<Component, T>)                      \
      return 0u;                                                         \
    else if constexpr (requires { &T::member; })                         \
      return notComponents<decltype(&T::member)>() ? unsigned{bit} : 0u; \
    else                                                                 \
      return unsigned{bit};                                              \
  }()
template <class T>
constexpr unsigned triggerHooksOf() {
  return PC_DETAIL_OWN_HOOK(T, onTriggerEnter, kTriggerEnter) | PC_DETAIL_OWN_HOOK(T, onTriggerStay, kTriggerStay) |
         PC_DETAIL_OWN_HOOK(T, onTriggerExit, kTriggerExit);
}
template <class T>
constexpr unsigned frameHooksOf() {
  return PC_DETAIL_OWN_HOOK(T, fixedUpdate, kFixedUpdate) | PC_DETAIL_OWN_HOOK(T, update, kUpdate) |
         PC_DETAIL_OWN_HOOK(T, animate, kAnimate);
}
#undef PC_DETAIL_OWN_HOOK
}  // namespace detail

class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const TypeInfo* base() const { return base_; }
  bool creatable() const { return static_cast<bool>(create_); }
  bool isA(const TypeInfo& other) const;

  // Looks in this class and then its bases.
  const OperationInfo* findOperation(std::string_view name) const;
  const FieldInfo* findField(std::string_view name) const;
  // This class's fields without those of its bases; World::instantiate walks base() itself to copy
  // the inherited ones.
  const std::vector<FieldInfo>& ownFields() const { return fields_; }

  // Null when there is no factory, as for abstract classes and infos made only by of().
  std::shared_ptr<Reflected> create() const;

  // TriggerHook bits; every hook for a class whose hooks cannot be seen (unknown until set).
  unsigned triggerHooks() const { return triggerHooks_; }
  // FrameHook bits, likewise.
  unsigned frameHooks() const { return frameHooks_; }

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;
  template <class T>
  friend struct TypeRegistration;
  std::string name_;
  std::type_index type_;
  const TypeInfo* base_ = nullptr;
  std::function<std::shared_ptr<Reflected>()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  unsigned triggerHooks_ = kAllTriggerHooks;
  unsigned frameHooks_ = kAllFrameHooks;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  // The registered info of T, or a plain info made on first use for classes nobody registered
  // (tests' own small components), so every instance has a name.
  template <class T>
  const TypeInfo& of() {
    if (const TypeInfo* t = find(std::type_index(typeid(T)))) return *t;
    TypeInfo& info = add(typeid(T).name(), typeid(T));
    info.triggerHooks_ = detail::triggerHooksOf<T>();
    info.frameHooks_ = detail::frameHooksOf<T>();
    return info;
  }
  TypeInfo& add(std::string name, std::type_index type);

  template <class T>
  std::shared_ptr<T> make() {
    auto p = std::make_shared<T>();
    // Set after construction, so a constructor must not call typeInfo(): the pointer is still null
    // there.
    p->type_ = &of<T>();
    return p;
  }
  // Lets the factories in TypeRegistration set the private type_, which only the registry may
  // touch.
  static void stamp(Reflected& r, const TypeInfo& t) { r.type_ = &t; }

 private:
  // Owns the infos; byType_ merely points at them, so an entry here must outlive its counterpart
  // there.
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
// Left undefined, so registering an operation with an unsupported parameter type fails to compile.
template <class P>
struct ParamKind;
template <>
struct ParamKind<void> {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ParamKind<int> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ParamKind<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ParamKind<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ParamKind<std::string> {
  static constexpr ArgKind kind = ArgKind::Text;
};
template <>
struct ParamKind<Handle<SceneObject>> {
  static constexpr ArgKind kind = ArgKind::Object;
};
template <>
struct ParamKind<SpriteRef> {
  static constexpr ArgKind kind = ArgKind::Sprite;
};

// The final branch can assume SpriteRef because op() has already put the type through ParamKind.
template <class P>
P argAs(const Arg& a) {
  if constexpr (std::is_same_v<P, int>)
    return a.asInt();
  else if constexpr (std::is_same_v<P, float>)
    return a.asFloat();
  else if constexpr (std::is_same_v<P, bool>)
    return a.asBool();
  else if constexpr (std::is_same_v<P, std::string>)
    return a.asText();
  else if constexpr (std::is_same_v<P, Handle<SceneObject>>)
    return a.asObject();
  else
    return a.asSprite();
}
}  // namespace detail

// Reports a call whose argument does not fit the operation; defined with the registry.
void reportArgumentMismatch(const TypeInfo& type, const OperationInfo& op, const Arg& arg);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    // The base's own registration may not have run yet, as static initialization order across
    // source files is not fixed; of() then makes an info that the registration completes later.
    info_.base_ = &TypeRegistry::instance().of<B>();
    return *this;
  }

  // A field set by name in scene descriptions (and copied with its object).
  template <class F>
  TypeBuilder& field(std::string name, F T::*member);

  // The argument is ignored, so such an operation accepts a call with any argument. Return values
  // are dropped.
  template <class R>
  TypeBuilder& op(std::string name, R (T::*fn)()) {
    info_.operations_.push_back(
        {std::move(name), ArgKind::None, [fn](Reflected& r, const Arg&) { (static_cast<T&>(r).*fn)(); }});
    return *this;
  }
  template <class R, class P>
  TypeBuilder& op(std::string name, R (T::*fn)(P)) {
    using Plain = std::remove_cvref_t<P>;
    // Const and reference are stripped first, so a const std::string& parameter registers as Text.
    constexpr ArgKind kind = detail::ParamKind<Plain>::kind;
    OperationInfo info{std::move(name), kind, {}};
    // The name is copied into the closure because info is moved into the list afterwards. An
    // argument that does not convert is reported and the method is not called.
    info.call = [fn, opName = info.name](Reflected& r, const Arg& a) {
      if (!a.convertsTo(kind)) {
        reportArgumentMismatch(r.typeInfo(), OperationInfo{opName, kind, {}}, a);
        return;
      }
      (static_cast<T&>(r).*fn)(detail::argAs<Plain>(a));
    };
    info_.operations_.push_back(std::move(info));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
struct TypeRegistration {
  template <class Fn>
  TypeRegistration(const char* name, Fn&& describe) {
    TypeInfo& info = TypeRegistry::instance().add(name, typeid(T));
    info.triggerHooks_ = detail::triggerHooksOf<T>();
    info.frameHooks_ = detail::frameHooksOf<T>();
    if constexpr (!std::is_abstract_v<T>) {
      info.create_ = [&info] {
        auto p = std::make_shared<T>();
        TypeRegistry::stamp(*p, info);
        return std::static_pointer_cast<Reflected>(p);
      };
    }
    TypeBuilder<T> builder(info);
    describe(builder);
  }
};

}  // namespace pc

// The variadic part lets the lambda contain commas. Class is pasted into a variable name, so it
// must be a plain identifier without "::".
#define PC_REGISTER_TYPE(Class, ...) \
  static const ::pc::TypeRegistration<Class> pcTypeRegistration_##Class(#Class, __VA_ARGS__)
