#pragma once
// Runs the scene "SelectMinigame": three slots, each showing an offered pet with the icon of its
// mini-game. Tapping a pet remembers the slot (persisted as "PetOnSelectScene") and the pet
// (GlobalVariables::selectedPetIndex) and opens that mini-game's scene behind the loading
// transition; the home button goes back to "HomeScene".
//
// The offer comes from the store (see PetRotation); a fresh install offers pets 0, 1, 2 with
// mini-games 0, 1, 2 and writes those keys. Once a transition has started, further taps are
// ignored: a small child taps twice, and a second tap must not overwrite the choice.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"
#include "selection/PetsData.h"

namespace game {

class SelectMiniGameManager : public pc::Component {
 public:
  std::shared_ptr<const PetsData> data;
  pc::Handle<pc::SceneObject> firstPetHolder, secondPetHolder, thirdPetHolder;
  pc::Handle<pc::SceneObject> firstPetIcon, secondPetIcon, thirdPetIcon;  // each with an Image
  int firstPetMiniGameIndex = 0, secondPetMiniGameIndex = 1, thirdPetMiniGameIndex = 2;
  int firstPetIndex = 0, secondPetIndex = 1, thirdPetIndex = 2;
  // Only its length is used: it bounds the stored mini-game indices.
  std::vector<std::string> orderOfMiniGames;
  std::vector<pc::SpriteRef> iconsOfMiniGames;  // not used; the icons come from `data`
  bool showInterstitial = true;                 // true on the way home, false to a mini-game; not read

  // Bound to each slot's button with that slot's holder as the argument.
  void SelectPetAndLoadMiniGame(pc::Handle<pc::SceneObject> petHolder);
  void LoadHome();
  // Starts the transition (0.5 s, then 0.3 s) to `scene`; ignored once one has started.
  void LoadSceneWithTransition(std::string scene);
  pc::Routine LoadSceneWithTransitionCoroutine(std::string scene);
  // Places a copy of each slot's pet in its holder and shows each slot's icon.
  void LoadPetsAndMiniGames();
  // Plays the selection-screen idle state that the object's name calls for.
  void PlayCorrectAnimation(pc::Handle<pc::SceneObject> obj);

  bool transitionStarted() const { return transitionStarted_; }

  void awake() override;
  void start() override;

 private:
  struct Slot {
    int number;
    pc::Handle<pc::SceneObject>* holder;
    pc::Handle<pc::SceneObject>* icon;
    int* miniGameIndex;
    int* petIndex;
  };
  std::array<Slot, 3> slots();

  std::array<pc::Handle<pc::SceneObject>, 3> pets_;
  bool transitionStarted_ = false;
};

}  // namespace game
