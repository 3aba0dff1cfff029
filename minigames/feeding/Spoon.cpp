/*
 * Turns the spoon's trigger contacts into a two-state cycle: a dish contact fills it, a mouth
 * contact empties it. The static hasFood flag links the two, so a second dish touch before
 * delivery takes nothing and a mouth touch with an empty spoon is ignored. ShowFood keeps the
 * picture in step with the flag.
 */
#include "minigames/feeding/Spoon.h"

#include "minigames/feeding/MiniGame5Manager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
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
  if (pc::SceneObject* porridge = dish.find("Dish/DishFood5")) {
    pc::Vec2 p = porridge->anchoredPosition();
    // The drop adds up over the spoonfuls: three of them lower the layer by 15 units.
    p.y -= kSpoonfulDrop;
    porridge->setAnchoredPosition(p);
  } else {
    pc::Log::error(dish.path() + ": no Dish/DishFood5 to take food from");
  }
}

void Spoon::Deliver(pc::SceneObject& mouth) {
  // The pet is two levels above the mouth trigger; a missing level leads to the log entry, while
  // the spoonful is still counted below.
  pc::SceneObject* head = mouth.parent();
  pc::SceneObject* pet = head ? head->parent() : nullptr;
  if (auto* animator = pet ? pet->getComponent<pc::Animator>() : nullptr)
    animator->play("BabyEatAnimation");
  else
    pc::Log::error(mouth.path() + ": no state machine on the pet to play BabyEatAnimation");
  hasFood = false;
  ShowFood(false);
  if (MiniGame5Manager* manager = MiniGame5Manager::Instance()) manager->Feeded();
  if (SoundManager* sound = SoundManager::Instance(); sound && !sound->IsPlaying("PetEat")) sound->PlaySound("PetEat");
}

void Spoon::ShowFood(bool shown) {
  pc::SceneObject* food = object().find("Spoon/FoodSpoon");
  if (auto* image = food ? food->getComponent<pc::Image>() : nullptr)
    image->setEnabled(shown);
  else
    pc::Log::error(object().path() + ": no image at Spoon/FoodSpoon");
}

PC_REGISTER_TYPE(Spoon, [](pc::TypeBuilder<Spoon>&) {});
PC_REGISTER_STATICS(Spoon);

}  // namespace game
