/*
 * Plays the pick-up sound and swells the tool's scale in a routine that writes one value per
 * frame. It remembers the last scale it wrote, which is how the routine and a restart both tell
 * whether the scale is still theirs to change.
 */
#include "interaction/ToolPickUp.h"

#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

void ToolPickUp::Answer(pc::Component& tool, bool lift) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("PickUp");
  if (!lift) return;
  pc::SceneObject& self = tool.object();
  if (lift_.running()) {
    lift_.stop();
    // Put back before the new lift reads localScale(), or the half-swollen size would become its
    // base and repeated taps would make the tool grow.
    if (self.localScale() == set_) self.setLocalScale(base_);
  }
  lift_ = tool.startRoutine(Lift(tool, self.localScale()));
}

pc::Routine ToolPickUp::Lift(pc::Component& tool, pc::Vec3 base) {
  base_ = base;
  set_ = base;
  float t = 0;
  while (true) {
    pc::SceneObject& self = tool.object();
    if (self.localScale() != set_) co_return;  // someone else owns the scale now
    if (t >= kLiftSeconds) {
      self.setLocalScale(base);
      co_return;
    }
    // Half a sine wave: at t = 0.12 s the sine is 1 and the factor 1.12; at t = 0 it is 0 and the
    // factor 1.
    const float rise = std::sin(std::numbers::pi_v<float> * t / kLiftSeconds);
    set_ = base * (1 + (kLiftScale - 1) * rise);
    self.setLocalScale(set_);
    co_await pc::NextFrame{};
    t += tool.world().time().deltaTime;
  }
}

}  // namespace game
