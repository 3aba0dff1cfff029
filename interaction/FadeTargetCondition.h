#pragma once
// Shared by the fade-in and fade-out conditions: each call moves the alpha of the picture on the
// target's own object by fadeAmount / 1000 (without clamping), and the first call that finds it
// at the end of its way (1 or above fading in, 0 or below fading out) finishes the target.
// Finishing switches the target's collider off, so no item touches it again.
#include "interaction/TargetConditionBase.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace game {

class FadeTargetCondition : public TargetConditionBase {
 public:
  float fadeAmount = 0;  // alpha per call, in thousandths
  pc::Handle<pc::Image> targetImage;
  bool targetDone = false;

  void start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override;
  void TargetEffects_Stop() override;

 protected:
  virtual bool fadesIn() const = 0;

 private:
  bool reportedMissingImage_ = false;  // a call without an image is logged once, not every step
};

}  // namespace game
