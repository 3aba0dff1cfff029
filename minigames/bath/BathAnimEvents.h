#pragma once
// The bath scene's animation events, on the objects whose clips raise them: the shower's washing
// clip tells the manager that the pet has been showered, and the shower's and the plug's clips
// start and stop their sounds ("Shower", "TubPlug").
#include <string>

#include "platform/core/Component.h"

namespace game {

class BathAnimEvents : public pc::Component {
 public:
  void PetShowered();
  void PlaySound(std::string name);
  void StopSound(std::string name);
};

}  // namespace game
