/*
 * Raises event_TargetDone straight from each TargetCondition call and keeps no state in between;
 * the effect methods only log.
 */
#include "interaction/TargetCondition_DragToPlace.h"

#include "platform/base/Log.h"
#include "platform/core/Registration.h"

namespace game {

// Replaces whatever mode the scene loaded. Under OnTriggerStay, an item resting on the target
// would raise the event on every physics step.
void TargetCondition_DragToPlace::start() { effectTriggerEnum = EEffectTriggerEnum::OnTriggerEnter; }

void TargetCondition_DragToPlace::TargetCondition() { event_TargetDone.invoke(); }

void TargetCondition_DragToPlace::TargetEffects_Start() { pc::Log::info(where() + ": effects start"); }

void TargetCondition_DragToPlace::TargetEffects_Stop() { pc::Log::info(where() + ": effects stop"); }

PC_REGISTER_TYPE(TargetCondition_DragToPlace,
                 [](pc::TypeBuilder<TargetCondition_DragToPlace>& t) { t.base<TargetConditionBase>(); });

}  // namespace game
