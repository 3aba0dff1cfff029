#pragma once
// The feeding spoon, on the spoon holder "FG/SpoonHolder" (the draggable item the child moves).
// While feeding is allowed a touch of the dish ("DishHolder") takes a spoonful, which lowers the
// porridge; a touch of the pet's mouth ("MouthHolder") with a loaded spoon makes the pet eat and
// counts the spoonful with the feeding manager.
//
// Scene layout: "Spoon/FoodSpoon" under the holder, an image enabled exactly while the spoon
// carries food; "Dish/DishFood5" under the dish's trigger object; the pet's state machine on
// the parent of the mouth trigger's parent.
#include "platform/core/Component.h"
#include "platform/physics/Contact2D.h"

namespace game {

class Spoon : public pc::Component {
 public:
  static constexpr float kSpoonfulDrop = 5;  // porridge level lost per spoonful, UI units

  // Shared by every spoon and kept across scene loads; only the contacts below and the feeding
  // manager change them (its start-up lowers both).
  static inline bool hasFood = false;  // the spoon carries a spoonful
  static inline bool feedPet = false;  // the dish gives food
  static void resetForTests() { hasFood = feedPet = false; }

  void onTriggerEnter(const pc::Contact2D& contact) override;

 private:
  void TakeSpoonful(pc::SceneObject& dish);
  void Deliver(pc::SceneObject& mouth);
  void ShowFood(bool shown);
};

}  // namespace game
