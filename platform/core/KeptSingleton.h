#pragma once
// The rule of the few components that serve the whole run from one object (the game's SDK
// bridge, its facade, the sound manager): the first copy to wake wins and is kept across scene
// loads; a copy that wakes while the first lives (its scene loaded again) says so in the log and
// destroys its object, so nothing runs twice.
//
//   static pc::KeptSingleton<SoundManager> instance_;
//   void SoundManager::awake() {
//     if (!instance_.claim(*this, "SoundManager: a second sound manager")) return;
//     ...
//   }
//
// It holds a weak handle: it reads as empty once the winner is destroyed or freed by a load.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace pc {

// The non-template part of claim: `self` is the copy waking, `winner` the copy already serving
// (null when there is none). Returns whether `self` serves: it is then moved to the root and
// kept across loads; otherwise it is disabled, its object deactivated and destroyed.
bool claimKeptSingleton(Component& self, const Component* winner, std::string_view secondCopy);

template <class T>
class KeptSingleton {
 public:
  T* get() const { return instance_.get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // From awake: whether `self` is the copy that serves (see above). `secondCopy` starts the
  // warning about a second copy, e.g. "SoundManager: a second sound manager".
  bool claim(T& self, std::string_view secondCopy) {
    if (!claimKeptSingleton(self, get(), secondCopy)) return false;
    instance_ = self.template handle<T>();
    return true;
  }
  // Takes a copy found or made outside awake (a lookup before its scene woke it).
  void adopt(T& found) { instance_ = found.template handle<T>(); }
  // From the winner's onDestroy: empty at once rather than at the end of the frame.
  void release(const T& self) {
    if (get() == &self) instance_.reset();
  }
  void reset() { instance_.reset(); }

 private:
  Handle<T> instance_;
};

}  // namespace pc
