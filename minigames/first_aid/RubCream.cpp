/*
 * Rubbing is measured in seconds, not distance: a drag event adds the frame's deltaTime however
 * far the finger moved, and without a live manager nothing is counted.
 */
#include "minigames/first_aid/RubCream.h"

#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void RubCream::OnDrag(const pc::PointerEvent&) {
  if (MiniGame1Manager* manager = MiniGame1Manager::Instance())
    manager->Rub(world().time().deltaTime);
  else
    pc::Log::error(object().path() + ": no MiniGame1Manager to count the rubbing");
}

PC_REGISTER_TYPE(RubCream, [](pc::TypeBuilder<RubCream>&) {});

}  // namespace game
