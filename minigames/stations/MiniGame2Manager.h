#pragma once
// The dentist mini-game's manager: five phases (pulling the bad teeth, picking out food, spraying,
// treating the sore spots, brushing) on the treatment-station frame. It sits on the scene object
// "MiniGameManager".
//
// No tool is on screen at first: the tap hint invites a tap on the pet, which the scene binds to
// OpenMouth (the mouth opens, the pet is zoomed in on and the pliers arrive). At start-up the
// pliers' first two targets become this pet's two rotten teeth, under
// "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/DentistHeadHolder/MouthDHolder/
// TeethUpperRowHolder|TeethLowerRowHolder/RottenToothHolder" (first child, with its child
// "IndicatorHolder"). Canvas paths: "TutorialHolder", "MainPanel/CharacterHolder" (its state
// "CharacterZoomAnimation"), "MainPanel/CharacterInjuriesHolder/AnimationHolder/Injuries/
// ThroatSprayPlaces" (hidden once the spray has done its work).
//
// Its look is the toothbrush: the pop-up opens as the brushing phase begins and closes when the
// child chooses, takes the brush (its press calls CloseLookPopUp) or the brushing ends. A look is
// the brush's picture and the colour of its foam; at the finale the pet holds the chosen brush
// (the pet's kPetBrushPath, shown then).
#include <memory>
#include <vector>

#include "minigames/stations/StationManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame2Phases : int {
  ToothExtraction = 0,
  FoodExtraction = 1,
  SprayingBadBreath = 2,
  ApthaRemoval = 3,
  ToothWash = 4
};

class MiniGame2Manager : public StationManagerFrame<MiniGame2Manager, MiniGame2Phases> {
 public:
  static constexpr const char* kTeethPath =
      "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/DentistHeadHolder/MouthDHolder/";
  static constexpr const char* kPetBrushPath = "AnimationHolder/HipHolder/BodyHolder/DentistBrush";
  static constexpr const char* kUpperToothHolder = "TeethUpperRowHolder/RottenToothHolder";
  static constexpr const char* kLowerToothHolder = "TeethLowerRowHolder/RottenToothHolder";
  static constexpr const char* kThroatSprayPlaces =
      "MainPanel/CharacterInjuriesHolder/AnimationHolder/Injuries/ThroatSprayPlaces";

  MiniGame2Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;
  ObjectRef pincette;                     // tweezers: the food between the teeth
  ObjectRef syringe;                      // the sore spots
  ObjectRef pliers;                       // the two rotten teeth
  ObjectRef toothBrush;                   // the teeth, last
  ObjectRef sprayBottle;                  // the bad breath
  std::vector<pc::SpriteRef> brushLooks;  // the tooth brush of each look (its "AnimationHolder" and the pet's)
  std::vector<pc::SpriteRef> foamLooks;   // its foam (the particles of its "ParticleHolder")

  void LoadCurrentPhase() override;
  // Opens the pet's mouth, zooms in on it and brings the pliers (1 s later). Calling it again
  // starts a second glide of the pliers beside the first.
  void OpenMouth();

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  void AfterFirstPhaseLoaded() override;
  void OnFinale() override;
  int LookCount() const override { return static_cast<int>(brushLooks.size()); }
  void ApplyLook(int look) override;

 private:
  void WirePliersToRottenTeeth();
};

}  // namespace game
