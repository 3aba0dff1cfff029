#pragma once
// Done once the item has worked on the target for `periodOfTime`: every call counts one physics
// step's length, whatever the trigger mode (so when rubbed, time accrues one step per rub
// sample). While it works it plays the feeding dish's mixing effect: the "MixingFood" sound and
// a small back-and-forth turn of the child "Dish/DishFood3".
#include "interaction/TargetConditionBase.h"

namespace game {

class TargetCondition_FinishAfterPeriodOfTime : public TargetConditionBase {
 public:
  float periodOfTime = 0;  // seconds of work needed
  float timer = 0;         // seconds of work so far
  bool targetDone = false;

  void start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override;
  void TargetEffects_Stop() override;

 private:
  bool reportedMissingFood_ = false;  // a target without the dish's food is logged once
};

}  // namespace game
