#pragma once
// Old-to-new map of a copied object tree: references that pointed into the original point at
// the corresponding copies; references to anything outside stay as they were.
#include <memory>
#include <unordered_map>

#include "platform/core/Handle.h"

namespace pc {

class ObjectRemap {
 public:
  void add(const void* original, std::shared_ptr<void> copy) { map_[original] = std::move(copy); }

  template <class T>
  Handle<T> map(const Handle<T>& h) const {
    T* raw = h.get();
    if (!raw) return h;
    auto it = map_.find(static_cast<const void*>(dynamicBase(raw)));
    if (it == map_.end()) return h;
    return Handle<T>(std::shared_ptr<T>(it->second, static_cast<T*>(castFrom(raw, it->second.get()))));
  }

 private:
  // Keys are the most-derived addresses so a handle typed as a base class finds its entry.
  template <class T>
  static const void* dynamicBase(T* p) {
    if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<const void*>(p);
    else
      return p;
  }
  // The copy is stored as its most-derived object; re-derive the T* through the same offset.
  template <class T>
  static void* castFrom(T* original, void* copyMostDerived) {
    const auto offset = reinterpret_cast<const char*>(original) - static_cast<const char*>(dynamicBase(original));
    return static_cast<char*>(copyMostDerived) + offset;
  }

  std::unordered_map<const void*, std::shared_ptr<void>> map_;
};

}  // namespace pc
