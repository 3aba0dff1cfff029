/*
 * Registers an operation that counts phases, logs the count and passes control on to the bound
 * callbacks.
 */
#include "interaction/NextPhaseRelay.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"

namespace game {

void NextPhaseRelay::NextPhase() {
  // Counted before the invoke, so listeners read the new number.
  ++phasesDone;
  pc::Log::info("NextPhase " + std::to_string(phasesDone));
  onNextPhase.invoke();
}

PC_REGISTER_TYPE(NextPhaseRelay, [](pc::TypeBuilder<NextPhaseRelay>& t) {
  t.field("onNextPhase", &NextPhaseRelay::onNextPhase).op("NextPhase", &NextPhaseRelay::NextPhase);
});

}  // namespace game
