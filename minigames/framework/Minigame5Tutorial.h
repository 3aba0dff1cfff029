#pragma once
// The hand-pointer hint of the feeding scene (see TutorialHint); its tutorial counts as finished
// when the store holds 1 under "MG5Tut".
#include "minigames/framework/TutorialHint.h"

namespace game {

class Minigame5Tutorial : public TutorialHint<Minigame5Tutorial> {
 public:
  Minigame5Tutorial();
};

}  // namespace game
