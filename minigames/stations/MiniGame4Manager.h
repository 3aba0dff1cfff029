#pragma once
// The nails mini-game's manager: five phases (cotton and tweezers, filing, cuticles, clipping,
// polish) on the treatment-station frame, with the five tools as the children of `itemsHolder`.
// It sits on the scene object "MiniGameManager"; the pet sits in "PawHolder" and holds out its
// paw (the pet's child "Paw", shown at start-up).
#include <array>
#include <memory>

#include "minigames/stations/StationManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame4Phases : int {
  CottonPincete = 0,
  NailFiling = 1,
  CutticleRemoving = 2,
  NailClipping = 3,
  NailPolish = 4
};

class MiniGame4Manager : public StationManagerFrame<MiniGame4Manager, MiniGame4Phases> {
 public:
  // The child of itemsHolder each phase shows: the cotton (phase 0) is the second child, the
  // file (phase 1) the first.
  static constexpr std::array<int, 5> kToolOfPhase = {1, 0, 2, 3, 4};

  MiniGame4Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;
  ObjectRef itemsHolder;  // its five children are the tools
  ObjectRef activeTool;   // the tool on screen

  void LoadCurrentPhase() override;

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  void PrepareStartUp() override;
  void OnFinale() override;
};

}  // namespace game
