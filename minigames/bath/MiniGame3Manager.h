#pragma once
// The bath mini-game's manager: five phases (soap, shower and plug, towel, hair dryer, brush) on
// the shared mini-game frame. It sits on the scene object "MiniGameManager".
#include <memory>

#include "minigames/framework/MiniGameManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame3Phases : int {
  SoapPhase = 0,
  ShowerPhase = 1,
  TowelPhase = 2,
  DryerPhase = 3,
  BrushingPhase = 4
};

class MiniGame3Manager : public MiniGameManagerFrame<MiniGame3Manager, MiniGame3Phases> {
 public:
  MiniGame3Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;

  // Sets the scene up for currentPhase. The scene holds no tools for its phases yet, so there
  // is nothing to show or hide.
  void LoadCurrentPhase() override;
  // Starts a fill of the progress bar by `amount`; for callback lists in the scene.
  void FillProgressBarWithAmount(float amount);

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
};

}  // namespace game
