#include "interaction/TargetCondition_FadeIn.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/SceneObject.h"

namespace game {

void TargetCondition_FadeIn::start() {
  targetImage = object().component<pc::Image>();
  if (!targetImage) pc::Log::error("Image component is missing!");
}

void TargetCondition_FadeIn::TargetCondition() {
  if (targetDone) return;
  pc::Image* image = targetImage.get();
  if (!image) {
    if (!reportedMissingImage_) pc::Log::error(where() + ": Image component is missing!");
    reportedMissingImage_ = true;
    return;
  }
  const float alpha = image->color.a;
  if (alpha >= 1.0f) {
    pc::Log::info(fmt::format("Aplha limit reached: {}", alpha));
    targetDone = true;
    DisableOwnCollider();
    event_TargetDone.invoke();
    return;
  }
  image->color.a += fadeAmount / 1000.0f;
}

void TargetCondition_FadeIn::TargetEffects_Start() { pc::Log::info(where() + ": effects start"); }

void TargetCondition_FadeIn::TargetEffects_Stop() { pc::Log::info(where() + ": effects stop"); }

PC_REGISTER_TYPE(TargetCondition_FadeIn, [](pc::TypeBuilder<TargetCondition_FadeIn>& t) {
  t.base<TargetConditionBase>().field("fadeAmount", &TargetCondition_FadeIn::fadeAmount);
});

}  // namespace game
