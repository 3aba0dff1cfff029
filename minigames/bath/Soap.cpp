/*
 * Turns rubbing into bubbles by polling rather than by collision events. StartMakingBubbles
 * repeats CreateBubbles, which looks for soap-able colliders around the test point and, on a hit,
 * plays the sound, attaches a bubble, squashes the soap and reports to the manager.
 * StopMakingBubbles ends the series. The trigger callback only animates, so touching alone earns
 * nothing.
 */
#include "minigames/bath/Soap.h"

#include <string>

#include "minigames/bath/MiniGame3Manager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

void Soap::start() {
  if (testPoint) return;
  if (pc::SceneObject* point = pc::Guard(*this).child(&object(), "TestPoint")) testPoint = point->handle();
}

// The name must match the op registered below and the one given to cancelInvoke.
void Soap::StartMakingBubbles() { invokeRepeating("CreateBubbles", 0, kBubbleEvery); }

void Soap::StopMakingBubbles() {
  if (auto* animator = object().getComponent<pc::Animator>()) {
    // A trigger still pending would start the squash again after the return to "default".
    animator->resetTrigger("tUpDownClean");
    animator->play("default");
  }
  cancelInvoke("CreateBubbles");
}

void Soap::CreateBubbles() {
  pc::SceneObject* point = testPoint.get();
  if (!point) return;
  // Layer 8 becomes bit 8, so the mask is 256 and colliders on other layers are left out.
  const unsigned mask = 1u << kSoapInteractLayer;
  pc::Log::info("Soap: layer " + std::to_string(kSoapInteractLayer));
  pc::Log::info("Soap: layer mask " + std::to_string(mask));
  const std::vector<pc::Collider2D*> hits =
      pc::Physics2D::of(world())->overlapCircleAll(point->position().xy(), testDistance, mask);
  if (hits.empty()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Soap");
  if (bubblePrefab) {
    // However many areas overlap, one test makes one bubble, on the first hit.
    pc::SceneObject& area = hits.front()->object();
    if (pc::SceneObject* bubble = pc::instantiateTemplate(world(), *bubblePrefab)) {
      bubble->setParent(&area, true);
      // The bubble belongs to the area but appears at the soap, so it is placed after being
      // parented.
      bubble->setPosition(object().position());
      if (auto* image = bubble->getComponent<pc::Image>()) image->color = bubbleColor;
    }
  } else {
    pc::Log::error(object().path() + ": Soap has no bubblePrefab");
  }
  if (auto* animator = object().getComponent<pc::Animator>()) animator->setTrigger("tUpDownClean");
  if (MiniGame3Manager* manager = MiniGame3Manager::Instance()) manager->BubbleCreated();
}

void Soap::onTriggerEnter(const pc::Contact2D& contact) {
  if (contact.layer != kSoapInteractLayer) return;
  if (auto* animator = object().getComponent<pc::Animator>()) animator->setTrigger("tUpDownClean");
}

PC_REGISTER_TYPE(Soap, [](pc::TypeBuilder<Soap>& t) {
  t.field("testPoint", &Soap::testPoint)
      .field("testDistance", &Soap::testDistance)
      .field("bubblePrefab", &Soap::bubblePrefab)
      .field("bubbleColor", &Soap::bubbleColor)
      .op("StartMakingBubbles", &Soap::StartMakingBubbles)
      .op("StopMakingBubbles", &Soap::StopMakingBubbles)
      .op("CreateBubbles", &Soap::CreateBubbles);
});

}  // namespace game
