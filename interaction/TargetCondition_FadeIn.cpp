/*
 * Registers the fade-in condition, which inherits its registered fields from FadeTargetCondition.
 */
#include "interaction/TargetCondition_FadeIn.h"

#include "platform/core/Registration.h"

namespace game {

PC_REGISTER_TYPE(TargetCondition_FadeIn,
                 [](pc::TypeBuilder<TargetCondition_FadeIn>& t) { t.base<FadeTargetCondition>(); });

}  // namespace game
