#pragma once
// The dentist mini-game's manager: five phases (pulling the bad teeth, picking out food, spraying,
// treating the sore spots, brushing) on the shared mini-game frame. It sits on the scene object
// "MiniGameManager".
#include <memory>

#include "minigames/framework/MiniGameManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame2Phases : int {
  ToothExtraction = 0,
  FoodExtraction = 1,
  SprayingBadBreath = 2,
  ApthaRemoval = 3,
  ToothWash = 4
};

class MiniGame2Manager : public MiniGameManagerFrame<MiniGame2Manager, MiniGame2Phases> {
 public:
  MiniGame2Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;

  // Sets the scene up for currentPhase. The scene holds no tools for its phases yet, so there
  // is nothing to show or hide.
  void LoadCurrentPhase() override;
 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
};

}  // namespace game
