/*
 * Registers the fade-out condition, which inherits its registered fields from FadeTargetCondition.
 */
#include "interaction/TargetCondition_FadeOut.h"

#include "platform/core/Registration.h"

namespace game {

PC_REGISTER_TYPE(TargetCondition_FadeOut,
                 [](pc::TypeBuilder<TargetCondition_FadeOut>& t) { t.base<FadeTargetCondition>(); });

}  // namespace game
