#pragma once
// The bath mini-game's manager: five phases (soap, shower and plug, towel, hair dryer, brush) on
// the shared mini-game frame. It sits on the scene object "MiniGameManager"; the tools report to
// it through Instance().
//
// Scene layout under "Canvas": "FG/Shower" (a Button and an Animator with "FillWater",
// "WashBabyStart" and "WashBabyEnd"), "FG/Shower/BathWater" (hidden until the tub is filled),
// "FG/SoapHolder/Soap", "FG/BathTubPlug", "FG/Towel", "FG/HairDryer" and "FG/Brush" (the last two
// hidden until their phases), and under "CharacterHolder", beside the pet, the three water-drop
// emitters "Particle SystemHead", "Particle SystemBody" and "Particle SystemLegs" (hidden until
// the towel phase). The pet carries "ColliderSoap", whose children are the soap-able areas, each
// with an Animator that hides its bubbles on "tHide", "WetFur", its wet look, and "TowelWrap",
// the towel round its shoulders once it is dry.
//
// Two looks are offered (LookOffer, choices named as in BathLooks): "Offers/SoapColours" while
// the child fills the tub and starts soaping, "Offers/TowelColours" while the towel phase
// starts. Each closes at the first bubble or stroke; until a choice the first look stays.
// "FG/SoapHolder/ChoicePuff" puffs the chosen foam at once, "CharacterHolder/FinaleBubbles"
// blows bubbles of its colour at the finale.
#include <memory>
#include <string>
#include <string_view>

#include "minigames/bath/BathLooks.h"
#include "minigames/framework/MiniGameManagerFrame.h"
#include "selection/MiniGamePetsData.h"

namespace game {

enum class MiniGame3Phases : int { SoapPhase = 0, ShowerPhase = 1, TowelPhase = 2, DryerPhase = 3, BrushingPhase = 4 };

class MiniGame3Manager : public MiniGameManagerFrame<MiniGame3Manager, MiniGame3Phases> {
 public:
  static constexpr const char* kShowerPath = "FG/Shower";
  static constexpr const char* kWaterPath = "FG/Shower/BathWater";
  static constexpr const char* kSoapPath = "FG/SoapHolder/Soap";
  static constexpr const char* kPlugPath = "FG/BathTubPlug";
  static constexpr const char* kTowelPath = "FG/Towel";
  static constexpr const char* kDryerPath = "FG/HairDryer";
  static constexpr const char* kBrushPath = "FG/Brush";
  static constexpr const char* kDropEmitters[3] = {"Particle SystemHead", "Particle SystemBody", "Particle SystemLegs"};
  static constexpr const char* kSoapOffer = "SoapColours";
  static constexpr const char* kTowelOffer = "TowelColours";
  static constexpr const char* kFinaleBubbles = "FinaleBubbles";  // under the pet holder
  static constexpr const char* kChoicePuffPath = "FG/SoapHolder/ChoicePuff";

  MiniGame3Manager();

  std::shared_ptr<const MiniGamePetsData> miniGamePetsData;
  int bubblesToSoap = 0;
  int bubblesDone = 0;
  int timesToUseTowel = 0;
  int timesTowelUsed = 0;
  float timeToDryFur = 0;  // seconds of dryer contact
  float timeFurDried = 0;
  float timeToBrushFur = 0;  // seconds of brush contact
  float timeFurBrushed = 0;
  bool miniGameFinished = false;  // the brushing has ended the game
  BathLooks::Bubbles bubbles = BathLooks::kBubbles[0];
  BathLooks::Towel towel = BathLooks::kTowels[0];

  // A bubble colour or a towel of BathLooks, shown at once wherever it already is.
  // Called by the offer's choices (by name, their object's); false, logged, when the game has no
  // look of that name.
  bool ChooseLook(const std::string& choice);

  void LoadCurrentPhase() override;
  // Starts a fill of the progress bar by `amount`; for callback lists in the scene.
  void FillProgressBarWithAmount(float amount);

  void ShowerButtonClickedFillTub();
  void BubbleCreated();
  void SoapingFinished();
  void ShowerButtonClickedStartShowering();
  void RemoveBubbles();
  void ShowerButtonClickedStopShowering();
  void ActivateShowerButton();
  void DeactivateShowerButton();
  void EnableTubPlug();
  void DisableTubPlug();
  void ShoweringFinished();
  void TurnOnWaterDropsOnCharacter();
  void TurnOffWaterDropsOnCharacter();
  void TowelUsed();
  void TowelFinished();
  void RegisterDryTime(float time);
  void DryingFinished();
  void RegisterBrushTime(float time);
  void BrushingFinished();

  // Makes `operation` (one of the ShowerButtonClicked... operations) the shower button's only
  // click handler.
  void SetShowerClickHandler(const std::string& operation);

 protected:
  const MiniGamePetsData* PetsData() const override { return miniGamePetsData.get(); }
  void OnFinale() override;

 private:
  // Ends a tool's drag where it is (directly under "Canvas" while dragged, else at its home
  // path) and switches its dragging off at its home path.
  void EndToolDrag(const char* name, const char* homePath);
  void SetDraggable(const char* path, bool draggable);
  void SetShowerInteractable(bool interactable);
  void SetPetWet(bool wet);
  // A tool where it is now: directly under "Canvas" while dragged, else at its home path.
  pc::SceneObject* ToolObject(const char* name, const char* homePath) const;
  void ShowTowel();
  void WrapPetInTowel();
  void BlowFinaleBubbles();
  void Hint(const char* state, float seconds);
  void HideHint();
};

}  // namespace game
