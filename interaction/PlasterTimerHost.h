#pragma once
// What a plaster choice asks of the first-aid game: the component on "MiniGameManager" that
// times a plaster on a cut implements this, so the pop-up reaches it without knowing the game.
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class PlasterTimerHost {
 public:
  virtual ~PlasterTimerHost() = default;
  // The plaster on `cut` comes off, and the cut heals, `time` seconds from now.
  virtual void StartPlasterRemovalTimer(pc::Handle<pc::SceneObject> cut, float time) = 0;
};

}  // namespace game
