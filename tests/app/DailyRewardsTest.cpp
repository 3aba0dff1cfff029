/*
 * Checks the daily reward from the bare date comparison up to the pop-up, the coin count and the
 * stored values. The first test feeds DailyRewards::decide a table of dates; the others go through
 * launch(), which sets the clock, seeds the store, loads a small scene with the real state
 * machines and leaves the component in `rewards`. They then read animator states, tints, texts and
 * store keys, where a pending count of 0 shows that the writes were flushed. "VremeQuit" holds the
 * moment last seen and "LevelReward" the reward day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/DailyRewards.h"
#include "book/AccessoryShop.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

using Outcome = DailyRewards::Outcome;

// Each row gives today's day, month and year, then those last seen. A missed day yields
// RestartOnDayOne within one month but Restart across months or years, and the first after a
// 30-day month has an outcome of its own.
TEST(DailyRewardDecision, ComparesTheDayFieldsAsTheTableSays) {
  struct Case {
    const char* what;
    int D, M, Y, qd, qm, qy;
    Outcome expected;
  };
  // Some rows pin results that a true day count would not give: 1 September after 31 May is
  // NextDay, because the distance between the months is not looked at, and so is 15 May 2023 after
  // 14 May 2024.
  const std::vector<Case> cases = {
      {"next day in the month", 15, 5, 2024, 14, 5, 2024, Outcome::NextDay},
      {"same day", 14, 5, 2024, 14, 5, 2024, Outcome::Nothing},
      {"a day missed", 17, 5, 2024, 14, 5, 2024, Outcome::RestartOnDayOne},
      {"earlier day of the month", 10, 5, 2024, 14, 5, 2024, Outcome::Nothing},
      {"new year's day", 1, 1, 2025, 31, 12, 2024, Outcome::NextDay},
      {"a later year, not the first", 2, 1, 2025, 31, 12, 2024, Outcome::Restart},
      {"a later year, same date", 14, 5, 2025, 14, 5, 2024, Outcome::Restart},
      {"31-day month ends", 1, 8, 2024, 31, 7, 2024, Outcome::NextDay},
      {"31-day month, a day missed", 1, 8, 2024, 30, 7, 2024, Outcome::Restart},
      {"30-day month ends", 1, 5, 2024, 30, 4, 2024, Outcome::NextDayOf30DayMonth},
      {"30-day month, a day missed", 1, 5, 2024, 29, 4, 2024, Outcome::Restart},
      {"end of February", 1, 3, 2023, 28, 2, 2023, Outcome::NextDay},
      {"leap February", 1, 3, 2024, 29, 2, 2024, Outcome::NextDay},
      {"February 28 in a leap year counts too", 1, 3, 2024, 28, 2, 2024, Outcome::NextDay},
      {"February, a day missed", 1, 3, 2024, 27, 2, 2024, Outcome::Restart},
      {"another month, not the first", 2, 6, 2024, 31, 5, 2024, Outcome::Restart},
      {"months apart, only the days compared", 1, 9, 2024, 31, 5, 2024, Outcome::NextDay},
      {"the clock went back a year", 15, 5, 2023, 14, 5, 2024, Outcome::NextDay},
  };
  for (const Case& c : cases) EXPECT_EQ(DailyRewards::decide(c.D, c.M, c.Y, c.qd, c.qm, c.qy), c.expected) << c.what;
}

// The pop-up with its coin text, the six days and "DayOne", with the real state machines.
std::string rewardsScene(bool withSound = false) {
  // Every day starts with a comma because the list is appended after "DayOne" in the same array.
  // The images start at grey 0.5, so that a tint shows up.
  std::string days;
  for (int d = 1; d <= 6; ++d)
    days += R"(, {"name": "Day)" + std::to_string(d) +
            R"(", "components": [{"type": "Animator", "fields": {"controller": "animations/daily_day.json"}}],
              "children": [{"name": "Image", "components": [{"type": "Image", "fields": {"color": [0.5, 0.5, 0.5, 1]}}]}]})";
  // The coin text starts as "999", so a test that reads "0" proves that the component wrote it.
  // Object names and nesting must match the paths used by the tests and the state machines.
  return std::string(R"({"objects": [)") + (withSound ? R"({"template": "templates/SoundManager.json"},)" : "") + R"(
    {"name": "DailyReward", "components": [{"type": "Animator", "fields": {"controller": "animations/daily_reward.json"}}],
     "children": [
       {"name": "Dim", "components": [{"type": "Image"}]},
       {"name": "Confetti"},
       {"name": "AnimationHolder", "rect": {}, "children": [{"name": "Body", "children": [
         {"name": "CoinsHolder", "children": [{"name": "AnimationHolder", "children": [
           {"name": "Text", "components": [{"type": "Text", "fields": {"text": "999"}}]}]}]},
         {"name": "DayOne", "components": [{"type": "Animator", "fields": {"controller": "animations/daily_day_one.json"}}],
          "children": [{"name": "Glow", "components": [{"type": "Image"}]}]})" +
         days + R"(]}]}]},
    {"name": "Rewards", "components": [{"type": "DailyRewards"}]}
  ]})";
}

class DailyRewardsTest : public apptest::AppTest {
 protected:
  // Today's date, the stored last-seen text (empty: none) and the stored reward day (-1: none).
  void launch(pc::DateTime today, std::string lastSeen, int levelReward, bool withSound = false) {
    // Has to come before the first t(), which moves the options into the new world; a later change
    // would not reach its clock.
    options_.now = today;
    t().addScene("Home", rewardsScene(withSound));
    // Both values are stored before the scene loads, since the component decides while it starts.
    // They stay unflushed, which the pending counts below rely on.
    if (!lastSeen.empty()) t().store().setString("VremeQuit", lastSeen);
    if (levelReward >= 0) t().store().setInt("LevelReward", levelReward);
    // A failed ASSERT leaves only launch(), not the test that called it.
    ASSERT_TRUE(t().loadScene("Home").ok());
    rewards = component<DailyRewards>("Rewards");
    ASSERT_NE(rewards, nullptr);
  }
  static std::string day(int d) { return "DailyReward/AnimationHolder/Body/Day" + std::to_string(d); }
  bool tinted(int d) {
    const pc::Color c = component<pc::Graphic>(day(d) + "/Image")->color;
    // An exact comparison with the value the component writes, channels of 255 and not 1, so the
    // grey from the scene can never pass.
    return c == pc::Color{255, 255, 255, 1};
  }
  std::vector<int> tintedDays() {
    std::vector<int> out;
    for (int d = 1; d <= 6; ++d)
      if (tinted(d)) out.push_back(d);
    return out;
  }
  std::string coins() {
    return component<pc::Text>("DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->text;
  }

  DailyRewards* rewards = nullptr;
};

// The stored day 4 is dropped because there is no last-seen moment to go with it.
TEST_F(DailyRewardsTest, FirstRunShowsNothingAndStartsTheCycleAtZero) {
  launch({2024, 5, 14, 9, 0, 0}, "", 4);
  EXPECT_EQ(DailyRewards::LevelReward, 0);
  EXPECT_EQ(t().store().getInt("LevelReward", -1), 0);
  // The first run's moment is stored at once: the session may end in any scene.
  EXPECT_EQ(t().store().getString("VremeQuit"), (pc::DateTime{2024, 5, 14, 9, 0, 0}).toText());
  EXPECT_EQ(t().store().pendingCount(), 0u);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardWaiting");
  EXPECT_EQ(coins(), "0");
}

TEST_F(DailyRewardsTest, ThePopUpIsHeardAsItArrives) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 3, true);
  t().frames(2);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardArrival");
  const auto& e = t().soundEvents();
  // An exact count, so a sound that plays twice fails as well as one that is missing.
  EXPECT_EQ(std::count(e.begin(), e.end(), pc::test::SoundEvent{"play", "PopUp"}), 1);
}

// The text has a day-first date where year-first is expected; it is logged, and the stored day 3
// is reset to 0 as on a first run.
TEST_F(DailyRewardsTest, AnUnreadableLastSeenTextCountsAsAFirstRun) {
  launch({2024, 5, 14, 9, 0, 0}, "14.05.2024 10:00", 3);
  EXPECT_TRUE(t().hasLog("\"VremeQuit\" \"14.05.2024 10:00\" is not a date and time", pc::LogLevel::Error));
  EXPECT_EQ(t().store().getInt("LevelReward", -1), 0);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardWaiting");
}

TEST_F(DailyRewardsTest, TheNextDayMovesTheCycleOn) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 3);
  EXPECT_EQ(DailyRewards::LevelReward, 4);
  EXPECT_EQ(t().store().getInt("LevelReward"), 4);
  EXPECT_EQ(t().store().pendingCount(), 0u);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardArrival");
  EXPECT_EQ(stateOf(day(4)), "DailyRewardDay");
  EXPECT_EQ(tintedDays(), std::vector<int>{4});
  // The date parts are kept as texts without leading zeros, so May reads "5".
  EXPECT_EQ(rewards->quitDay + "." + rewards->quitMonth + "." + rewards->quitYear, "14.5.2024");
  EXPECT_EQ(rewards->enterDay + "." + rewards->enterMonth + "." + rewards->enterYear, "15.5.2024");
}

// Showing the reward already stores today's moment. The second load therefore compares 15 May with
// 15 May, finds nothing to do and leaves the day at 4.
TEST_F(DailyRewardsTest, ComingBackTheSameDayWithoutCollectingDoesNotMoveTheCycleAgain) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 3);
  ASSERT_EQ(t().store().getInt("LevelReward"), 4);
  EXPECT_EQ(t().store().getString("VremeQuit"), "2024-05-15 08:00:00");
  EXPECT_EQ(t().store().pendingCount(), 0u) << "the showing is flushed with the day";
  t().frames(10);
  ASSERT_TRUE(t().loadScene("Home").ok());  // home again, the pop-up never collected
  EXPECT_EQ(t().store().getInt("LevelReward"), 4);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardWaiting");
}

// From the 14th to the 17th is more than one day. The separate "DayOne" object plays the animation
// while "Day1" stays idle and is only tinted.
TEST_F(DailyRewardsTest, AMissedDayRestartsOnDayOne) {
  launch({2024, 5, 17, 8, 0, 0}, "2024-05-14 20:00:00", 3);
  EXPECT_EQ(t().store().getInt("LevelReward"), 1);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardArrival");
  EXPECT_EQ(stateOf("DailyReward/AnimationHolder/Body/DayOne"), "DailyRewardDay");
  EXPECT_EQ(stateOf(day(1)), "DailyRewardDayIdle");
  EXPECT_EQ(tintedDays(), std::vector<int>{1});
}

// Day 6 wraps to 1 through the ordinary next-day path, so "Day1" itself animates here, unlike
// after a missed day.
TEST_F(DailyRewardsTest, AfterTheSixthDayTheNextDayStartsAgainAtOne) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 6);
  EXPECT_EQ(t().store().getInt("LevelReward"), 1);
  EXPECT_EQ(stateOf(day(1)), "DailyRewardDay");
  EXPECT_EQ(tintedDays(), std::vector<int>{1});
}

TEST_F(DailyRewardsTest, NewYearsDayIsTheNextDay) {
  launch({2025, 1, 1, 8, 0, 0}, "2024-12-31 23:00:00", 2);
  EXPECT_EQ(t().store().getInt("LevelReward"), 3);
  EXPECT_EQ(stateOf(day(3)), "DailyRewardDay");
}

// 2023 is not a leap year, so the 28th is the true end of the month and day 1 moves on to 2.
TEST_F(DailyRewardsTest, TheFirstOfMarchFollowsTheTwentyEighthOfFebruary) {
  launch({2023, 3, 1, 8, 0, 0}, "2023-02-28 12:00:00", 1);
  EXPECT_EQ(t().store().getInt("LevelReward"), 2);
}

// The same wrap from 6 to 1, but by way of NextDayOf30DayMonth: "Day1" animates and no image is
// tinted.
TEST_F(DailyRewardsTest, AfterAThirtyDayMonthDaySixRestartsWithoutTintingDayOne) {
  launch({2024, 5, 1, 8, 0, 0}, "2024-04-30 12:00:00", 6);
  EXPECT_EQ(t().store().getInt("LevelReward"), 1);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardArrival");
  EXPECT_EQ(stateOf(day(1)), "DailyRewardDay");
  EXPECT_TRUE(tintedDays().empty());
}

TEST_F(DailyRewardsTest, TheSameDayShowsAndWritesNothing) {
  launch({2024, 5, 14, 21, 0, 0}, "2024-05-14 08:00:00", 3);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardWaiting");
  EXPECT_EQ(t().store().getInt("LevelReward"), 3);
  EXPECT_EQ(t().store().pendingCount(), 2u);  // only the test's own two writes
  EXPECT_TRUE(tintedDays().empty());
}

// The count runs in ten steps of 200 / 10 = 20 coins. The first shows as soon as Collect is called
// and the other nine follow one per 0.07 s.
TEST_F(DailyRewardsTest, CollectingCountsTheCoinsThenDeparts) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 1);  // day 2: 200 coins
  t().frames(1);
  ASSERT_TRUE(rewards->call("Collect"));
  std::vector<std::string> shown = {coins()};
  for (int i = 0; i < 9; ++i) {
    t().seconds(0.07);
    shown.push_back(coins());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"20", "40", "60", "80", "100", "120", "140", "160", "180", "200"}));
  // Until the count has ended the store still holds the moment of the showing.
  EXPECT_EQ(t().store().getString("VremeQuit"), "2024-05-15 08:00:00") << "the moment of the showing";
  t().seconds(0.07);  // the last step's wait, then "VremeQuit" is now
  EXPECT_EQ(t().store().getString("VremeQuit"), t()->clock().now().toText());
  EXPECT_EQ(t().store().pendingCount(), 0u);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardArrival");
  t().seconds(0.2);
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardDeparting");

  rewards->Collect();  // collected already
  EXPECT_EQ(coins(), "200");
}

// The counted coins are what the accessory shelf spends: they reach the purse once the count
// has ended, in the flush that also stores the day as seen, and only once.
TEST_F(DailyRewardsTest, CountedCoinsGoIntoThePurseOnce) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 1);  // day 2: 200 coins
  // Written after launch, so the purse must be read when the coins are added: 100 + 200 = 300.
  t().store().setInt(AccessoryShop::kCoinsKey, 100);         // left from earlier days
  t().frames(1);
  rewards->Collect();
  // Ten steps of about 0.07 s take some 0.7 s, so the count is still running here and is over
  // after the next half second.
  t().seconds(0.5);
  EXPECT_EQ(t().store().getInt(AccessoryShop::kCoinsKey), 100) << "not before the count has ended";
  t().seconds(0.5);
  EXPECT_EQ(t().store().getInt(AccessoryShop::kCoinsKey), 300);
  EXPECT_EQ(t().store().pendingCount(), 0u) << "flushed with the day last seen";
  rewards->Collect();  // collected already
  t().seconds(1);
  EXPECT_EQ(t().store().getInt(AccessoryShop::kCoinsKey), 300);
}

TEST_F(DailyRewardsTest, DaySixPutsNothingInThePurse) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 5);
  ASSERT_EQ(DailyRewards::LevelReward, 6);
  rewards->Collect();
  t().seconds(2);
  // Asks for the key and not its value, so even a write of 0 would fail.
  EXPECT_FALSE(t().store().hasKey(AccessoryShop::kCoinsKey));
}

TEST_F(DailyRewardsTest, AnAmountThatIsNotAMultipleOfTenStillEnds) {
  // The index is the reward day: a stored 1 becomes day 2. The array is process-wide, so it can be
  // changed before the scene exists, and the base fixture resets it for the next test.
  DailyRewards::DailyRewardAmount[2] = 105;
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 1);
  rewards->Collect();
  t().seconds(2);
  // Steps of ten would pass from 100 to 110, so the last one has to stop at the total for the
  // count to end.
  EXPECT_EQ(coins(), "105");
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardDeparting");
}

TEST_F(DailyRewardsTest, SmallAmountsCountOneCoinAStep) {
  // A tenth of 3 is less than one coin; the step must still be at least 1 or the count would never
  // move.
  DailyRewards::DailyRewardAmount[2] = 3;
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 1);
  rewards->Collect();
  EXPECT_EQ(coins(), "1");
  t().seconds(0.07);
  EXPECT_EQ(coins(), "2");
  t().seconds(0.5);
  EXPECT_EQ(coins(), "3");
}

TEST_F(DailyRewardsTest, DaySixIsOnlyMarkedAndClosedByItsOwnButton) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 5);
  ASSERT_EQ(DailyRewards::LevelReward, 6);
  rewards->Collect();
  EXPECT_TRUE(rewards->rewardCompleted);
  // Well past the second or so in which a counted day finishes and departs, so an unchanged pop-up
  // means that nothing is under way.
  t().seconds(2);
  EXPECT_EQ(coins(), "0");
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardArrival");
  EXPECT_EQ(t().store().getString("VremeQuit"), "2024-05-15 08:00:00") << "the moment of the showing";
  ASSERT_TRUE(rewards->call("HideAfterSixtDay"));
  EXPECT_EQ(stateOf("DailyReward"), "DailyRewardDeparting");
}

TEST_F(DailyRewardsTest, PausingAndQuittingRecordTheLastSeenMoment) {
  launch({2024, 5, 14, 9, 0, 0}, "", -1);
  // Moves the clock on from the first run's moment, which is already stored, so that the write on
  // pause can be told apart from it.
  t().seconds(5.5);
  const std::string atPause = t()->clock().now().toText();
  t().pause();
  EXPECT_EQ(t().store().getString("VremeQuit"), atPause);
  EXPECT_EQ(t().store().pendingCount(), 0u);
  t().seconds(3);
  const std::string atQuit = t()->clock().now().toText();
  // If both moments had the same text, the checks after resuming and quitting would prove nothing.
  ASSERT_NE(atQuit, atPause);
  t().resume();  // resuming writes nothing
  EXPECT_EQ(t().store().getString("VremeQuit"), atPause);
  t().quit();
  EXPECT_EQ(t().store().getString("VremeQuit"), atQuit);
}

// Days run from 0 to 6, so 9 is logged and read as 0, and the next day then makes it 1.
TEST_F(DailyRewardsTest, AStoredDayOutOfRangeCountsAsZero) {
  launch({2024, 5, 15, 8, 0, 0}, "2024-05-14 20:00:00", 9);
  EXPECT_TRUE(t().hasLog("\"LevelReward\" 9 is not a day", pc::LogLevel::Error));
  EXPECT_EQ(t().store().getInt("LevelReward"), 1);
}

}  // namespace
}  // namespace game
