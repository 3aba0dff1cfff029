#pragma once
// Receives purchase results from the bridge (KobReceive::initPayListener).
#include <string>

#include "platform/core/Component.h"

namespace game {

class PayListener : public pc::Component {
 public:
  virtual void PayResult(int code, const std::string& productId, const std::string& orderId) = 0;
};

}  // namespace game
