// The desktop and the web page have no ad network: with the stand-in SDK's defaults the window
// draws no placeholder in any scene of the game, and the development settings bring them back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/shell/StandInOverlay.h"
#include "platform/shell/StandInSdk.h"

namespace game {
namespace {

// What the stand-in shows after the splash (which makes the ad facade, and with it the banner),
// the home screen and one visit to each scene, in the window.
struct Shown {
  bool banner = false, interstitial = false, video = false, nativeAd = false, notice = false;
};

Shown playEveryScene(const std::string& settingsText) {
  pc::ProcessStatics::resetAll();
  pc::StandInSettings settings;
  EXPECT_TRUE(settings.apply(settingsText, "test").ok());
  auto sdk = std::make_unique<pc::StandInSdk>(settings, pc::StandInSdk::Mode::Window);
  pc::StandInSdk& sdkRef = *sdk;
  pc::WorldServices services;
  services.native = std::move(sdk);
  services.assetRoot = PETCARE_ASSET_DIR;
  services.scenes = std::make_unique<pc::FileSceneSource>(PETCARE_ASSET_DIR);
  pc::World world(std::move(services));
  sdkRef.attach(world);
  Shown shown;
  auto look = [&] {
    for (const auto& root : world.roots())
      if (root->alive() && root->name() == pc::StandInOverlay::kRootName) {
        pc::StandInOverlay& o = pc::StandInOverlay::in(world);
        shown.banner |= o.bannerShown();
        shown.interstitial |= o.interstitialShown();
        shown.video |= o.videoShown();
        shown.nativeAd |= o.nativeAdShown();
        shown.notice |= o.noticeShown();
      }
  };
  for (const char* scene :
       {"Splash", "HomeScene", "SelectMinigame", "FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"}) {
    SCOPED_TRACE(scene);
    GlobalVariables::selectedPetIndex = 1;
    EXPECT_TRUE(world.loadSceneNow(scene).ok());
    for (int i = 0; i < 90; ++i) {
      world.step(1.0f / 60.0f);
      look();
    }
  }
  world.shutdown();
  pc::ProcessStatics::resetAll();
  return shown;
}

TEST(NoPlaceholders, TheDefaultStandInShowsNoAdInAnyScene) {
  const Shown shown = playEveryScene("");
  EXPECT_FALSE(shown.banner);
  EXPECT_FALSE(shown.interstitial);
  EXPECT_FALSE(shown.video);
  EXPECT_FALSE(shown.nativeAd);
  EXPECT_FALSE(shown.notice);
}

TEST(NoPlaceholders, TheDevelopmentSettingBringsTheBannerBack) { EXPECT_TRUE(playEveryScene("banner=1").banner); }

}  // namespace
}  // namespace game
