#pragma once
// The hand-pointer hint of the first-aid scene (see TutorialHint); its tutorial counts as finished
// when the store holds 1 under "MG1Tut".
#include "minigames/framework/TutorialHint.h"

namespace game {

class MiniGame1Tutorial : public TutorialHint<MiniGame1Tutorial> {
 public:
  MiniGame1Tutorial();
};

}  // namespace game
