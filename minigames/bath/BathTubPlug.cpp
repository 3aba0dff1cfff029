/*
 * Turns a drag on the enabled plug into the plug's and the water's animations and a report to the
 * manager. The three steps are independent: a missing Animator is logged and the rest still run,
 * so a broken picture cannot block the end of the phase.
 */
#include "minigames/bath/BathTubPlug.h"

#include "minigames/bath/MiniGame3Manager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void BathTubPlug::onDrag(const pc::PointerEvent&) {
  if (!enabled) return;
  pc::SceneObject* plug = object().child(0);
  if (auto* animator = plug ? plug->getComponent<pc::Animator>() : nullptr)
    animator->setTrigger("tPlug");
  else
    pc::Log::error(object().path() + ": the plug has no Animator on its first child");
  pc::SceneObject* canvas = world().find("Canvas");
  pc::SceneObject* water = canvas ? canvas->find("FG/Shower/BathWater") : nullptr;
  if (auto* animator = water ? water->getComponent<pc::Animator>() : nullptr)
    animator->play("Empty");
  else
    pc::Log::error(object().path() + ": no Animator at Canvas/FG/Shower/BathWater");
  // Reported last, when both animations have already been asked for.
  if (MiniGame3Manager* manager = MiniGame3Manager::Instance()) manager->ShoweringFinished();
}

PC_REGISTER_TYPE(BathTubPlug, [](pc::TypeBuilder<BathTubPlug>& t) { t.field("enabled", &BathTubPlug::enabled); });

}  // namespace game
