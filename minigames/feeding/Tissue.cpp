/*
 * Describes the tissue to the shared docking tool through one constant row of traits.
 */
#include "minigames/feeding/Tissue.h"

#include "platform/core/Registration.h"

namespace game {

const PourAndSnapTool::Member& Tissue::Traits() const {
  // Fields left out keep their defaults: no distance log and no child hidden.
  static constexpr Member kTraits{.dockingState = "TissueClean",
                                  .holderAnimates = true,
                                  .dockingSound = "NoseClean",
                                  .completion = &MiniGame5Manager::NapkinUsed};
  return kTraits;
}

PC_REGISTER_TYPE(Tissue, [](pc::TypeBuilder<Tissue>& t) { t.base<PourAndSnapTool>(); });

}  // namespace game
