// The dentist, nails and check-up games played to their end from a fresh start by their scripts
// (assets/scripts/play/), through the real headless runner, for each of the four pets: the first
// slot offers the game and the pet, the child taps Play, the pet, works the five tools with the
// pointer and taps Next. The trace must show the five phases in order, the finale's success
// sound after the last one, the way back to the selection screen and no error; the store must
// show the offer moved on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

struct StationGame {
  const char* scene;
  const char* manager;
  int miniGame;                        // its mini-game index
  int miniGameAfter;                   // slot 1's mini-game once it is finished (slots 2 and 3 offer 1 and 2)
  std::array<const char*, 3> answers;  // sounds the game's own taps must be heard with (or null)
};

constexpr std::array<StationGame, 3> kGames = {{
    // 2 is taken by slot 3; the mouth opening, the tooth pop-up and the tooth chosen
    {"Dentist", "MiniGame2Manager", 1, 3, {"MouthOpen", "PopUp", "Choose"}},
    {"Nails", "MiniGame4Manager", 3, 4, {"PickUp", nullptr, nullptr}},
    // wraps round to first aid; the thermometer and the X-ray plate set down, their pop-ups
    {"CheckUp", "MiniGame6Manager", 5, 0, {"Place", "PopUp", "Choose"}},
}};
constexpr const char* kPets[4] = {"Bunny", "Cat", "Monkey", "Dog"};
// Slot 1's pet once the game is finished: the highest pet index not on offer (slots 2 and 3
// keep pets 1 and 2).
constexpr int kPetAfter[4] = {3, 3, 3, 0};

struct Case {
  StationGame game;
  int pet;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.game.scene << " with " << kPets[c.pet]; }
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.game.scene) + kPets[info.param.pet];
}

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const StationGame& g : kGames)
    for (int pet = 0; pet < 4; ++pet) out.push_back({g, pet});
  return out;
}

std::filesystem::path scriptOf(const char* scene) {
  return std::filesystem::path(PETCARE_ASSET_DIR) / "scripts" / "play" / (std::string(scene) + ".txt");
}

// The script from a fresh store whose first slot offers `miniGame` with `pet`.
pc::test::PlaythroughResult playFromAFreshStart(pc::test::Playthrough& p, int pet, int miniGame,
                                                const std::filesystem::path& script) {
  p.beforeEachRun(pc::ProcessStatics::resetAll)
      .storeInt("FirstPetIndex", pet)
      .storeInt("FirstPetMiniGameIndex", miniGame);
  return p.run(script);
}

class StationsPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(StationsPlaythrough, PlaysAllFivePhasesToTheFinaleAndMovesTheOfferOn) {
  const Case& c = GetParam();
  pc::test::Playthrough p;
  const pc::test::PlaythroughResult r = playFromAFreshStart(p, c.pet, c.game.miniGame, scriptOf(c.game.scene));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  EXPECT_EQ(r.scenes(), (std::vector<std::string>{"Intro", "Splash", "HomeScene", "SelectMinigame", c.game.scene,
                                                  "SelectMinigame"}));

  // The phases, each once and in order, then the finale's sound; every press that takes a tool
  // heard in its own frame.
  std::vector<int> phases;
  double lastPhaseAt = -1, successAt = -1;
  std::vector<std::int64_t> presses, pickUps;
  const std::string prefix = std::string(c.game.manager) + " loads phase ";
  for (const pc::test::TraceLine& line : r.trace) {
    if (line.event == "log" && line.text("text").rfind(prefix, 0) == 0) {
      phases.push_back(std::stoi(line.text("text").substr(prefix.size())));
      if (phases.back() == 4) lastPhaseAt = line.t;
    }
    if (line.event == "sound" && line.text("action") == "play" && line.text("source") == "SuccessBigSound" &&
        lastPhaseAt >= 0)
      successAt = line.t;
    const std::string text = line.text("text");
    if (line.event == "log" && text.starts_with("HoldItemOverItem '") && text.ends_with("': pressed"))
      presses.push_back(line.frame);
    if (line.event == "sound" && line.text("action") == "play" && line.text("source") == "PickUp")
      pickUps.push_back(line.frame);
  }
  EXPECT_GE(presses.size(), 5u);
  for (const char* answer : c.game.answers) {
    if (!answer) continue;
    EXPECT_TRUE(std::any_of(r.trace.begin(), r.trace.end(),
                            [&](const pc::test::TraceLine& l) {
                              return l.event == "sound" && l.text("action") == "play" && l.text("source") == answer;
                            }))
        << answer << " was never heard";
  }
  for (const std::int64_t frame : presses)  // (the bone pieces are taken too, without a press log)
    EXPECT_NE(std::find(pickUps.begin(), pickUps.end(), frame), pickUps.end())
        << "the tool pressed in frame " << frame << " was not heard in that frame";
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_GT(successAt, lastPhaseAt) << "the finale's SuccessBig after the last phase began";

