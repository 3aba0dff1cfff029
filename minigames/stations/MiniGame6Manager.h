#pragma once
// The check-up mini-game's manager: five phases (temperature, lungs, oxygen, X-ray, medicine) on
// the treatment-station frame, with the five tools as the children of `itemsHolder`. It sits on
// the scene object "MiniGameManager". At start-up the X-ray plate takes the picture of this
// pet's skeleton (the image on the pet's child "Skeleton") into the image at kXRayPicturePath.
// Once the temperature is taken the thermometer leaves the pet (kThermometerPlacePath plays
// "ThermometerPlaceDone").
#include <array>
#include <memory>

#include "minigames/stations/StationManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame6Phases : int {
  TemperatureMeasuring = 0,
  LungInspection = 1,
  OxygenPhase = 2,
  RentgenPhase = 3,
  MedicineTakePhase = 4
};

class MiniGame6Manager : public StationManagerFrame<MiniGame6Manager, MiniGame6Phases> {
 public:
  static constexpr std::array<int, 5> kToolOfPhase = {0, 1, 2, 3, 4};
  static constexpr const char* kXRayPicturePath =
      "MainPanel/ItemsHolder/RendgenItem/AnimationHolder/ItemHolder/RendgenImage/RendgenBlackBackground/CharacterImage";

  static constexpr const char* kThermometerPlacePath = "MainPanel/Spots/ThermometerPlace/AnimationHolder";

  MiniGame6Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;
  ObjectRef itemsHolder;                  // its five children are the tools
  ObjectRef activeItem;                   // the tool on screen
  pc::Handle<pc::SceneObject> character;  // the pet, whose Animator the character operations drive

  void LoadCurrentPhase() override;
  void PlayCharacterIdleAnimation();
  void PlayCharacterEatAnimation();
  void PlayCharacterWaitForFoodAnimation();

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  void PrepareStartUp() override;
  void OnNextPhase() override;
  void OnPhaseLeft(MiniGame6Phases left) override;
  void OnFinale() override;

 private:
  void CopySkeletonPicture();
};

}  // namespace game
