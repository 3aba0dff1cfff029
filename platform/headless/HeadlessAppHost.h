#pragma once
// The process around a headless run: there is no screen to keep awake, and addresses are never
// opened (a test or replay must not start a browser); asking to open one succeeds, so the game
// behaves as it would on a device, and the trace records the address.
#include "platform/host/AppHost.h"

namespace pc {

class HeadlessAppHost final : public AppHost {
 public:
  void keepScreenAwake(bool) override {}
  Status openUrl(std::string_view) override { return {}; }
};

}  // namespace pc
