#include "app/Rate.h"

#include "app/MenuManager.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace game {

int Rate::appStartedNumber = 0;
int Rate::alreadyRated = 0;

namespace {
constexpr float kCloseDelay = 0.5f;  // stars stay lit this long before the pop-up closes
constexpr float kLongThanks = 0.5f;  // extra pause after closing for four or five stars
constexpr const char* kStarsPath = "AnimationHolder/Body/ContentHolder/StarsHolder/";
}  // namespace

void Rate::resetForTests() {
  appStartedNumber = 0;
  alreadyRated = 0;
}

void Rate::start() {
  rateURL = rateUrlAndroid;
  // Kept from the start: once hidden, the pop-up is no longer found by name, and its closing
  // routine (after a star) must still reach it.
  if (pc::SceneObject* popup = world().find(kPopUpName))
    popUp_ = popup->handle();
  else if (pc::SceneObject* child = object().find(kPopUpName))
    popUp_ = child->handle();
}

void Rate::recordRated() {
  alreadyRated = 1;
  world().store().setInt(kAlreadyRatedKey, 1);
  (void)world().flushStore();
}

void Rate::RateClicked(int number) {
  if (rateClicked) return;
  recordRated();
  rateClicked = true;
  startRoutine(ActivateStars(number));
}

void Rate::NoThanks() {
  // Declined: the stars stay visible while the pop-up closes, but nothing may open any more.
  rateClicked = true;
  recordRated();
  closePopUp();
}

void Rate::ShowRateMenu() {
  // The pop-up opens the way every pop-up of the scene does: its menu's "IsOpen" plays the
  // opening on the pop-up's own state machine.
  const pc::Guard need(*this);
  MenuManager* menus = need.component<MenuManager>(need.object(world(), "Canvas"));
  if (!menus) return;
  menus->ShowPopUpMenu(popUp_);
}

void Rate::HideRateMenu(const pc::Handle<pc::SceneObject>& popup) {
  const pc::Guard need(*this);
  MenuManager* menus = need.component<MenuManager>(need.object(world(), "Canvas"));
  if (!menus) return;
  menus->ClosePopUpMenu(popup);
}

void Rate::closePopUp() { HideRateMenu(popUp_); }

void Rate::lightStars(int number) {
  pc::SceneObject* popup = popUp_.get();
  if (!popup) {
    pc::Log::error(std::string("Rate: no active \"") + kPopUpName + "\" to light the stars of");
    return;
  }
  for (int k = 1; k <= number; ++k) {
    const std::string n = std::to_string(k);
    const std::string star = std::string(kStarsPath) + "StarBG" + n + "/Star" + n;
    if (pc::Image* image = pc::Guard(*this).component<pc::Image>(popup, star)) image->setEnabled(true);
  }
}

void Rate::openStorePage() {
  if (rateURL.empty()) {
    pc::Log::error("Rate: no store page address is set (rateUrlAndroid)");
    return;
  }
  if (pc::Status s = world().host().openUrl(rateURL); !s.ok())
    pc::Log::error("Rate: cannot open \"" + rateURL + "\": " + s.error());
}

pc::Routine Rate::ActivateStars(int number) {
  if (number >= 1 && number <= 5) {
    lightStars(number);
    openStorePage();
    co_await pc::WaitSeconds{kCloseDelay};
    closePopUp();
    if (number >= 4) co_await pc::WaitSeconds{kLongThanks};
  }
  co_await pc::NextFrame{};
  recordRated();
}

PC_REGISTER_TYPE(Rate, [](pc::TypeBuilder<Rate>& t) {
  t.field("rateURL", &Rate::rateURL)
      .field("rateUrlAndroid", &Rate::rateUrlAndroid)
      .field("rateUrlIOS", &Rate::rateUrlIOS)
      .field("rateUrlWinPhone", &Rate::rateUrlWinPhone)
      .field("rateUrlWinStore", &Rate::rateUrlWinStore)
      .field("rateUrlMAC", &Rate::rateUrlMAC)
      .field("rateClicked", &Rate::rateClicked)
      .op("RateClicked", &Rate::RateClicked)
      .op("NoThanks", &Rate::NoThanks)
      .op("ShowRateMenu", &Rate::ShowRateMenu)
      .op("HideRateMenu", &Rate::HideRateMenu);
});
PC_REGISTER_STATICS(Rate);

}  // namespace game
