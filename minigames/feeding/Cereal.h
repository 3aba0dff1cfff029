#pragma once
// The cereal box on "FG/Cereal": docks over the dish, pours ("InsertCereal" on its own state
// machine) and reports OatMealPoured; its falling flakes "psCereal" are hidden as it leaves.
#include "minigames/feeding/PourAndSnapTool.h"

namespace game {

class Cereal : public PourAndSnapTool {
 protected:
  const Member& Traits() const override;
};

}  // namespace game
