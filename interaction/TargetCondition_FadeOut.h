#pragma once
// Done once the picture on the target's own object has faded out: each call
// takes fadeAmount / 1000 from its alpha, without clamping, and the first call that finds the alpha at
// 0 or below finishes the target. Finishing switches the target's collider off, so no item
// touches it again.
#include "interaction/TargetConditionBase.h"
#include "platform/Handle.h"
#include "platform/Image.h"

namespace game {

class TargetCondition_FadeOut : public TargetConditionBase {
 public:
  float fadeAmount = 0;  // alpha per call, in thousandths
  pc::Handle<pc::Image> targetImage;
  bool targetDone = false;

  void start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override;
  void TargetEffects_Stop() override;

 private:
  bool reportedMissingImage_ = false;  // a call without an image is logged once, not every step
};

}  // namespace game
