#pragma once
// The daily-reward pop-up of the home scene. Coming back on the next calendar day moves a
// six-day cycle on (a missed day starts it over at day 1); the pop-up "DailyReward" arrives and
// the reward day's object "Day<n>" is lit. Collecting days 1 to 5 counts the day's coins up on
// the pop-up's coin text, puts them in the purse (AccessoryShop) and sends the pop-up away; collecting
// day 6 only marks the reward as taken, and HideAfterSixtDay sends the pop-up away.
//
// The last-seen moment is "VremeQuit" (DateTime text), written on the first run, when the app is
// paused or quits and when a coin count ends. Dates are compared field by field with fixed month lengths, as
// the decision table in decide() says. "LevelReward" holds the cycle day, 0 before the first.
//
// Objects are found by name when the component is created: "DailyReward" (state machine with
// "DailyRewardArrival" / "DailyRewardDeparting"), its coin text at
// "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text", "Day1".."Day6" (state
// machine with "DailyRewardDay", child "Image") and "DayOne". They must be active (the pop-up
// stays active and is moved off screen by its own states).
#include <array>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/DateTime.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace game {

class DailyRewards : public pc::Component {
 public:
  static constexpr const char* kLevelRewardKey = "LevelReward";
  static constexpr const char* kQuitTimeKey = "VremeQuit";
  static constexpr const char* kSixDayCountKey = "SixDayCount";
  static constexpr int kLastDay = 6;
  static constexpr float kCountStepSeconds = 0.07f;
  static constexpr float kDepartDelaySeconds = 0.2f;
  static constexpr float kDepartSeconds = 0.5f;  // the departing clip's length

  // The outcome of comparing today with the last-seen date.
  enum class Outcome { NextDay, NextDayOf30DayMonth, Restart, RestartOnDayOne, Nothing };
  // The decision table: today (day, month, year) against the last-seen (qd, qm, qy).
  static Outcome decide(int D, int M, int Y, int qd, int qm, int qy);

  static std::array<int, 7> DailyRewardAmount;  // coins by reward day; index 0 unused
  static int LevelReward;                       // current reward day 0..6
  static void resetForTests();

  bool rewardCompleted = false;
  pc::Handle<pc::Text> moneyText;
  pc::DateTime quitTime;
  std::string lastPlayDate;
  std::string timeQuitString;
  std::string enterDay, enterMonth, enterYear;
  std::string quitDay, quitMonth, quitYear;

  void Collect();
  void TakeReward();
  void TakeSixthReward();
  void HideAfterSixtDay();
  void SetActiveDay(int day);
  pc::Routine moneyCounter(int kolicina);
  // The pop-up is up (arrived, or on its way) and has not finished departing. Other prompts of
  // the home scene wait for it: a child sees one at a time.
  bool Showing() const { return showing_; }

  void awake() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  // The stored day and last-seen moment (none: a first run), the first run's start, and what a
  // return after a while brings.
  std::optional<pc::DateTime> readStoredDays();
  void firstRun();
  void act(Outcome outcome);
  void writeQuitTime();
  void playOn(const std::string& objectName, const char* state);
  void arrive();
  void depart();
  pc::Routine departed();
  void finish(bool tintDay);
  void restartOnDayOne();
  void nextDay();

  bool showing_ = false;
};

}  // namespace game
