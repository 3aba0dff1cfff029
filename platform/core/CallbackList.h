#pragma once
// A list of calls raised together: entries set in the scene description (target object,
// component type, operation, optional argument), then listeners added at run time. A component
// adds and removes its own listener by owner key:
//
//   condition->event_TargetDone.addListener(this, [h = handle<ItemDrag>()] { if (h) h->TargetDone(); });
//   condition->event_TargetDone.removeListener(this);
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Handle.h"

namespace pc {

class SceneObject;

struct CallbackEntry {
  Handle<SceneObject> target;
  std::string componentType;
  std::string operation;
  Arg arg;
};

class CallbackList {
 public:
  void add(CallbackEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<CallbackEntry>& entries() const { return entries_; }
  std::vector<CallbackEntry>& mutableEntries() { return entries_; }

  void addListener(const void* owner, std::function<void()> fn) { listeners_.push_back({owner, std::move(fn)}); }
  // Removes every listener that owner added.
  void removeListener(const void* owner);
  std::size_t listenerCount(const void* owner = nullptr) const;

  // Scene entries in order, then listeners in the order they were added. A listener added or
  // removed while the list is raised takes effect from the next raise.
  void invoke() const;

 private:
  struct Listener {
    const void* owner;
    std::function<void()> fn;
  };
  std::vector<CallbackEntry> entries_;
  std::vector<Listener> listeners_;
};

}  // namespace pc
