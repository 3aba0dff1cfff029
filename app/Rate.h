#pragma once
// The rate prompt of the home scene ("PopUpRate" under "PopUps" of the canvas): five star buttons
// and a decline button. A star lights the stars up to it, opens the store page, closes the pop-up
// and records for good that the child has rated ("alreadyRated" = 1); declining records the same.
// The component sits outside the pop-up (on "PopUps"), so its routine outlives the pop-up's
// closing. Star k is "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG<k>/Star<k>";
// lighting it enables its image.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"

namespace game {

class Rate : public pc::Component {
 public:
  static constexpr const char* kAlreadyRatedKey = "alreadyRated";
  static constexpr const char* kPopUpName = "PopUpRate";

  static int appStartedNumber;  // launch count as the home scene last read it
  static int alreadyRated;      // 1 once rated or declined; mirrors "alreadyRated"
  static void resetForTests();

  std::string rateURL;  // the address opened; rateUrlAndroid, set before the first frame
  std::string rateUrlAndroid;
  std::string rateUrlIOS;
  std::string rateUrlWinPhone;
  std::string rateUrlWinStore;
  std::string rateUrlMAC;
  bool rateClicked = false;  // a star was tapped or the child declined; later taps are ignored

  void RateClicked(int number);
  void NoThanks();
  // Opens "PopUpRate" through the canvas's MenuManager (its menu state machine plays the opening).
  void ShowRateMenu();
  void HideRateMenu(const pc::Handle<pc::SceneObject>& popup);
  pc::Routine ActivateStars(int number);

  void start() override;

 private:
  void recordRated();
  void lightStars(int number);
  void openStorePage();
  void closePopUp();

  pc::Handle<pc::SceneObject> popUp_;  // "PopUpRate", found when the component starts
};

}  // namespace game
