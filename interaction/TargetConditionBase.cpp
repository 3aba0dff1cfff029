/*
 * Holds what the target conditions share: the collider switch, the log prefix and the registration
 * that derived types take over through base<TargetConditionBase>().
 */
#include "interaction/TargetConditionBase.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

void TargetConditionBase::DisableOwnCollider() {
  // A target without a 2D collider is passed over without a log line.
  if (auto* collider = object().getComponent<pc::Collider2D>()) collider->setEnabled(false);
}

std::string TargetConditionBase::where() const { return typeInfo().name() + " on '" + object().path() + "'"; }

// The three operations are pure virtual here, so a call through these member pointers runs the
// derived type's override.
PC_REGISTER_TYPE(TargetConditionBase, [](pc::TypeBuilder<TargetConditionBase>& t) {
  t.field("countTarget", &TargetConditionBase::countTarget)
      .field("effectTriggerEnum", &TargetConditionBase::effectTriggerEnum)
      .field("event_TargetDone", &TargetConditionBase::event_TargetDone)
      .op("TargetCondition", &TargetConditionBase::TargetCondition)
      .op("TargetEffects_Start", &TargetConditionBase::TargetEffects_Start)
      .op("TargetEffects_Stop", &TargetConditionBase::TargetEffects_Stop);
});

}  // namespace game
