#pragma once
// The nails mini-game's manager: five phases (cotton and tweezers, filing, cuticles, clipping,
// polish) on the treatment-station frame, with the five tools as the children of `itemsHolder`.
// It sits on the scene object "MiniGameManager"; the pet sits in "PawHolder" and holds out its
// paw (the pet's child "Paw", shown at start-up).
//
// Its look is the polish's colour: the pop-up opens as the polish phase begins and closes when the
// child chooses, takes the brush (the brush's press calls CloseLookPopUp) or the phase ends. A
// look puts its colour on the brush and on the polished nail under each nail of kPolishNailsPath.
#include <array>
#include <memory>
#include <vector>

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
  // Under Canvas: each child is a nail's spot, whose child "PolishedNail" shows the colour.
  static constexpr const char* kPolishNailsPath = "PawSpots/PolishNails";

  MiniGame4Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;
  ObjectRef itemsHolder;                        // its five children are the tools
  ObjectRef activeTool;                         // the tool on screen
  std::vector<pc::SpriteRef> polishLooks;       // the polished nail in each look's colour
  std::vector<pc::SpriteRef> polishBrushLooks;  // the brush (child 4's "AnimationHolder") likewise

  void LoadCurrentPhase() override;

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  void PrepareStartUp() override;
  void OnFinale() override;
  int LookCount() const override { return static_cast<int>(polishLooks.size()); }
  void ApplyLook(int look) override;
};

}  // namespace game
