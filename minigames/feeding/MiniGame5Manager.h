#pragma once
// The feeding mini-game's manager: five phases on the shared mini-game frame, each with its tool
// brought onto the screen and its hand hint: pour the milk into the dish, pour the cereal, stir
// with the spoon, feed the pet spoonful by spoonful, wipe its face with the tissue. It sits on
// the scene object "MiniGameManager"; the tools report through Instance().
//
// Scene layout under "Canvas": "ItemPoint" (where a tool comes to rest on screen),
// "PointOutOfScene" (where tools wait and go back to), "FG/Milk", "FG/Cereal", "FG/SpoonHolder",
// "FG/TissueHolder" (the tools' holders), "FG/DishHolder" (the dish: a state machine with
// "MilkAppear", "CerealAppear" and "Default", a box trigger, and the food layers
// "Dish/DishFood1" to "Dish/DishFood5"), "CharacterHolder" (the pet, whose template holds
// "Head/CleanWithTissue", the food smear, and "Head/ChewLook", a mouthful being chewed) and the
// frame's own objects.
//
// The food is offered (LookOffer "Offers/FoodChoice", choices named as in FeedingLooks) from the
// scene's start until the box arrives; until a choice the cereal and milk stay. The chosen food
// shows on the box, in the dish, on the spoon, round the mouth and in the pet's chewing, and
// "FG/DishHolder/FinaleFood" pops its bits at the finale.
#include <memory>
#include <string>
#include <string_view>

#include "minigames/feeding/FeedingLooks.h"
#include "minigames/framework/MiniGameManagerFrame.h"
#include "platform/base/Vec.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame5Phases : int {
  MilkPhase = 0,
  OatMealPhase = 1,
  SpoonMixPhase = 2,
  SpoonFeedPhase = 3,
  NapkinPhase = 4
};

class MiniGame5Manager : public MiniGameManagerFrame<MiniGame5Manager, MiniGame5Phases> {
 public:
  static constexpr float kPhaseDelay = 1.2f;       // seconds from a completed step to the next phase
  static constexpr float kChewSeconds = 0.9f;      // a spoonful's mouthful shows this long
  static constexpr float kFinaleChewAfter = 0.6f;  // the finale's last bite, once the tissue has gone
  static constexpr float kFinaleChewSeconds = 2.0f;
  static constexpr const char* kFoodOffer = "FoodChoice";

  MiniGame5Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;
  int feedCount = 0;                                 // spoonfuls the pet needs
  int feededTimes = 0;                               // spoonfuls delivered in this scene
  pc::Handle<pc::SceneObject> itemPosition;          // "ItemPoint"
  pc::Handle<pc::SceneObject> itemOfScreenPosition;  // "PointOutOfScene"
  pc::Handle<pc::SceneObject> milkItem;
  pc::Handle<pc::SceneObject> cerealItem;
  pc::Handle<pc::SceneObject> spoon;
  pc::Handle<pc::SceneObject> napkin;
  pc::Handle<pc::SceneObject> cleanWithNapkin;  // the smear on the pet's face
  FeedingLooks::Food chosenFood = FeedingLooks::kFoods[0];

  // A food of FeedingLooks, shown at once wherever it already is.
  // Called by the offer's choices (by name, their object's); false, logged, when the game has no
  // look of that name.
  bool ChooseLook(const std::string& choice);

  // Completion calls of the tools; none is checked against the phase, each advances one step.
  void MilkPoured();
  void OatMealPoured();
  void SpoonMixFinished();  // bound in the scene to the end of stirring
  void Feeded();            // one spoonful reached the pet's mouth
  void NapkinUsed();

  void LoadCurrentPhase() override;
  // Starts a fill of the progress bar by `amount`; for callback lists in the scene.
  void FillProgressBarWithAmount(float amount);
  // Loads the current phase `delay` seconds from now; for callback lists in the scene.
  void LoadCurrentPhaseWithDelay(float delay);

  // Glide a tool onto the screen, or off it; the target point is read now.
  void ShowItemOnScreen(pc::SceneObject* item);
  void RemoveItemFromScreen(pc::SceneObject* item);
  // Moves `item` to the world point `pos` by one physics step's share per rendered frame, ending
  // exactly on it. Moves on one object are not cancelled; two run side by side.
  pc::Routine LerpToPos(pc::Handle<pc::SceneObject> item, pc::Vec3 pos);

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  void PrepareStartUp() override;
  void OnFinale() override;
  // The milk, oatmeal and mixing steps are followed by a pause before the next phase loads.
  float PhaseLoadDelay(MiniGame5Phases next) const override;

 private:
  // The spoon the child works with: the holder directly under the canvas while it is dragged,
  // else the one found at start-up.
  pc::SceneObject* DraggedSpoon() const;
  pc::SceneObject* Dish() const;
  void PlayDishState(const char* state);
  void Hint(const char* animation, float seconds);
  pc::SceneObject* ChewLook() const;
  void ShowFood();
  // Shows the mouthful `after` seconds from now for `seconds`.
  pc::Routine Chew(float after, float seconds);

  pc::RoutineHandle chew_;
};

}  // namespace game
