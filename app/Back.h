#pragma once
// A button that leaves the game for the SDK sample hub: before its first frame it listens to the
// button on its own object; a click loads the scene "main".
#include "platform/core/Component.h"

namespace game {

class Back : public pc::Component {
 public:
  static constexpr const char* kHubScene = "main";

  void start() override;
  void onDestroy() override;

 private:
  void clicked();
};

}  // namespace game
