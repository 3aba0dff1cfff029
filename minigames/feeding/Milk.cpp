#include "minigames/feeding/Milk.h"

#include "platform/core/Registration.h"

namespace game {

// Hands the shared pouring tool its milk settings. They are static because the returned reference
// has to outlive the call.
const PourAndSnapTool::Member& Milk::Traits() const {
  static constexpr Member kTraits{
      .logDistance = true, .dockingState = "InsertMilk", .completion = &MiniGame5Manager::MilkPoured};
  return kTraits;
}

PC_REGISTER_TYPE(Milk, [](pc::TypeBuilder<Milk>& t) { t.base<PourAndSnapTool>(); });

}  // namespace game
