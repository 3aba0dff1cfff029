/*
 * Carries porridge from the dish to the pet's mouth, one spoonful at a time. A trigger contact is
 * routed by the touched object's name: the dish leads to TakeSpoonful, the mouth to Deliver. The
 * shared flag hasFood links the two, so a loaded spoon takes nothing more from the dish and an
 * empty one does nothing at the mouth.
 */
#include "minigames/feeding/Spoon.h"

#include <algorithm>

#include "minigames/feeding/MiniGame5Manager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

void Spoon::onTriggerEnter(const pc::Contact2D& contact) {
  pc::Log::info("Spoon touches " + contact.name);
  pc::SceneObject* other = contact.object.get();
  if (!other) return;
  if (contact.name == "DishHolder") {
    if (!hasFood && feedPet) TakeSpoonful(*other);
  } else if (contact.name == "MouthHolder" && hasFood) {
    Deliver(*other);
  }
}

void Spoon::TakeSpoonful(pc::SceneObject& dish) {
  hasFood = true;
  ShowFood(true);
  pc::SceneObject* porridge = pc::Guard(*this).child(&dish, "Dish/DishFood5");
  if (!porridge) return;
  // The share of the porridge left once this spoonful is out: the pet's spoonfuls empty the
  // bowl between them, the last one leaves it bare.
  const MiniGame5Manager* manager = MiniGame5Manager::Instance();
  const int needed = manager ? manager->feedCount : 0;
  // The + 1 counts the spoonful being taken now, which Deliver reports only later. With feedCount
  // 4 and feededTimes 1, left is 1 - 2/4 = 0.5. Without a manager or a feed count it is 0, which
  // also avoids dividing by zero.
  const float left =
      needed > 0
          ? std::clamp(1.0f - static_cast<float>(manager->feededTimes + 1) / static_cast<float>(needed), 0.0f, 1.0f)
          : 0.0f;
  SinkPorridge(*porridge, left);
}

void Spoon::SinkPorridge(pc::SceneObject& porridge, float left) {
  if (left <= 0) {
    porridge.setActive(false);
    return;
  }
  // The layer shrinks towards its bottom edge, which stays at the bowl's floor behind its front.
  const float height = porridge.rectSize().y;
  const pc::RectTransform* rect = porridge.rectIfAny();
  const float pivot = rect ? rect->pivot.y : 0.5f;
  pc::Vec3 scale = porridge.localScale();
  pc::Vec2 at = porridge.anchoredPosition();
  // Worked out from the old scale before it is replaced. With height 100, pivot 0.5, scale 1 and
  // at.y 0 the bottom is -50; for left 0.5 at.y becomes -50 + 25 = -25, and the bottom edge is
  // still at -50.
  const float bottom = at.y - pivot * height * scale.y;
  scale.y = left;
  at.y = bottom + pivot * height * left;
  porridge.setLocalScale(scale);
  porridge.setAnchoredPosition(at);
}

void Spoon::Deliver(pc::SceneObject& mouth) {
  pc::SceneObject* head = mouth.parent();
  pc::SceneObject* pet = head ? head->parent() : nullptr;
  if (!pet) pc::Guard(*this).missing(&mouth, "a pet (its parent's parent)");
  if (auto* animator = pc::Guard(*this).component<pc::Animator>(pet)) animator->play("BabyEatAnimation");
  hasFood = false;
  ShowFood(false);
  if (MiniGame5Manager* manager = MiniGame5Manager::Instance()) manager->Feeded();
  if (SoundManager* sound = SoundManager::Instance(); sound && !sound->IsPlaying("PetEat")) sound->PlaySound("PetEat");
}

void Spoon::ShowFood(bool shown) {
  if (auto* image = pc::Guard(*this).component<pc::Image>(&object(), "Spoon/FoodSpoon")) image->setEnabled(shown);
}

PC_REGISTER_TYPE(Spoon, [](pc::TypeBuilder<Spoon>&) {});
PC_REGISTER_STATICS(Spoon);

}  // namespace game
