#pragma once
// Keeps its scene object alive across scene loads; nothing else.
#include "platform/core/Component.h"

namespace game {

class SystemBack : public pc::Component {
 public:
  void awake() override;
};

}  // namespace game
