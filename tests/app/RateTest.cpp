/*
 * Drives the rating pop-up in a small scene built from text, with a host that records addresses in
 * place of opening them. The fixture resets process-wide state, moves the scene source and the
 * host into the world, loads the scene, steps a frame and shows the pop-up through MenuManager.
 * Tests then tap a star or decline, step frames, and compare the star images, the stored
 * "alreadyRated" key, the recorded addresses and the pop-up's state. A test that loops over cases
 * calls SetUp again for a reloaded scene in the same world, and must clear the recorded addresses
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Menu.h"
#include "app/MenuManager.h"
#include "app/Rate.h"
#include "platform/core/World.h"
#include "platform/host/AppHost.h"
#include "platform/scene/InlineSceneSource.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

// The host side of "open this address": records what the game asked to open.
class RecordingHost final : public pc::AppHost {
 public:
  // The list stays with the fixture because the host itself is moved into the world; the reference
  // lets a test read what was opened, and the list has to outlive the host.
  explicit RecordingHost(std::vector<std::string>& opened) : opened_(opened) {}
  pc::Status openUrl(std::string_view url) override {
    opened_.emplace_back(url);
    return {};
  }

 private:
  std::vector<std::string>& opened_;
};

// Builds the scene around five pairs of StarBGk and its child Stark. The star images start
// disabled, so a lit star can only come from a tap.
std::string rateScene() {
  std::string stars;
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    // JSON allows no trailing comma, so the separator goes before each entry but the first.
    if (k > 1) stars += ",";
    stars += R"({"name": "StarBG)" + n + R"(", "children": [{"name": "Star)" + n +
             R"(", "components": [{"type": "Image", "enabled": false}]}]})";
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "MenuManager"}], "children": [
    {"name": "PopUps", "components": [{"type": "Rate", "fields": {"rateUrlAndroid": "market://details?id=test.app"}}],
     "children": [)" +
         apptest::popUp("PopUpRate", false,
                        R"({"name": "AnimationHolder", "children": [{"name": "Body", "children": [
           {"name": "ContentHolder", "children": [{"name": "StarsHolder", "children": [)" +
                            stars + "]}]}]}]}") +
         "]}]}]}";
}

// A world whose host records opened addresses; frames at 60 a second.
class RateTest : public ::testing::Test {
 protected:
  RateTest() {
    // Rate::alreadyRated is static and would carry a rating over from an earlier test.
    apptest::resetStatics();
    auto scenes = std::make_unique<pc::InlineSceneSource>();
    scenes->add("HomeScene", rateScene());
    pc::WorldServices services;
    services.scenes = std::move(scenes);
    services.host = std::make_unique<RecordingHost>(opened);
    world = std::make_unique<pc::World>(std::move(services));
  }
  ~RateTest() override { apptest::resetStatics(); }

  void SetUp() override {
    ASSERT_TRUE(world->loadSceneNow("HomeScene").ok());
    frames(1);
    rate = world->findPath("Canvas/PopUps")->getComponent<Rate>();
    ASSERT_NE(rate, nullptr);
    world->findPath("Canvas")->getComponent<MenuManager>()->ShowPopUpMenu(
        world->findPath("Canvas/PopUps/PopUpRate")->handle());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0f / 60.0f);
  }
  // Entry k - 1 holds star k. The lookups are not checked for null, so the paths must match the
  // ones rateScene builds.
  std::vector<bool> litStars() {
    std::vector<bool> lit;
    for (int k = 1; k <= 5; ++k) {
      const std::string n = std::to_string(k);
      lit.push_back(world
                        ->findPath("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n +
                                   "/Star" + n)
                        ->getComponent<pc::Image>()
                        ->enabled());
    }
    return lit;
  }
  // Stays true while the pop-up is still closing, and turns false once it is hidden; popUpOpen
  // already turns false when closing starts.
  bool popUpShown() { return world->findPath("Canvas/PopUps/PopUpRate")->activeSelf(); }
  bool popUpOpen() { return world->findPath("Canvas/PopUps/PopUpRate")->getComponent<Menu>()->IsOpen(); }

  // Declared before the world so that it is destroyed after it, as the world's host holds a
  // reference to it.
  std::vector<std::string> opened;
  std::unique_ptr<pc::World> world;
  // Borrowed from the loaded scene, so SetUp fetches it again after each load.
  Rate* rate = nullptr;
};

TEST_F(RateTest, TheStoreAddressComesFromTheScene) { EXPECT_EQ(rate->rateURL, "market://details?id=test.app"); }

// At 60 frames a second, 30 frames are half a second. Star 4 is expected to start closing on frame
// 30 and to write the key again on frame 30 + 31 = 61; star 1 closes on frame 30 too but writes on
// frame 31.
struct StarCase {
  int number;
  std::vector<bool> lit;
  int framesToClose;       // from the tap until the pop-up starts closing
  int framesToFinalWrite;  // from the start of closing until "alreadyRated" is written again
};

TEST_F(RateTest, EachStarLightsItsStarsOpensTheStoreAndCloses) {
  const std::vector<StarCase> cases = {
      {1, {true, false, false, false, false}, 30, 1},
      {3, {true, true, true, false, false}, 30, 1},
      {4, {true, true, true, true, false}, 30, 31},
      {5, {true, true, true, true, true}, 30, 31},
  };
  for (const StarCase& c : cases) {
    SCOPED_TRACE("star " + std::to_string(c.number));
    SetUp();  // a fresh home scene for each star
    opened.clear();
    ASSERT_TRUE(rate->call("RateClicked", pc::Arg(c.number)));
    EXPECT_EQ(litStars(), c.lit);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=test.app"});
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_EQ(world->store().getInt("alreadyRated"), 1);
    // Nothing pending means the rating was flushed during the tap itself, before a frame has
    // passed.
    EXPECT_EQ(world->store().pendingCount(), 0u);

    // Clear the key so the routine's last write shows.
    world->store().setInt("alreadyRated", 0);
    // Stopping one frame short and then stepping one more pins the exact frame: for star 1 the
    // pop-up is still open after 29 frames and closing after 30.
    frames(c.framesToClose - 1);
    EXPECT_TRUE(popUpOpen());
    frames(1);
    EXPECT_FALSE(popUpOpen());
    frames(c.framesToFinalWrite - 1);
    EXPECT_EQ(world->store().getInt("alreadyRated"), 0);
    frames(1);
    EXPECT_EQ(world->store().getInt("alreadyRated"), 1);
    // Time for the closing pop-up to be hidden; the address count after it shows that the routine
    // opened the store just once.
    frames(20);
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(opened.size(), 1u);
  }
}

// No frame passes between the taps, so the first one must block the second at once. Were the
// second accepted, five stars would be lit and two addresses recorded.
TEST_F(RateTest, ASecondTapIsIgnored) {
  rate->RateClicked(2);
  rate->RateClicked(5);
  EXPECT_EQ(litStars(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RateTest, AStarOutsideOneToFiveOnlyRecordsTheRating) {
  for (int number : {0, 6, -1}) {
    SCOPED_TRACE(number);
    SetUp();
    opened.clear();
    rate->RateClicked(number);
    // The key is cleared after the call, so the 1 found a frame later was written by the routine
    // and not by the tap.
    world->store().setInt("alreadyRated", 0);
    frames(1);
    EXPECT_EQ(world->store().getInt("alreadyRated"), 1);
    EXPECT_EQ(litStars(), std::vector<bool>(5, false));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(popUpShown());
  }
}

TEST_F(RateTest, DecliningClosesWithoutTheStorePage) {
  ASSERT_TRUE(rate->call("NoThanks"));
  EXPECT_EQ(Rate::alreadyRated, 1);
  EXPECT_EQ(world->store().getInt("alreadyRated"), 1);
  EXPECT_EQ(world->store().pendingCount(), 0u);
  // Closing starts inside the call, with no frame stepped; hiding is given the 15 frames, a
  // quarter of a second, that follow.
  EXPECT_FALSE(popUpOpen());
  frames(15);
  EXPECT_FALSE(popUpShown());
  EXPECT_TRUE(opened.empty());
}

TEST_F(RateTest, AStarTappedAfterDecliningOpensNothing) {
  ASSERT_TRUE(rate->call("NoThanks"));
  // The waits add to the 60 frames each pass steps, so the taps come 0, 65 and 145 frames after
  // declining.
  for (int wait : {0, 5, 20}) {  // while the pop-up closes, and after it is hidden
    SCOPED_TRACE(wait);
    frames(wait);
    rate->RateClicked(4);
    frames(60);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(litStars(), std::vector<bool>(5, false));
  }
  EXPECT_FALSE(popUpShown());
}

// SetUp has already opened the pop-up, so it is declined and hidden first; otherwise the checks at
// the end would hold without ShowRateMenu doing anything.
TEST_F(RateTest, ShowRateMenuOpensThePopUpThroughItsMenu) {
  rate->NoThanks();
  frames(20);
  ASSERT_FALSE(popUpShown());
  ASSERT_TRUE(rate->call("ShowRateMenu"));
  EXPECT_TRUE(popUpShown());
  EXPECT_TRUE(popUpOpen());
}

}  // namespace
}  // namespace game
