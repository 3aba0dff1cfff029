#pragma once
// Done on contact: every TargetCondition() call raises event_TargetDone, so the target is done
// each time an item is dropped onto it. Always driven on contact begin, whatever the scene says.
#include "interaction/TargetConditionBase.h"

namespace game {

class TargetCondition_DragToPlace : public TargetConditionBase {
 public:
  void start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override;
  void TargetEffects_Stop() override;
};

}  // namespace game
