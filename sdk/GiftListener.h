#pragma once
// Receives gift-redeem results from the bridge (KobReceive::initGiftListener).
#include <string>

#include "platform/core/Component.h"

namespace game {

class GiftListener : public pc::Component {
 public:
  virtual void onRedeemResult(int propNumber, const std::string& propType, const std::string& msg) = 0;
};

}  // namespace game
