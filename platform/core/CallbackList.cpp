/*
 * Raises the stored calls. Scene entries are resolved by name at each raise, so they follow the
 * target's current components; one that cannot be resolved is logged and skipped, and the rest
 * still run. Listeners are plain functions and need no lookup.
 */
#include "platform/core/CallbackList.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"

namespace pc {

void CallbackList::removeListener(const void* owner) {
  std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

std::size_t CallbackList::listenerCount(const void* owner) const {
  // Null means every listener here, whereas removeListener(null) matches only those added with a
  // null owner.
  if (!owner) return listeners_.size();
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [owner](const Listener& l) { return l.owner == owner; }));
}

void CallbackList::invoke() const {
  // A called operation may edit the entries, which would invalidate iterators into the member.
  const auto entries = entries_;
  for (const CallbackEntry& e : entries) {
    SceneObject* target = e.target.get();
    if (!target) {
      Log::error("callback '" + e.componentType + "." + e.operation + "' skipped: its target object is gone");
      continue;
    }
    Component* receiver = nullptr;
    for (auto& c : target->components())
      if (c->alive() && c->typeInfo().findOperation(e.operation)) {
        const TypeInfo* wanted = TypeRegistry::instance().find(e.componentType);
        // A derived type also matches. If the registry does not know the type name, the operation
        // name alone decides.
        if (!wanted || c->typeInfo().isA(*wanted)) {
          receiver = c.get();
          break;
        }
      }
    if (!receiver) {
      Log::error("callback '" + e.componentType + "." + e.operation + "' skipped: '" + target->path() +
                 "' has no such component");
      continue;
    }
    receiver->call(e.operation, e.arg);
  }
  const auto listeners = listeners_;
  for (const Listener& l : listeners) l.fn();
}

}  // namespace pc
