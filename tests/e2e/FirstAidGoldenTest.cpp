// Golden pictures of the first-aid scene at the start of each phase and at the finale, played
// there with the child's gestures (taps, drags, rubbing) in a repeatable world.
#include <gtest/gtest.h>

#include <string>

#include "app/MenuManager.h"
#include "minigames/first_aid/MiniGame1Manager.h"
#include "support/GoldenImage.h"
#include "tests/minigames/first_aid/FirstAidFixture.h"

namespace game::test {
namespace {

class FirstAidGoldenTest : public FirstAidFixture {
 protected:
  bool withCamera() const override { return true; }
  // Draws the next frame and compares it with tests/golden/first_aid/<name>.png.
  void expectPicture(const std::string& name) {
    ASSERT_NE(camera()->renderer, nullptr);
    ASSERT_TRUE(camera()->drawAt(t()->time().time));
    pc::test::expectMatchesGolden(camera()->frame, "first_aid/" + name + ".png", pc::test::kSceneTolerance);
  }
};

TEST_F(FirstAidGoldenTest, EachPhaseAndTheFinaleDrawAsTheirPictures) {
  open(0);
  expectPicture("1_mosquitoes");
  swatMosquitoes();
  ASSERT_EQ(phase(), MiniGame1Phases::FleaPhase);
  t().seconds(1.0);  // the fleas wake and the powder comes in
  expectPicture("2_fleas");
  dustFlea(1, 2.0);
  t().seconds(1.5);
  ASSERT_EQ(phase(), MiniGame1Phases::SoresPhase);
  t().seconds(0.8);
  expectPicture("3_sores");
  t().tapObject("Canvas/FG/Krema");
  t().seconds(1.5);
  rub(2.0);
  ASSERT_EQ(phase(), MiniGame1Phases::BandagePhase);
  t().seconds(1.0);
  expectPicture("4_bandages");
  putPlaster("Cut2", "Plaster2");
  t().seconds(1.0);
  expectPicture("5_plaster_and_clock");
  t().seconds(3.0);  // the cut heals; the plaster comes home
  putPlaster("Cut1", "Plaster1");
  t().seconds(3.2);
  ASSERT_TRUE(at("Menus/ButtonNextHolder").activeSelf());
  t().seconds(1.0);
  expectPicture("6_finale");
  EXPECT_EQ(errors(), 0);
}

TEST_F(FirstAidGoldenTest, TheSewingPanelDrawsAsItsPicture) {
  open(1);
  pc::SceneObject& panel = at("InGamePanels/SewingWound");
  t().component<MenuManager>("Canvas").ShowPopUpMenu(panel.handle());
  t().seconds(0.6);
  expectPicture("7_sewing_panel");
  EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace game::test
