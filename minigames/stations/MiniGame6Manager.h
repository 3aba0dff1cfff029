#pragma once
// The check-up mini-game's manager: five phases (temperature, lungs, oxygen, X-ray, medicine) on
// the treatment-station frame, with the five tools as the children of `itemsHolder`. It sits on
// the scene object "MiniGameManager". At start-up the X-ray plate takes the picture of this
// pet's skeleton (the image on the pet's child "Skeleton") into the image at kXRayPicturePath.
// Once the temperature is taken the thermometer leaves the pet (kThermometerPlacePath plays
// "ThermometerPlaceDone").
//
// Its look is the sticker the pet gets for being good: the pop-up opens at the finale, and the
// sticker the child picks goes on the pet's chest at once (the pet's kPetStickerPath, shown then,
// with a little pop). A child who taps Next without picking leaves as before.
#include <array>
#include <memory>
#include <vector>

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
  static constexpr const char* kPetStickerPath = "AnimationHolder/HipHolder/BodyHolder/CheckUpSticker";
  static constexpr float kStickSeconds = 0.25f;  // the sticker's pop as it goes on

  MiniGame6Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;
  ObjectRef itemsHolder;                    // its five children are the tools
  ObjectRef activeItem;                     // the tool on screen
  pc::Handle<pc::SceneObject> character;    // the pet, whose Animator the character operations drive
  std::vector<pc::SpriteRef> stickerLooks;  // the sticker of each look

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
  int LookCount() const override { return static_cast<int>(stickerLooks.size()); }
  void ApplyLook(int look) override;

 private:
  void CopySkeletonPicture();
  pc::Routine StickOn(pc::Handle<pc::SceneObject> picture);
  pc::RoutineHandle sticking_;
};

}  // namespace game