  auto store = p.openStore();
  EXPECT_EQ(store->getInt("PetOnSelectScene"), 1);
  EXPECT_EQ(store->getInt("FirstPetIndex"), kPetAfter[c.pet]);
  EXPECT_EQ(store->getInt("FirstPetMiniGameIndex"), c.game.miniGameAfter);
  EXPECT_EQ(store->getInt("SecondPetIndex"), 1);
  EXPECT_EQ(store->getInt("ThirdPetIndex"), 2);
  EXPECT_EQ(store->getInt("SecondPetMiniGameIndex"), 1);
  EXPECT_EQ(store->getInt("ThirdPetMiniGameIndex"), 2);
}

INSTANTIATE_TEST_SUITE_P(Stations, StationsPlaythrough, ::testing::ValuesIn(allCases()), caseName);

// Each game's choice script (<scene>_choice.txt) plays as its plain script but picks a look other
// than the first in the game's look pop-up: the same finale, with the look the child picked.
struct ChoiceGame {
  const char* scene;
  const char* manager;
  int miniGame;
  int look;  // the look the script picks
};
constexpr std::array<ChoiceGame, 3> kChoiceGames = {{
    {"Dentist", "MiniGame2Manager", 1, 2},
    {"Nails", "MiniGame4Manager", 3, 3},
    {"CheckUp", "MiniGame6Manager", 5, 1},
}};

struct ChoiceCase {
  ChoiceGame game;
  int pet;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.game.scene << " with " << kPets[c.pet]; }

