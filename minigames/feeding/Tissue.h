#pragma once
// The tissue on "FG/TissueHolder": docks on the pet's face, wipes ("TissueClean" on the holder's
// state machine, with the "NoseClean" sound) and reports NapkinUsed.
#include "minigames/feeding/PourAndSnapTool.h"

namespace game {

class Tissue : public PourAndSnapTool {
 protected:
  const Member& Traits() const override;
};

}  // namespace game
