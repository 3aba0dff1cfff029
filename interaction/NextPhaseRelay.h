#pragma once
// Stands in for a mini-game manager on "MiniGameManager" in scenes that show tools on their own
// (the interaction demonstration): it takes the message "NextPhase" that hold-over tools and
// item pop-ups send, counts it and raises onNextPhase.
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace game {

class NextPhaseRelay : public pc::Component {
 public:
  pc::CallbackList onNextPhase;
  int phasesDone = 0;  // run time

  void NextPhase();
};

}  // namespace game
