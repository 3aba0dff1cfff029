#include "sdk/GiftListener.h"

#include "platform/core/Registration.h"

namespace game {

// onRedeemResult takes three values, so nothing can call it by name; the class is registered so
// scene descriptions can refer to listeners of this kind.
PC_REGISTER_TYPE(GiftListener, [](pc::TypeBuilder<GiftListener>&) {});

}  // namespace game
