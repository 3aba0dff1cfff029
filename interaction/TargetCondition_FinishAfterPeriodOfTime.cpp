/*
 * Counts working time on a target, one fixed step per call, and raises event_TargetDone once when
 * the period is reached. Each counted call also drives the mixing effect.
 */
#include "interaction/TargetCondition_FinishAfterPeriodOfTime.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr float kMixTurnDegrees = 3.0f;
}

void TargetCondition_FinishAfterPeriodOfTime::start() {
  if (effectTriggerEnum == EEffectTriggerEnum::OnTriggerEnter)
    pc::Log::error("effectTriggerEnum should be set OnTriggerStay or OnRub for this effect");
}

// The limit is tested before the step is added, so the call after the one that reaches it
// finishes: with a period of 0.5 and steps of 0.25, the third call does. The flag is set before
// the event, so a listener that calls back in returns at once.
void TargetCondition_FinishAfterPeriodOfTime::TargetCondition() {
  if (targetDone) return;
  if (periodOfTime <= timer) {
    targetDone = true;
    event_TargetDone.invoke();
    return;
  }
  TargetEffects_Start();
  timer += world().time().fixedDeltaTime;
  pc::Log::info(fmt::format("{} timer: {}", object().name(), timer));
}

void TargetCondition_FinishAfterPeriodOfTime::TargetEffects_Start() {
  // This runs on every counted call, so the check keeps the sound from being restarted each step.
  if (SoundManager* sound = SoundManager::Instance(); sound && !sound->IsPlaying("MixingFood"))
    sound->PlaySound("MixingFood");
  pc::Log::info(where() + ": mixing");
  pc::SceneObject* food = object().find("Dish/DishFood3");
  // Without the food only the turn is lost; the time still counts.
  if (!food) {
    if (!reportedMissingFood_) pc::Guard(*this).missing(&object(), "child \"Dish/DishFood3\"");
    reportedMissingFood_ = true;
    return;
  }
  // Alternates between two angles when it starts at 0: +3, then back by 3, and so on.
  pc::Vec3 euler = food->localEulerAngles();
  euler.z += euler.z == kMixTurnDegrees ? -kMixTurnDegrees : kMixTurnDegrees;
  food->setLocalEulerAngles(euler);
}

// The timer is kept when contact ends, so work adds up over several contacts.
void TargetCondition_FinishAfterPeriodOfTime::TargetEffects_Stop() { pc::Log::info(where() + ": effects stop"); }

PC_REGISTER_TYPE(TargetCondition_FinishAfterPeriodOfTime,
                 [](pc::TypeBuilder<TargetCondition_FinishAfterPeriodOfTime>& t) {
                   t.base<TargetConditionBase>().field("periodOfTime",
                                                       &TargetCondition_FinishAfterPeriodOfTime::periodOfTime);
                 });

}  // namespace game
