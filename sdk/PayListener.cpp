#include "sdk/PayListener.h"

#include "platform/core/Registration.h"

namespace game {

// PayResult takes three values, so nothing can call it by name; the class is registered so
// scene descriptions can refer to listeners of this kind.
PC_REGISTER_TYPE(PayListener, [](pc::TypeBuilder<PayListener>&) {});

}  // namespace game
