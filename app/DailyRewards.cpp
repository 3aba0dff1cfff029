#include "app/DailyRewards.h"

#include <algorithm>
#include <charconv>

#include "book/AccessoryShop.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "sound/SoundManager.h"

namespace game {

std::array<int, 7> DailyRewards::DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
int DailyRewards::LevelReward = 0;

namespace {
constexpr const char* kPopUp = "DailyReward";
constexpr const char* kCoinText = "AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
constexpr const char* kDayState = "DailyRewardDay";

std::string dayObject(int day) { return "Day" + std::to_string(day); }

bool isLongMonth(int m) { return m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12; }
bool is30DayMonth(int m) { return m == 4 || m == 6 || m == 9 || m == 11; }
}  // namespace

void DailyRewards::resetForTests() {
  DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
  LevelReward = 0;
}

DailyRewards::Outcome DailyRewards::decide(int D, int M, int Y, int qd, int qm, int qy) {
  // Only the day numbers are compared: a later year or a different month is not checked to be
  // the very next one.
  if (Y - qy > 0) return qd == 31 && D == 1 ? Outcome::NextDay : Outcome::Restart;
  if (M == qm) {
    const int gap = D - qd;
    if (gap > 1) return Outcome::RestartOnDayOne;
    if (gap == 1) return Outcome::NextDay;
    return Outcome::Nothing;
  }
  if (D != 1) return Outcome::Restart;
  if (isLongMonth(qm)) return qd == 31 ? Outcome::NextDay : Outcome::Restart;
  if (is30DayMonth(qm)) return qd == 30 ? Outcome::NextDayOf30DayMonth : Outcome::Restart;
  return qd >= 28 ? Outcome::NextDay : Outcome::Restart;
}

// --- creation: the decision ---

void DailyRewards::awake() {
  pc::KeyValueStore& store = world().store();
  (void)store.getInt(kSixDayCountKey);  // read, with no effect on the cycle

  const pc::Guard need(*this);
  pc::Text* coins = need.component<pc::Text>(need.object(world(), kPopUp), kCoinText);
  moneyText = coins ? coins->handle<pc::Text>() : pc::Handle<pc::Text>{};
  if (coins) coins->setText("0");

  const pc::DateTime today = world().clock().now();
  enterDay = std::to_string(today.day);
  enterMonth = std::to_string(today.month);
  enterYear = std::to_string(today.year);

  const std::optional<pc::DateTime> lastSeen = readStoredDays();
  if (!lastSeen) {
    firstRun();
    return;
  }
  quitTime = *lastSeen;
  quitDay = std::to_string(quitTime.day);
  quitMonth = std::to_string(quitTime.month);
  quitYear = std::to_string(quitTime.year);
  act(decide(today.day, today.month, today.year, quitTime.day, quitTime.month, quitTime.year));
}

std::optional<pc::DateTime> DailyRewards::readStoredDays() {
  pc::KeyValueStore& store = world().store();
  LevelReward = store.getInt(kLevelRewardKey);
  if (LevelReward < 0 || LevelReward > kLastDay) {
    pc::Log::error("DailyRewards: \"LevelReward\" " + std::to_string(LevelReward) + " is not a day 0..6; counted as 0");
    LevelReward = 0;
  }
  std::optional<pc::DateTime> lastSeen;
  if (store.hasKey(kQuitTimeKey)) {
    lastPlayDate = store.getString(kQuitTimeKey);
    lastSeen = pc::DateTime::parse(lastPlayDate);
    if (!lastSeen)
      pc::Log::error("DailyRewards: \"VremeQuit\" \"" + lastPlayDate +
                     "\" is not a date and time; treated as the first run");
  }
  return lastSeen;
}

// First run (or a last-seen text that cannot be read back): no pop-up. The moment is stored now
// rather than on pause or quit only: those reach this component only while the home scene
// lives, and a first session ending elsewhere would make every later start a first run.
void DailyRewards::firstRun() {
  pc::KeyValueStore& store = world().store();
  LevelReward = 0;
  store.setInt(kLevelRewardKey, 0);
  timeQuitString = world().clock().now().toText();
  store.setString(kQuitTimeKey, timeQuitString);
  (void)world().flushStore();
}

void DailyRewards::act(Outcome outcome) {
  switch (outcome) {
    case Outcome::Nothing: return;
    case Outcome::NextDay: nextDay(); return;
    case Outcome::NextDayOf30DayMonth:
      if (LevelReward < kLastDay) {
        nextDay();
      } else {
        LevelReward = 1;
        arrive();
        finish(false);
      }
      return;
    case Outcome::Restart:
      LevelReward = 1;
      arrive();
      finish(true);
      return;
    case Outcome::RestartOnDayOne: restartOnDayOne(); return;
  }
}

void DailyRewards::arrive() {
  playOn("DailyReward", "DailyRewardArrival");
  showing_ = true;
  // Heard as it opens, as every pop-up is (it has no Menu to do it).
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("PopUp");
  // A showing counts as seeing the child today, collected or not: without this, leaving home
  // without collecting and coming back the same day would move the cycle on again. Flushed with
  // "LevelReward" by the step that follows.
  timeQuitString = world().clock().now().toText();
  world().store().setString(kQuitTimeKey, timeQuitString);
}

void DailyRewards::nextDay() {
  if (LevelReward >= kLastDay) {
    LevelReward = 1;
    arrive();
    finish(true);
    return;
  }
  arrive();
  ++LevelReward;
  finish(true);
}

void DailyRewards::restartOnDayOne() {
  LevelReward = 1;
  arrive();
  SetActiveDay(1);
  playOn("DayOne", kDayState);
  world().store().setInt(kLevelRewardKey, LevelReward);
  (void)world().flushStore();
}

void DailyRewards::finish(bool tintDay) {
  if (tintDay) SetActiveDay(LevelReward);
  playOn(dayObject(LevelReward), kDayState);
  world().store().setInt(kLevelRewardKey, LevelReward);
  (void)world().flushStore();
}

void DailyRewards::playOn(const std::string& objectName, const char* state) {
  const pc::Guard need(*this);
  if (pc::Animator* a = need.component<pc::Animator>(need.object(world(), objectName))) a->play(state);
}

// --- buttons ---

void DailyRewards::SetActiveDay(int day) {
  const pc::Guard need(*this);
  pc::Graphic* g = need.component<pc::Graphic>(need.object(world(), dayObject(day)), "Image");
  if (!g) return;
  // Given on the 0-255 scale into a 0-1 colour: drawn as opaque white (the draw clamps).
  g->color = pc::Color{255, 255, 255, 1};
}

void DailyRewards::Collect() {
  if (LevelReward < kLastDay)
    TakeReward();
  else
    TakeSixthReward();
}

void DailyRewards::TakeReward() {
  if (rewardCompleted) return;
  if (LevelReward != kLastDay) {
    const int day = std::clamp(LevelReward, 0, kLastDay);
    startRoutine(moneyCounter(DailyRewardAmount[static_cast<std::size_t>(day)]));
  }
  rewardCompleted = true;
}

void DailyRewards::TakeSixthReward() {
  if (!rewardCompleted) rewardCompleted = true;
}

void DailyRewards::HideAfterSixtDay() { depart(); }

void DailyRewards::depart() {
  playOn(kPopUp, "DailyRewardDeparting");
  if (showing_) startRoutine(departed());
}

pc::Routine DailyRewards::departed() {
  co_await pc::WaitSeconds{kDepartSeconds};
  showing_ = false;
}

pc::Routine DailyRewards::moneyCounter(int kolicina) {
  int current = 0;
  if (pc::Text* t = moneyText.get()) {
    const std::string& shown = t->text;
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), current);
    if (ec != std::errc() || end != shown.data() + shown.size()) current = 0;
  }
  const int total = current + kolicina;
  // A tenth of the amount per step, at least one coin, so every amount ends (on the total).
  const int step = std::max(1, kolicina / 10);
  while (current < total) {
    current = std::min(current + step, total);
    if (pc::Text* t = moneyText.get()) t->setText(std::to_string(current));
    co_await pc::WaitSeconds{kCountStepSeconds};
  }
  // The counted coins go into the purse the accessory shelf spends from, in the same flush as
  // the day last seen: a reward is kept exactly when it cannot be collected again.
  AccessoryShop::addCoins(world().store(), kolicina);
  writeQuitTime();
  co_await pc::WaitSeconds{kDepartDelaySeconds};
  depart();
}

// --- last seen ---

void DailyRewards::writeQuitTime() {
  timeQuitString = world().clock().now().toText();
  world().store().setString(kQuitTimeKey, timeQuitString);
  (void)world().flushStore();
}

void DailyRewards::onApplicationPause(bool paused) {
  if (paused) writeQuitTime();
}

void DailyRewards::onApplicationQuit() { writeQuitTime(); }

PC_REGISTER_TYPE(DailyRewards, [](pc::TypeBuilder<DailyRewards>& t) {
  t.field("rewardCompleted", &DailyRewards::rewardCompleted)
      .op("Collect", &DailyRewards::Collect)
      .op("TakeReward", &DailyRewards::TakeReward)
      .op("TakeSixthReward", &DailyRewards::TakeSixthReward)
      .op("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay)
      .op("SetActiveDay", &DailyRewards::SetActiveDay);
});
PC_REGISTER_STATICS(DailyRewards);

}  // namespace game
