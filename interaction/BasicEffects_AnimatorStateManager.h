#pragma once
// Counts the integer parameter "Counter" of a state machine up or down, for scene bindings and
// clip events whose state machines step through stages on that counter.
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class BasicEffects_AnimatorStateManager : public pc::Component {
 public:
  pc::Handle<pc::Animator> anim;  // the animator on the same object when left empty

  void start() override;
  void Effect_IncreaseStateCounter();
  void Effect_DecreaseStateCounter();

 private:
  void AddToCounter(int step);
};

}  // namespace game
