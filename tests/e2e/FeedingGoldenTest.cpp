// Golden pictures of the feeding scene played with the finger: the start of each of its five
// phases (the tool in place, the hand hint showing) and the finale, drawn by the software
// renderer and compared with tests/golden/feeding/. PETCARE_UPDATE_GOLDEN=1 rewrites them; look
// at them before committing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "support/GoldenImage.h"
#include "support/QuietStatics.h"
#include "support/SceneCamera.h"
#include "tests/minigames/feeding/FeedingPlayer.h"

namespace game {
namespace {

using pc::test::kSceneTolerance;

class FeedingGoldenTest : public pc::test::QuietStatics<> {
 protected:
  // The feeding scene opened with `pet` behind the transition and played `settle` s on.
  static bool Arrive(pc::test::SceneCamera& cam, int pet, double settle) {
    if (!cam.renderer) return false;
    GlobalVariables::selectedPetIndex = pet;
    if (!cam.arriveAt("Feeding", "Feeding")) return false;
    cam.t.seconds(settle);
    return true;
  }
};

// Each moment: what the child did since the previous one, then the picture this many seconds
// after that step has settled and the phase pictured is loaded (its tool has arrived and the
// hand hint shows).
struct Moment {
  const char* golden;
  std::function<void(test::FeedingPlayer&)> play;
  const char* loadedLine;  // the trace line of the phase pictured
  double after;
};

TEST_F(FeedingGoldenTest, EachPhaseStartsAndTheFinaleDrawAsTheGoldenPictures) {
  pc::test::SceneCamera cam;
  ASSERT_TRUE(Arrive(cam, 3, 0.1));  // the dog
  test::FeedingPlayer player(cam.t);
  const std::vector<Moment> moments = {
      {"feeding/milk.png", [](test::FeedingPlayer&) {}, "MiniGame5Manager loads phase 0", 1.6},
      {"feeding/cereal.png", [](test::FeedingPlayer& p) { p.pourMilk(); }, "MiniGame5Manager loads phase 1", 1.6},
      {"feeding/stir.png", [](test::FeedingPlayer& p) { p.pourCereal(); }, "MiniGame5Manager loads phase 2", 1.0},
      {"feeding/feed.png", [](test::FeedingPlayer& p) { p.stir(); }, "MiniGame5Manager loads phase 3", 1.0},
      {"feeding/napkin.png",
       [](test::FeedingPlayer& p) {
         for (int i = 0; i < 5; ++i) p.feedOnce();
       },
       "MiniGame5Manager loads phase 4", 1.2},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.golden);
    m.play(player);
    for (int i = 0; i < 600 && !cam.t.hasLog(m.loadedLine); ++i) cam.t.frames(1);
    ASSERT_TRUE(cam.t.hasLog(m.loadedLine));
    cam.arrivedAt = cam.t->time().time;
    ASSERT_TRUE(cam.drawAt(m.after));
    pc::test::expectMatchesGolden(cam.frame, m.golden, kSceneTolerance);
  }
  player.wipe();
  cam.arrivedAt = cam.t->time().time;
  ASSERT_TRUE(cam.drawAt(1.0));  // the success effect spread, the tissue leaving, the Next control in
  ASSERT_TRUE(cam.t.object("Canvas/Menus/ButtonNextHolder").activeSelf());
  pc::test::expectMatchesGolden(cam.frame, "feeding/finale.png", kSceneTolerance);
  EXPECT_EQ(cam.errors(), std::vector<std::string>{});
}

// A feeding whose child chose the peas: the pet chewing a spoonful of them beside the green mash
// in the dish and on the spoon, and the finale with peas popping from the dish and the pet
// munching a last bite.
TEST_F(FeedingGoldenTest, AChosenFoodShowsInTheDishAndOnThePet) {
  pc::test::SceneCamera cam;
  ASSERT_TRUE(Arrive(cam, 1, 1.0));  // the cat
  test::FeedingPlayer player(cam.t);
  ASSERT_TRUE(cam.t.tapObject("Canvas/Offers/FoodChoice/AnimationHolder/Body/FoodPeas"));
  cam.t.seconds(2.0);
  player.pourMilk();
  player.pourCereal();
  player.stir();
  for (int i = 0; i < 2; ++i) player.feedOnce();
  cam.arrivedAt = cam.t->time().time;
  ASSERT_TRUE(cam.drawAt(0.1));  // 0.7 s after the spoonful: still chewing
  pc::test::expectMatchesGolden(cam.frame, "feeding/chosen_food_chewing.png", kSceneTolerance);
  for (int i = 0; i < 3; ++i) player.feedOnce();
  player.wipe();
  cam.arrivedAt = cam.t->time().time;
  ASSERT_TRUE(cam.drawAt(1.0));
  ASSERT_TRUE(cam.t.find("Canvas/Menus/ButtonNextHolder")->activeSelf());
  pc::test::expectMatchesGolden(cam.frame, "feeding/chosen_food_finale.png", kSceneTolerance);
  EXPECT_EQ(cam.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game
