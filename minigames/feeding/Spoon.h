#pragma once
// The feeding spoon, on the spoon holder "FG/SpoonHolder" (the draggable item the child moves).
// While feeding is allowed a touch of the dish ("DishHolder") takes a spoonful, which sinks the
// porridge by the share of one of the pet's spoonfuls (the last one empties the dish); a touch of the pet's mouth
// ("MouthHolder") with a loaded spoon makes the pet eat and counts the spoonful with the feeding manager.
//
// Scene layout: "Spoon/FoodSpoon" under the holder, an image enabled exactly while the spoon
// carries food; "Dish/DishFood5" under the dish's trigger object; the pet's state machine on
// the parent of the mouth trigger's parent.
#include "platform/core/Component.h"
#include "platform/physics/Contact2D.h"

namespace game {

class Spoon : public pc::Component {
 public:
  // Shared by every spoon and kept across scene loads; only the contacts below and the feeding
  // manager change them (its start-up lowers both).
  static inline bool hasFood = false;  // the spoon carries a spoonful
  static inline bool feedPet = false;  // the dish gives food
  static void resetForTests() { hasFood = feedPet = false; }

  void onTriggerEnter(const pc::Contact2D& contact) override;

 private:
  void TakeSpoonful(pc::SceneObject& dish);
  // Shows `left` (0 to 1) of the porridge layer's full height, hidden at 0.
  static void SinkPorridge(pc::SceneObject& porridge, float left);
  void Deliver(pc::SceneObject& mouth);
  void ShowFood(bool shown);
};

}  // namespace game
