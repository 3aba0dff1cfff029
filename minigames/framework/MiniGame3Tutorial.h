#pragma once
// The hand-pointer hint of the bath scene (see TutorialHint); its tutorial counts as finished
// when the store holds 1 under "MG3Tut".
#include "minigames/framework/TutorialHint.h"

namespace game {

class MiniGame3Tutorial : public TutorialHint<MiniGame3Tutorial> {
 public:
  MiniGame3Tutorial();
};

}  // namespace game
