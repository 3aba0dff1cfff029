#pragma once
// Process-wide game state that lives as long as the app runs: the pet chosen on the selection
// screen, the treatment items unlocked for good, and the ad placement numbers. Every field is
// static; the component only marks the scene object that holds the state (created once, in the
// splash scene) and loads the unlocked list from the store when it is created.
//
// Persisted form of the unlocked list, under "Unlockables": each index in decimal followed by a
// comma, nothing else ("2,7," is [2, 7]; the empty text is the empty list).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class GlobalVariables : public pc::Component {
 public:
  static constexpr const char* kUnlockablesKey = "Unlockables";
  static constexpr const char* kDefaultApplicationID = "org.example.petcare";

  static std::string applicationID;
  static int selectedPetIndex;  // pet index 0..3 chosen on the selection screen
  // Empty (no list at all) until a holder has been created: readers then treat every locked item
  // as locked. Each creation of a holder replaces it with a fresh list read from the store.
  static std::optional<std::vector<int>> unlockables;
  static int bannerID;
  static int nextInterstitialID;
  static int homeInterstitialID;
  static int petsBtnInterstitialID;
  static int RVID;

  // Back to the values at process start (no list, pet 0): for tests.
  static void resetForTests();

  // Appends the entries of "Unlockables" to the list (creating it if there is none); an entry
  // that is not a decimal integer ends the load there with an error line. Absent key: no change.
  static void LoadUnlockables();
  // Writes the list under "Unlockables" and flushes the store.
  static void SaveUnlockables();
  // The "Unlockables" text of a list, and the entries of such a text (parsing stops at the first
  // bad entry, which is reported through `badEntry`).
  static std::string FormatUnlockables(const std::vector<int>& list);
  static std::vector<int> ParseUnlockables(const std::string& text, std::optional<std::string>* badEntry = nullptr);

  // Switches the development log off for the rest of the run.
  void DisableLog();

  void awake() override;

 private:
  static pc::Handle<pc::SceneObject> holder_;  // the object kept alive for the run
};

}  // namespace game
