/*
 * Registers the ad listener type, with RewardVideo callable by name.
 */
#include "sdk/ADListener.h"

#include "platform/core/Registration.h"

namespace game {

PC_REGISTER_TYPE(ADListener, [](pc::TypeBuilder<ADListener>& t) { t.op("RewardVideo", &ADListener::RewardVideo); });

}  // namespace game
