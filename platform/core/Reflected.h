#pragma once
// Base of everything the registry can create and address by name: components on scene objects
// and data assets. Fields are set by name from scene descriptions; operations are called by name
// from callback lists, buttons, messages, delayed calls and animation events.
#include <memory>

#include "platform/core/Handle.h"

namespace pc {

class TypeInfo;

class Reflected : public Lifetime, public std::enable_shared_from_this<Reflected> {
 public:
  Reflected() = default;
  Reflected(const Reflected&) = delete;
  Reflected& operator=(const Reflected&) = delete;
  virtual ~Reflected() = default;

  const TypeInfo& typeInfo() const { return *type_; }

 private:
  friend class TypeRegistry;
  const TypeInfo* type_ = nullptr;
};

}  // namespace pc
