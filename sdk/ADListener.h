#pragma once
// Receives rewarded-video results from the bridge (KobReceive::initADListener). The code is the
// SDK's text as sent: "1" means the video was watched to the end.
#include <string>

#include "platform/core/Component.h"

namespace game {

class ADListener : public pc::Component {
 public:
  virtual void RewardVideo(const std::string& code) = 0;
};

}  // namespace game
