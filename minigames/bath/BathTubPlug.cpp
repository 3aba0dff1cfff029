/*
 * Turns a drag on the enabled plug into the pull animation, an empty tub and the end of the shower
 * phase.
 */
#include "minigames/bath/BathTubPlug.h"

#include "minigames/bath/MiniGame3Manager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void BathTubPlug::onDrag(const pc::PointerEvent&) {
  if (!enabled) return;
  const pc::Guard need(*this);
  if (auto* animator = need.component<pc::Animator>(need.childAt(&object(), 0))) animator->setTrigger("tPlug");
  if (auto* animator = need.component<pc::Animator>(need.object(world(), "Canvas"), "FG/Shower/BathWater"))
    animator->play("Empty");
  // One pull can raise many drag events. ShoweringFinished ignores calls outside the shower phase,
  // and setting up the towel phase clears `enabled`.
  if (MiniGame3Manager* manager = MiniGame3Manager::Instance()) manager->ShoweringFinished();
}

PC_REGISTER_TYPE(BathTubPlug, [](pc::TypeBuilder<BathTubPlug>& t) { t.field("enabled", &BathTubPlug::enabled); });

}  // namespace game
