/*
 * Fades a picture call by call and reports the end of the fade once. The derived class's fadesIn()
 * chooses both the direction and the limit, and targetDone turns later calls into no-ops.
 */
#include "interaction/FadeTargetCondition.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace game {

void FadeTargetCondition::start() {
  targetImage = object().component<pc::Image>();
  if (!targetImage) pc::Log::error("Image component is missing!");
}

void FadeTargetCondition::TargetCondition() {
  if (targetDone) return;
  pc::Image* image = targetImage.get();
  if (!image) {
    if (!reportedMissingImage_) pc::Log::error(where() + ": Image component is missing!");
    reportedMissingImage_ = true;
    return;
  }
  const float alpha = image->color.a;
  // The limit is tested before the step, so the finish comes one call after it is reached. Fading
  // in from 0 with fadeAmount 250, four calls reach 1 and the fifth finishes.
  if (fadesIn() ? alpha >= 1.0f : alpha <= 0.0f) {
    pc::Log::info(fmt::format("Aplha limit reached: {}", alpha));
    // Set before the event, so a callback that calls TargetCondition again returns at once.
    targetDone = true;
    DisableOwnCollider();
    event_TargetDone.invoke();
    return;
  }
  image->color.a += (fadesIn() ? fadeAmount : -fadeAmount) / 1000.0f;
}

void FadeTargetCondition::TargetEffects_Start() { pc::Log::info(where() + ": effects start"); }

void FadeTargetCondition::TargetEffects_Stop() { pc::Log::info(where() + ": effects stop"); }

PC_REGISTER_TYPE(FadeTargetCondition, [](pc::TypeBuilder<FadeTargetCondition>& t) {
  t.base<TargetConditionBase>().field("fadeAmount", &FadeTargetCondition::fadeAmount);
});

}  // namespace game
