#pragma once
// What tells the six mini-game managers' frames apart: where the pet goes, how the progress bar
// is found and filled, which phase transitions wait, where the Next control sits. The defaults
// are the most common row; each manager names only where its game differs.
namespace game {

struct MiniGameFrameConfig {
  // How the manager gets its progress bar.
  enum class ProgressBar {
    FromScene,            // the `progressBar` field, set in the scene description
    FoundAndEmptied,      // "Menus/ProgressBarHolder/ProgressBar" at start-up, its fill set to 0
    Found,                // that path at start-up, fill untouched
    FoundAfterFirstPhase  // that path, once phase 0 has been loaded
  };

  const char* petHolderPath = "CharacterHolder";  // under "Canvas"
  const char* firstPetState = nullptr;            // played on the pet at start-up; null: none
  // The pet's unwell look at the start, which its mood (PetMood) shows and every finished phase
  // eases: "FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"; null: no mood arc.
  // The same name, the game's, is what the finale gives the pet a sticker for (StickerAlbum).
  const char* petAilment = nullptr;
  ProgressBar progressBar = ProgressBar::FromScene;
  int fillSteps = 50;              // one fill of the bar is this many equal steps...
  float fillStepSeconds = 0.015f;  // ...each followed by this wait
  // True: every NextPhase call starts a fill first, whatever the phase. False: the fill is
  // started in each branch (next phase or finale).
  bool fillOnEveryCall = true;
  const char* nextHolderPath = "Menus/ButtonNextHolder";  // under "Canvas"
  float startUpWait = 0;  // seconds between the start-up preparation and loading phase 0
  // Leaving the finished game also requests the interstitial at once, besides the delayed one.
  bool immediateInterstitial = false;
};

}  // namespace game
