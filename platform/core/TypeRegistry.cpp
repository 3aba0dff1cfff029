#include "platform/core/TypeRegistry.h"

#include "platform/base/Log.h"

namespace pc {

std::string_view toString(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Text: return "text";
    case ArgKind::Bool: return "bool";
    case ArgKind::Object: return "object";
    case ArgKind::Sprite: return "sprite";
  }
  return "none";
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

const OperationInfo* TypeInfo::findOperation(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& op : t->operations_)
      if (op.name == name) return &op;
  return nullptr;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

std::shared_ptr<Reflected> TypeInfo::create() const { return create_ ? create_() : nullptr; }

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
  // A name belongs to the first class registered under it. Taking it over would free that
  // class's info under every instance pointing at it; the second class keeps the name it has (its
  // mangled one) and the clash is reported.
  auto taken = [&](const std::string& n) {
    auto it = byName_.find(n);
    if (it == byName_.end() || it->second->type_ == type) return false;
    Log::error("two classes are registered as '" + n + "'; the name stays with the first, the other is " + type.name());
    return true;
  };
  // A class used as a base before its own registration ran got a plain info under its mangled
  // name; the registration renames that same info so pointers to it stay valid.
  if (auto it = byType_.find(type); it != byType_.end()) {
    TypeInfo* info = it->second;
    if (info->name_ != name && !taken(name)) {
      auto node = byName_.extract(info->name_);
      info->name_ = name;
      node.key() = name;
      byName_.insert(std::move(node));
    }
    return *info;
  }
  if (taken(name)) name = type.name();
  auto info = std::make_unique<TypeInfo>(name, type);
  TypeInfo& ref = *info;
  byType_[type] = info.get();
  byName_[name] = std::move(info);
  return ref;
}

void reportArgumentMismatch(const TypeInfo& type, const OperationInfo& op, const Arg& arg) {
  Log::error(std::string("call of ") + type.name() + "." + op.name + " with a " + std::string(toString(arg.kind())) +
             " argument; it takes " + std::string(toString(op.param)));
}

}  // namespace pc
