#pragma once
// Done once the picture on the target's own object has faded in (see FadeTargetCondition).
#include "interaction/FadeTargetCondition.h"

namespace game {

class TargetCondition_FadeIn : public FadeTargetCondition {
 protected:
  bool fadesIn() const override { return true; }
};

}  // namespace game
