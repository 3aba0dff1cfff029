/*
 * Answers a press with a sound and a short motion run as a routine. The press records the rest
 * pose, the routine offsets from it every frame, and Rest restores it at the end or when a new
 * press interrupts.
 */
#include "interaction/TapProp.h"

#include <cmath>
#include <numbers>

#include "interaction/PetMood.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr float kWiggles = 2.5f;  // back-and-forth swings over the answer
constexpr float kBounces = 2;     // squash-and-stretch cycles over the answer
constexpr float kWiggleDegrees = 8;
constexpr float kBounceStretch = 0.12f;
}  // namespace

void TapProp::OnPointerDown(const pc::PointerEvent&) {
  if (!voice.empty())
    PlayPetVoice(object(), voice, "TapProp");
  else if (SoundManager* sound = SoundManager::Instance())
    sound->PlaySound(soundName);
  // Rest must come before the pose is recorded below, or a tilt caught in mid-motion would become
  // the new rest and add up over quick taps.
  if (answer_.running()) {
    answer_.stop();
    Rest();
  }
  restEuler_ = object().localEulerAngles();
  restScale_ = object().localScale();
  answer_ = startRoutine(Answer());
}

void TapProp::Rest() {
  object().setLocalEulerAngles(restEuler_);
  object().setLocalScale(restScale_);
}

pc::Routine TapProp::Answer() {
  const float length = seconds > 0 ? seconds : 0.5f;
  const float amount = strength > 0 ? strength : (motion == Motion::Wiggle ? kWiggleDegrees : kBounceStretch);
  float t = 0;
  while (t < length) {
    const float u = t / length;
    const float fade = 1 - u;  // the motion dies away
    pc::SceneObject& self = object();
    if (motion == Motion::Wiggle) {
      // With the defaults, u = 0.1 (0.05 s in) gives a sine of 1 and a fade of 0.9, so the tilt is
      // 7.2 degrees.
      const float tilt = amount * fade * std::sin(2 * std::numbers::pi_v<float> * kWiggles * u);
      self.setLocalEulerAngles({restEuler_.x, restEuler_.y, restEuler_.z + tilt});
    } else {
      const float stretch = amount * fade * std::sin(2 * std::numbers::pi_v<float> * kBounces * u);
      // The width changes by half as much as the height, in the opposite direction: a stretch of
      // 0.1 gives 1.1 high and 0.95 wide.
      self.setLocalScale({restScale_.x * (1 - stretch * 0.5f), restScale_.y * (1 + stretch), restScale_.z});
    }
    co_await pc::NextFrame{};
    t += world().time().deltaTime;
  }
  // The last frame drawn in the loop has u below 1, so a small offset may remain until this.
  Rest();
}

PC_REGISTER_TYPE(TapProp, [](pc::TypeBuilder<TapProp>& t) {
  t.field("motion", &TapProp::motion)
      .field("soundName", &TapProp::soundName)
      .field("voice", &TapProp::voice)
      .field("seconds", &TapProp::seconds)
      .field("strength", &TapProp::strength);
});

}  // namespace game
