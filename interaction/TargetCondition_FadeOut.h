#pragma once
// Done once the picture on the target's own object has faded out (see FadeTargetCondition).
#include "interaction/FadeTargetCondition.h"

namespace game {

class TargetCondition_FadeOut : public FadeTargetCondition {
 protected:
  bool fadesIn() const override { return false; }
};

}  // namespace game