class StationsChoicePlaythrough : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StationsChoicePlaythrough, PicksALookAndPlaysOnToTheSameFinale) {
  const ChoiceCase& c = GetParam();
  pc::test::Playthrough p;
  const pc::test::PlaythroughResult r =
      playFromAFreshStart(p, c.pet, c.game.miniGame, scriptOf((std::string(c.game.scene) + "_choice").c_str()));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  std::vector<int> phases, looks;
  double lastPhaseAt = -1, successAt = -1, chosenAt = -1, heardAt = -1;
  const std::string phase = std::string(c.game.manager) + " loads phase ";
  const std::string look = std::string(c.game.manager) + " look ";
  for (const pc::test::TraceLine& line : r.trace) {
    const std::string text = line.text("text");
    if (line.event == "log" && text.starts_with(phase)) {
      phases.push_back(std::stoi(text.substr(phase.size())));
      if (phases.back() == 4) lastPhaseAt = line.t;
    }
    if (line.event == "log" && text.starts_with(look)) {
      looks.push_back(std::stoi(text.substr(look.size())));
      chosenAt = line.t;
    }
    if (line.event == "sound" && line.text("action") == "play" && line.text("source") == "Choose") heardAt = line.t;
    if (line.event == "sound" && line.text("action") == "play" && line.text("source") == "SuccessBigSound" &&
        lastPhaseAt >= 0)
      successAt = line.t;
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(looks, std::vector<int>{c.game.look}) << "one look, the one the script picks";
  EXPECT_EQ(heardAt, chosenAt) << "the choice is heard as it is made";
  EXPECT_GT(successAt, lastPhaseAt);
  EXPECT_EQ(r.scenes().back(), "SelectMinigame");
  EXPECT_EQ(p.openStore()->getInt("PetOnSelectScene"), 1);
}

std::vector<ChoiceCase> allChoiceCases() {
  std::vector<ChoiceCase> out;
  for (const ChoiceGame& g : kChoiceGames)
    for (int pet = 0; pet < 4; ++pet) out.push_back({g, pet});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Stations, StationsChoicePlaythrough, ::testing::ValuesIn(allChoiceCases()),
                         [](const ::testing::TestParamInfo<ChoiceCase>& p) {
                           return std::string(p.param.game.scene) + kPets[p.param.pet];
                         });

// The check-up played by its own script with the tap on the free thermometer replaced by
// `instead`, with rewarded videos available; the run's result (status -1 when the script has no
// such tap).
constexpr const char* kFreeThermometer =
    "tap-object Canvas/PopUps/ThermometerSelect/AnimationHolder/Body/Thermometer1\n";
constexpr const char* kLockedThermometer =
    "tap-object Canvas/PopUps/ThermometerSelect/AnimationHolder/Body/Thermometer7\n";

pc::test::PlaythroughResult playCheckUpTapping(const std::string& instead) {
  std::ifstream in(scriptOf("CheckUp"));
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  const std::size_t at = script.find(kFreeThermometer);
  if (at == std::string::npos) {
    ADD_FAILURE() << "the check-up script has no tap on the free thermometer";
    return {};
  }
  script.replace(at, std::string_view(kFreeThermometer).size(), instead);
  pc::test::Playthrough p;
  p.beforeEachRun(pc::ProcessStatics::resetAll).storeInt("FirstPetMiniGameIndex", 5);
  p.options().sdk.video = true;
  return p.runText(script);
}

// A locked thermometer chosen instead of the free one: the first tap opens the parental gate,
// whose answer asks for a rewarded video (the first gate of a run with seed 1 asks "four, nine,
// five"); the watched video unlocks it, the second tap puts it on the pet.
TEST(StationsPlaythroughLocked, ALockedThermometerIsUnlockedByAVideoAndThenUsed) {
  const std::string locked = kLockedThermometer;
  const std::string answer =
      "tap-object ParentalGate/Panel/Keys/Key4\ntap-object ParentalGate/Panel/Keys/Key9\n"
      "tap-object ParentalGate/Panel/Keys/Key5\n";
  const auto r = playCheckUpTapping(locked + answer + "wait 1.5\n" + locked);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  int videos = 0;
  for (const auto& line : r.trace)
    if (const pc::Json* code = line.json.find("code"); line.event == "native" && code && code->getInt<int>() == 5)
      ++videos;
  EXPECT_EQ(videos, 1) << "one rewarded video, for the first tap on the locked thermometer";
  EXPECT_TRUE(r.logged("MiniGame6Manager loads phase 4"));
  EXPECT_EQ(r.scenes().back(), "SelectMinigame");
}

// A child at the same padlock with videos available: the gate opens, and wrong keys and taps
// beside it close it; no video is ever asked for, and the free thermometer still plays on.
TEST(StationsPlaythroughLocked, AChildsTapsOnAPadlockNeverAskForAVideo) {
  const std::string locked = kLockedThermometer;
  // Three gates: the first (four, nine, five) closed by a wrong 9, the second by a tap beside the
  // panel, the third by a 2 or at the latest by the free thermometer's tap on its backdrop.
  const auto r = playCheckUpTapping(locked + "tap-object ParentalGate/Panel/Keys/Key9\n" + locked + "tap 100 100\n" +
                                    locked + "tap-object ParentalGate/Panel/Keys/Key2\nwait 0.5\n" + kFreeThermometer);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  for (const auto& line : r.trace) {
    if (const pc::Json* code = line.json.find("code"); line.event == "native" && code) {
      EXPECT_NE(code->getInt<int>(), 5) << "a rewarded video was asked for";
    }
  }
  EXPECT_FALSE(r.logged("ParentalGate: passed"));
  EXPECT_TRUE(r.logged("ParentalGate: closed"));
  EXPECT_EQ(r.scenes().back(), "SelectMinigame") << "the free thermometer still finished the game";
}

}  // namespace
}  // namespace game
