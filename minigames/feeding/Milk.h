#pragma once
// The milk bottle on "FG/Milk": docks over the dish, pours ("InsertMilk" on its own state
// machine, whose clip carries the pouring sound) and reports MilkPoured. Each test logs the
// distance.
#include "minigames/feeding/PourAndSnapTool.h"

namespace game {

class Milk : public PourAndSnapTool {
 protected:
  const Member& Traits() const override;
};

}  // namespace game
