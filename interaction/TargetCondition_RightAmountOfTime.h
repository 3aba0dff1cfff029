#pragma once
// Done only when the item leaves after a dwell longer than `minTime` and shorter than `maxTime`.
// Each call adds one physics step to the dwell (counted in steps); the verdict is given when the contact
// ends (TargetEffects_Stop), then the dwell starts over, so the target can be done again and a
// too long dwell may simply be tried again.
#include "interaction/TargetConditionBase.h"
#include "platform/core/CallbackList.h"

namespace game {

class TargetCondition_RightAmountOfTime : public TargetConditionBase {
 public:
  float minTime = 0;                      // seconds; a good dwell is longer than this
  float maxTime = 0;                      // seconds; a dwell this long is overdone
  pc::CallbackList event_BecameGoodDone;  // once per contact, when the dwell passes minTime
  pc::CallbackList event_BecameOverDone;  // once per contact, when the dwell reaches maxTime
  pc::CallbackList event_TargetFail;      // contact ended overdone

  float timer = 0;  // seconds: steps x the step length
  int steps = 0;    // calls since the contact began
  ETargetDoneGood tgd = ETargetDoneGood::UnderDone;
  bool goodDoneFlag = false;
  bool overDoneFlag = false;

  void start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override;
  void TargetEffects_Stop() override;
};

}  // namespace game
