#pragma once
// The check-up mini-game's manager: five phases (temperature, lungs, oxygen, X-ray, medicine) on
// the shared mini-game frame. It sits on the scene object "MiniGameManager".
#include <memory>

#include "minigames/framework/MiniGameManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame6Phases : int {
  TemperatureMeasuring = 0,
  LungInspection = 1,
  OxygenPhase = 2,
  RentgenPhase = 3,
  MedicineTakePhase = 4
};

class MiniGame6Manager : public MiniGameManagerFrame<MiniGame6Manager, MiniGame6Phases> {
 public:
  MiniGame6Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;

  // Sets the scene up for currentPhase. The scene holds no tools for its phases yet, so there
  // is nothing to show or hide.
  void LoadCurrentPhase() override;
  pc::Handle<pc::SceneObject> character;  // the pet, whose Animator the character operations drive

  void PlayCharacterIdleAnimation();
  void PlayCharacterEatAnimation();
  void PlayCharacterWaitForFoodAnimation();

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  void PrepareStartUp() override;
  void OnNextPhase() override;
  void OnPhaseLeft(MiniGame6Phases left) override;
  void OnFinale() override;
};

}  // namespace game
