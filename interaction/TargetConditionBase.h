#pragma once
// What a target object (a spot on the pet, a dish) asks of a draggable item before it counts as
// done. The touching item drives the condition in one of three modes and listens on
// `event_TargetDone` while it is connected; the condition decides by counting, fading or timing.
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace game {

// How an ItemDrag drives its current target's condition. Scene descriptions write the number.
enum class EEffectTriggerEnum {
  OnTriggerEnter = 0,  // one TargetCondition() call when the contact begins
  OnTriggerStay = 1,   // one call per physics step while the contact lasts
  OnRub = 2,           // one call per 0.3 s sample in which the pointer moved
};

// The verdict of a timed window (TargetCondition_RightAmountOfTime).
enum class ETargetDoneGood { UnderDone = 0, DoneGood = 1, OverDone = 2 };

class TargetConditionBase : public pc::Component {
 public:
  bool countTarget = true;  // finishing this target counts towards the item's targetsToBeDone
  EEffectTriggerEnum effectTriggerEnum = EEffectTriggerEnum::OnTriggerEnter;
  pc::CallbackList event_TargetDone;  // raised synchronously when the target is done

  virtual void TargetCondition() = 0;
  virtual void TargetEffects_Start() = 0;
  virtual void TargetEffects_Stop() = 0;

 protected:
  // Switches off the 2D collider on the target's own object so no item touches it again.
  void DisableOwnCollider();
  // "<ClassName> on '<object>'": the prefix of this condition's log lines.
  std::string where() const;
};

}  // namespace game
