#pragma once
// Sets the lock of the plaster choices ("Plaster1" to "Plaster6") when its scene starts: locked where the
// SDK has rewarded videos to unlock them with, unlocked where it has none, so a child is never
// shown a lock that cannot be opened.
#include "platform/core/Component.h"

namespace game {

class GameTestNOAD : public pc::Component {
 public:
  void awake() override;
};

}  // namespace game
