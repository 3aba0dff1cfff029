/*
 * Makes onResourceResult callable by name; the call lands in the derived listener's override.
 */
#include "sdk/QueryGameDataListener.h"

#include "platform/core/Registration.h"

namespace game {

PC_REGISTER_TYPE(QueryGameDataListener, [](pc::TypeBuilder<QueryGameDataListener>& t) {
  t.op("onResourceResult", &QueryGameDataListener::onResourceResult);
});

}  // namespace game
