// The grown-ups' corner played through the real runner: the page behind the gate erases the
// store and switches full screen, a kiosk quits only for a grown-up. A run with seed 1 asks
// "four, nine, five" at its first gate and "one, four, eight" at its second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

constexpr const char* kHome = "wait-scene HomeScene\nwait 1.5\n";
constexpr const char* kFirstAnswer =
    "tap-object ParentalGate/Panel/Keys/Key4\ntap-object ParentalGate/Panel/Keys/Key9\n"
    "tap-object ParentalGate/Panel/Keys/Key5\n";
constexpr const char* kPage = "Canvas/PopUps/PopUpGrownUps/AnimationHolder/Body/";

void setUp(pc::test::Playthrough& p) {
  p.beforeEachRun(pc::ProcessStatics::resetAll).storeInt("alreadyRated", 1).storeText("Unlockables", "2,");
}

// A grown-up opens the page and taps one of its buttons.
pc::test::PlaythroughResult tapOnThePage(pc::test::Playthrough& p, const char* button) {
  setUp(p);
  return p.runText(std::string(kHome) + "tap-object Canvas/Menus/ButtonGrownUps\nwait 0.2\n" + kFirstAnswer +
                   "wait 0.6\ntap-object " + kPage + button + "\nwait 0.3\n");
}

TEST(GrownUpsEndToEnd, ThePageBehindTheGateErasesWhatTheGameKept) {
  pc::test::Playthrough p;
  const auto r = tapOnThePage(p, "ButtonErase");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  EXPECT_TRUE(r.logged("GrownUpsCorner: erased"));
  auto store = p.openStore();
  for (const char* key : {"alreadyRated", "Unlockables", "appStartedNumber", "LevelReward"})
    EXPECT_FALSE(store->hasKey(key)) << key;
}

TEST(GrownUpsEndToEnd, AChildAtTheCornerErasesNothing) {
  pc::test::Playthrough p;
  setUp(p);
  // The cog, a wrong key, then taps where the page's buttons would be.
  const auto r = p.runText(std::string(kHome) +
                           "tap-object Canvas/Menus/ButtonGrownUps\nwait 0.2\ntap-object "
                           "ParentalGate/Panel/Keys/Key9\nwait 0.2\ntap 1290 235\ntap 630 235\nwait 0.5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.logged("GrownUpsCorner"));
  auto store = p.openStore();
  EXPECT_EQ(store->getInt("alreadyRated"), 1);
  EXPECT_EQ(store->getString("Unlockables"), "2,");
  EXPECT_FALSE(store->hasKey("Fullscreen"));
}

TEST(GrownUpsEndToEnd, FullScreenIsAStoredSettingOfThePage) {
  pc::test::Playthrough p;
  const auto r = tapOnThePage(p, "ButtonFullscreen");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.logged("GrownUpsCorner: fullscreen on"));
  EXPECT_EQ(p.openStore()->getInt("Fullscreen"), 1);
}

double quitTime(const pc::test::PlaythroughResult& r) {
  for (const auto& line : r.trace)
    if (line.event == "quit") return line.t;
  return -1;
}

TEST(GrownUpsEndToEnd, AKioskQuitsOnlyForAGrownUp) {
  // A child: Escape, a tap beside the panel, Escape again, a wrong key: still playing at the end.
  pc::test::Playthrough child;
  child.beforeEachRun(pc::ProcessStatics::resetAll);
  child.options().kiosk = true;
  const auto c = child.runText(std::string(kHome) +
                               "back\nwait 0.2\ntap 100 540\nback\nwait 0.2\n"
                               "tap-object ParentalGate/Panel/Keys/Key9\nwait 2\n");
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_FALSE(c.logged("kiosk: a grown-up quits"));
  EXPECT_EQ(c.scenes().back(), "HomeScene");
  const double end = quitTime(c);

  // A grown-up: Escape and the answer quit at once, long before the script's end.
  pc::test::Playthrough adult;
  adult.beforeEachRun(pc::ProcessStatics::resetAll);
  adult.options().kiosk = true;
  const auto a = adult.runText(std::string(kHome) + "back\nwait 0.2\n" + kFirstAnswer + "wait 30\n");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_TRUE(a.logged("kiosk: a grown-up quits"));
  EXPECT_GT(quitTime(a), 0);
  EXPECT_LT(quitTime(a), end) << "quit at the answer, not at the script's end";
}

}  // namespace
}  // namespace game
