#pragma once
// The nails mini-game's manager: five phases (cotton and tweezers, filing, cuticles, clipping,
// polish) on the shared mini-game frame. It sits on the scene object "MiniGameManager".
#include <memory>

#include "minigames/framework/MiniGameManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame4Phases : int {
  CottonPincete = 0,
  NailFiling = 1,
  CutticleRemoving = 2,
  NailClipping = 3,
  NailPolish = 4
};

class MiniGame4Manager : public MiniGameManagerFrame<MiniGame4Manager, MiniGame4Phases> {
 public:
  MiniGame4Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;

  // Sets the scene up for currentPhase. The scene holds no tools for its phases yet, so there
  // is nothing to show or hide.
  void LoadCurrentPhase() override;
 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
};

}  // namespace game
