/*
 * Supplies the cereal's own settings to PourAndSnapTool, which holds the shared behaviour and is
 * registered as the base type.
 */
#include "minigames/feeding/Cereal.h"

#include "platform/core/Registration.h"

namespace game {

const PourAndSnapTool::Member& Cereal::Traits() const {
  static constexpr Member kTraits{
      .dockingState = "InsertCereal", .completion = &MiniGame5Manager::OatMealPoured, .hiddenBeforeReturn = "psCereal"};
  return kTraits;
}

PC_REGISTER_TYPE(Cereal, [](pc::TypeBuilder<Cereal>& t) { t.base<PourAndSnapTool>(); });

}  // namespace game
