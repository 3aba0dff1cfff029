#pragma once
// A pet on the home screen that answers a tap: a short happy hop (the state "PetHappy" of its own
// state machine, which returns to its idle by itself) and the pet's own happy voice, the audio
// source "Voice/<voice>Happy" under it (with the sound on and a sound manager present, as every
// sound of the game). Without a `voice` it says the sound manager's "PetHappy". Bound to the
// pet's button as "Cheer". While the hop plays, further taps only hop again from the start.
#include <string>

#include "platform/core/Component.h"

namespace game {

class HomePet : public pc::Component {
 public:
  static constexpr const char* kHappyState = "PetHappy";
  static constexpr const char* kHappySound = "PetHappy";

  std::string voice;  // the pet's name ("Bunny"), the prefix of its voice source

  void Cheer();
};

}  // namespace game
