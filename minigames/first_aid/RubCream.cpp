/*
 * Turns drag events into rubbing time: each event passes the current frame's deltaTime to the
 * manager, so the distance the finger moves makes no difference.
 */
#include "minigames/first_aid/RubCream.h"

#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void RubCream::OnDrag(const pc::PointerEvent&) {
  if (MiniGame1Manager* manager = MiniGame1Manager::Instance())
    manager->Rub(world().time().deltaTime);
  else
    pc::Guard(*this).missingComponent<MiniGame1Manager>(nullptr);
}

PC_REGISTER_TYPE(RubCream, [](pc::TypeBuilder<RubCream>&) {});

}  // namespace game
