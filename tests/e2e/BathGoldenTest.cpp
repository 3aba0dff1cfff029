// Golden pictures of the bath at the start of each of its five phases and at its finale, played
// there with the pointer (each moment with another pet, so every pet's bath spots are drawn
// once): the empty tub with the foam offer, the soaped pet in the full tub, the wet pet with its
// drops and the towel offer, the dryer and the brush brought in (the towel round the pet), the
// finale; and a finale with chosen looks. Compared with tests/golden/bath/;
// PETCARE_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "app/GlobalVariables.h"
#include "minigames/bath/BathPlayer.h"
#include "support/GoldenImage.h"
#include "support/QuietStatics.h"
#include "support/SceneCamera.h"

namespace game {
namespace {

using test::BathPlayer;

struct BathMoment {
  const char* golden;  // under tests/golden/bath/
  int pet;
  int phase;     // played to the start of this phase; 5: through the brushing, the finale
  double after;  // seconds on from there
};

void PrintTo(const BathMoment& m, std::ostream* os) { *os << m.golden; }

constexpr std::array<BathMoment, 6> kMoments = {{
    {"soap_phase.png", 0, 0, 0.0},
    {"shower_phase.png", 1, 1, 0.0},
    {"towel_phase.png", 2, 2, 0.0},
    {"dryer_phase.png", 3, 3, 0.0},
    {"brushing_phase.png", 0, 4, 0.0},
    {"finale.png", 1, 5, 0.0},
}};

class BathGoldenTest : public pc::test::QuietStatics<::testing::TestWithParam<BathMoment>> {};

TEST_P(BathGoldenTest, DrawsAsTheGoldenPicture) {
  const BathMoment& m = GetParam();
  pc::test::SceneCamera cam;
  ASSERT_NE(cam.renderer, nullptr);
  GlobalVariables::selectedPetIndex = m.pet;
  ASSERT_TRUE(cam.arriveAt("Bath", "Bath"));
  cam.t.seconds(2.0);  // the cover has gone
  BathPlayer play(cam.t);
  if (m.phase <= 4) {
    play.PlayTo(static_cast<MiniGame3Phases>(m.phase));
  } else {
    play.PlayTo(MiniGame3Phases::BrushingPhase);
    play.BrushThePet();
  }
  if (HasFatalFailure()) return;
  cam.t.seconds(m.after);
  ASSERT_TRUE(cam.drawAt(0));
  if (m.phase == 5) {
    EXPECT_TRUE(MiniGame3Manager::Instance()->miniGameFinished);
  }
  EXPECT_EQ(cam.errors(), std::vector<std::string>{});
  pc::test::expectMatchesGolden(cam.frame, std::string("bath/") + m.golden, pc::test::kSceneTolerance);
}

// The finale of a bath whose child chose blue foam and a green towel: the green towel round the
// pet's shoulders and blue bubbles rising beside it.
TEST_F(BathGoldenTest, ChosenLooksShowOnTheFinale) {
  pc::test::SceneCamera cam;
  ASSERT_NE(cam.renderer, nullptr);
  GlobalVariables::selectedPetIndex = 2;
  ASSERT_TRUE(cam.arriveAt("Bath", "Bath"));
  cam.t.seconds(2.0);
  BathPlayer play(cam.t);
  auto choose = [&](const std::string& path) {
    ASSERT_TRUE(cam.t.tapObject("Canvas/Offers/" + path));
    cam.t.seconds(0.5);
  };
  choose("SoapColours/AnimationHolder/Body/BubblesBlue");
  play.PlayTo(MiniGame3Phases::TowelPhase);
  choose("TowelColours/AnimationHolder/Body/TowelGreen");
  play.TowelThePet();
  cam.t.seconds(1.0);
  play.DryThePet();
  cam.t.seconds(1.0);
  play.BrushThePet();
  if (HasFatalFailure()) return;
  cam.t.seconds(1.0);  // the bubbles have risen
  ASSERT_TRUE(MiniGame3Manager::Instance()->miniGameFinished);
  ASSERT_TRUE(cam.drawAt(0));
  EXPECT_EQ(cam.errors(), std::vector<std::string>{});
  pc::test::expectMatchesGolden(cam.frame, "bath/chosen_looks_finale.png", pc::test::kSceneTolerance);
}

INSTANTIATE_TEST_SUITE_P(Moments, BathGoldenTest, ::testing::ValuesIn(kMoments),
                         [](const auto& testInfo) { return pc::test::goldenCaseName(testInfo.param.golden); });

}  // namespace
}  // namespace game
