#pragma once
// Delayed calls that must outlive the scene that asked for them. A finished mini-game asks for
// an interstitial 0.8 s later, but its transition replaces the scene after 0.7 s and takes the
// manager's own delayed calls with it; a call handed to this invoker still runs.
//
// The invoker lives on its own root object, "PersistentInvoker", kept alive across scene loads
// and made on first use.
#include <functional>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace pc {
class World;
}

namespace game {

class PersistentInvoker : public pc::Component {
 public:
  static constexpr const char* kObjectName = "PersistentInvoker";

  // The world's invoker, made (with its object) if there is none yet.
  static PersistentInvoker& Get(pc::World& world);

  // Runs `call` at the first frame at or after `seconds` from now, whatever scenes are loaded
  // in between. The call must not hold on to objects of the scene that asked for it.
  void After(float seconds, std::function<void()> call);

 private:
  pc::Routine CallAfter(float seconds, std::function<void()> call);
};

}  // namespace game
