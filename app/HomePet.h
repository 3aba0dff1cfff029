#pragma once
// A pet on the home screen that answers a tap: a short happy hop (the state "PetHappy" of its own
// state machine, which returns to its idle by itself) and the pet's happy voice ("PetHappy",
// when there is a sound manager). Bound to the pet's button as "Cheer". While the hop plays,
// further taps only hop again from the start.
#include "platform/core/Component.h"

namespace game {

class HomePet : public pc::Component {
 public:
  static constexpr const char* kHappyState = "PetHappy";
  static constexpr const char* kHappySound = "PetHappy";

  void Cheer();
};

}  // namespace game
