#pragma once
// Receives game-data query results from the bridge (KobReceive::initQueryGameDataListener); the
// text is the SDK's answer unchanged.
#include <string>

#include "platform/core/Component.h"

namespace game {

class QueryGameDataListener : public pc::Component {
 public:
  virtual void onResourceResult(const std::string& msg) = 0;
};

}  // namespace game
