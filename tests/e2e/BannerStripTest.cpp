// Nothing a child plays with may lie under the banner strip: the stand-in SDK (and a phone's ad
// SDK) shows a 728 x 90 banner at the bottom centre of every scene, and a child aiming at an
// arrow or a tool there taps the ad instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The banner's strip in reference pixels (origin bottom-left), as the stand-in draws it.
constexpr float kLeft = 960 - 728 / 2.0f, kRight = 960 + 728 / 2.0f, kTop = 90;

// What a child can tap or drag (a button, a tool, a spot on the pet) whose rectangle reaches
// into the strip: "path" for each.
void collectUnderBanner(const pc::SceneObject& o, std::vector<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  const auto* button = o.getComponent<pc::Button>();
  const auto* collider = o.getComponent<pc::Collider2D>();
  if ((button && button->enabled()) || (collider && collider->enabled())) {
    const auto c = o.worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    // Off screen (a pop-up waiting below the canvas) is out of reach, not under the banner.
    if (x1 > kLeft && x0 < kRight && y0 < kTop && y1 > 0) out.push_back(o.path());
  }
  for (const auto& child : o.children()) collectUnderBanner(*child, out);
}

struct BannerCase {
  const char* scene;
  int pet;                   // selected pet index for the mini-games
  bool dailyReward = false;  // the home scene with the daily-reward pop-up up
};

class BannerStripTest : public ::testing::TestWithParam<BannerCase> {
 protected:
  ~BannerStripTest() override { pc::ProcessStatics::resetAll(); }
};

TEST_P(BannerStripTest, NothingToPlayWithLiesUnderTheBanner) {
  pc::ProcessStatics::resetAll();
  GlobalVariables::selectedPetIndex = GetParam().pet;
  pc::test::TestWorld t;
  t.useAssetScenes();
  if (GetParam().dailyReward) t.store().setString("VremeQuit", "2024-05-31 18:00:00");  // the day before
  ASSERT_TRUE(t.loadScene(GetParam().scene).ok());
  t.seconds(2);  // entrances settled, the pet placed
  std::vector<std::string> under;
  for (const auto& root : t->roots())
    if (root->alive()) collectUnderBanner(*root, under);
  EXPECT_EQ(under, std::vector<std::string>{});
}

std::vector<BannerCase> cases() {
  std::vector<BannerCase> out = {{"HomeScene", 0}, {"HomeScene", 0, true}, {"SelectMinigame", 0}};
  for (const char* game : {"FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"})
    for (int pet = 0; pet < 4; ++pet) out.push_back({game, pet});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, BannerStripTest, ::testing::ValuesIn(cases()), [](const auto& param) {
  return std::string(param.param.scene) + "Pet" + std::to_string(param.param.pet) +
         (param.param.dailyReward ? "DailyReward" : "");
});

}  // namespace
}  // namespace game
