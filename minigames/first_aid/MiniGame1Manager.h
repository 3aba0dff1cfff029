#pragma once
// The first-aid mini-game's manager: five phases (swatting mosquitoes, dusting away fleas, cream on
// the sores, plasters on the cuts) on the shared mini-game frame. It sits on the scene object
// "MiniGameManager".
#include <memory>

#include "minigames/framework/MiniGameManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame1Phases : int {
  MosquitoPhase = 0,
  FleaPhase = 1,
  SoresPhase = 2,
  CutPhase = 3,
  BandagePhase = 4
};

class MiniGame1Manager : public MiniGameManagerFrame<MiniGame1Manager, MiniGame1Phases> {
 public:
  MiniGame1Manager();

  std::shared_ptr<const MiniGamePetsData> miniGameData;

  // Sets the scene up for currentPhase. The scene holds no tools for its phases yet, so there
  // is nothing to show or hide.
  void LoadCurrentPhase() override;
  // Starts a fill of the progress bar by `amount`; for callback lists in the scene.
  void FillProgressBarWithAmount(float amount);

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGameData.get(); }
  // The sores phase is followed by the bandage phase: the cut phase is never entered.
  MiniGame1Phases PhaseAfter(MiniGame1Phases phase) const override;
};

}  // namespace game
