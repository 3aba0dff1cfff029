#include "interaction/TargetCondition_RightAmountOfTime.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void TargetCondition_RightAmountOfTime::start() {
  timer = 0;
  steps = 0;
  tgd = ETargetDoneGood::UnderDone;
  if (effectTriggerEnum == EEffectTriggerEnum::OnTriggerEnter)
    pc::Log::error("effectTriggerEnum should be set OnTriggerStay or OnRub for this effect");
}

void TargetCondition_RightAmountOfTime::TargetCondition() {
  // The dwell is counted in steps: a sum of float step lengths drifts past a bound it should
  // only reach (25 steps of 0.02 s add up to 0.50000006), so a dwell of exactly minTime would
  // count as good. Bounds are compared with half a step of tolerance either way.
  const float step = world().time().fixedDeltaTime;
  ++steps;
  timer = static_cast<float>(steps) * step;
  pc::Log::info(fmt::format("Right Amount timer: {}", timer));
  const float halfStep = step / 2;
  if (timer >= maxTime - halfStep) {
    if (overDoneFlag) return;
    pc::Log::info(fmt::format("OverDoned{}", timer));
    overDoneFlag = true;
    tgd = ETargetDoneGood::OverDone;
    event_BecameOverDone.invoke();
  } else if (timer > minTime + halfStep) {
    if (goodDoneFlag) return;
    pc::Log::info(fmt::format("GoodDoned{}", timer));
    goodDoneFlag = true;
    tgd = ETargetDoneGood::DoneGood;
    event_BecameGoodDone.invoke();
  }
}

void TargetCondition_RightAmountOfTime::TargetEffects_Start() { pc::Log::info(where() + ": effects start"); }

void TargetCondition_RightAmountOfTime::TargetEffects_Stop() {
  if (tgd == ETargetDoneGood::OverDone)
    event_TargetFail.invoke();
  else if (tgd == ETargetDoneGood::DoneGood)
    event_TargetDone.invoke();
  timer = 0;
  steps = 0;
  tgd = ETargetDoneGood::UnderDone;
  goodDoneFlag = false;
  overDoneFlag = false;
}

PC_REGISTER_TYPE(TargetCondition_RightAmountOfTime, [](pc::TypeBuilder<TargetCondition_RightAmountOfTime>& t) {
  t.base<TargetConditionBase>()
      .field("minTime", &TargetCondition_RightAmountOfTime::minTime)
      .field("maxTime", &TargetCondition_RightAmountOfTime::maxTime)
      .field("event_BecameGoodDone", &TargetCondition_RightAmountOfTime::event_BecameGoodDone)
      .field("event_BecameOverDone", &TargetCondition_RightAmountOfTime::event_BecameOverDone)
      .field("event_TargetFail", &TargetCondition_RightAmountOfTime::event_TargetFail);
});

}  // namespace game
