#pragma once
// The feeding mini-game's manager: five phases (milk, oatmeal, mixing, spoon-feeding, napkin) on
// the shared mini-game frame. It sits on the scene object "MiniGameManager".
#include <memory>

#include "minigames/framework/MiniGameManagerFrame.h"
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
  MiniGame5Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;

  // Sets the scene up for currentPhase. The scene holds no tools for its phases yet, so there
  // is nothing to show or hide.
  void LoadCurrentPhase() override;
  // Starts a fill of the progress bar by `amount`; for callback lists in the scene.
  void FillProgressBarWithAmount(float amount);
  // Loads the current phase `delay` seconds from now; for callback lists in the scene.
  void LoadCurrentPhaseWithDelay(float delay);

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  // The milk, oatmeal and mixing steps are followed by a pause before the next phase loads.
  float PhaseLoadDelay(MiniGame5Phases next) const override;
};

}  // namespace game
