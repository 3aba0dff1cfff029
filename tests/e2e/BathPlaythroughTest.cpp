// The bath's playthrough scripts run through the real headless runner from a fresh start, once
// for each pet in the first slot: Bath.txt, which never answers the offered looks, and
// Bath_choice.txt, which picks a foam and a towel colour. Each reaches every phase in order, the
// finale's "SuccessBig" plays, the offer moves on by the rotation rules and no error is logged.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

struct PetRun {
  int pet;               // in the first slot, which offers the bath
  int second, third;     // the pets of the other two slots
  int expectedFirstPet;  // the pet that was not on offer
};

// The other slots offer mini-games 3 (nails) and 0 (first aid), so the bath's
// slot moves on from 2 past 3 (taken by slot 2) to 4.
constexpr int kSecondGame = 3;
constexpr int kThirdGame = 0;
constexpr int kExpectedFirstGame = 4;

struct Script {
  const char* name;                // under assets/scripts/play/, without ".txt"
  std::vector<std::string> looks;  // the looks it chooses, in order
};

class BathPlaythroughTest : public ::testing::TestWithParam<std::tuple<PetRun, Script>> {};

TEST_P(BathPlaythroughTest, PlaysEveryPhaseInOrderToTheFinaleAndMovesTheOfferOn) {
  const PetRun& run = std::get<0>(GetParam());
  const Script& script = std::get<1>(GetParam());
  pc::test::Playthrough p;
  p.beforeEachRun(pc::ProcessStatics::resetAll)
      .storeInt("FirstPetMiniGameIndex", 2)
      .storeInt("SecondPetMiniGameIndex", kSecondGame)
      .storeInt("ThirdPetMiniGameIndex", kThirdGame)
      .storeInt("FirstPetIndex", run.pet)
      .storeInt("SecondPetIndex", run.second)
      .storeInt("ThirdPetIndex", run.third);
  const pc::test::PlaythroughResult r = p.run(std::string(PETCARE_ASSET_DIR "/scripts/play/") + script.name + ".txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});

  const std::vector<std::string> scenes = r.scenes();
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes.back(), "SelectMinigame");
  EXPECT_EQ(scenes[scenes.size() - 2], "Bath");

  // The phases, each once and in order, and the finale's sound after the last.
  std::vector<std::string> phases, looks;
  double lastPhaseAt = -1, successAt = -1;
  int successes = 0;
  for (const auto& line : r.trace) {
    const std::string text = line.text("text");
    if (line.event == "log" && text.rfind("PopupItem '", 0) == 0 && text.ends_with("' chosen"))
      looks.push_back(text.substr(11, text.size() - 11 - 8));
    if (line.event == "log" && text.rfind("MiniGame3Manager loads phase ", 0) == 0) {
      phases.push_back(text.substr(text.size() - 1));
      lastPhaseAt = line.t;
    }
    if (line.event == "log" && text == "SuccessBig") {
      ++successes;
      successAt = line.t;
    }
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(looks, script.looks);
  EXPECT_EQ(successes, 1);
  EXPECT_GT(successAt, lastPhaseAt);
  // What was heard in the bath: the finale's sound after the last phase, and the tools' own.
  auto heardInBath = [&](const std::string& source, double after) {
    for (const auto& line : r.trace)
      if (line.event == "sound" && line.t >= after && line.text("action") == "play" && line.text("source") == source)
        return true;
    return false;
  };
  const pc::test::TraceLine* bath = r.find("scene", "name", "Bath");
  ASSERT_NE(bath, nullptr);
  EXPECT_TRUE(heardInBath("SuccessBigSound", successAt));
  for (const char* source :
       {"SoapSound", "ShowerSound", "bathtubPlugSound", "TowelSound", "hairDryerSound", "ToothBrush"})
    EXPECT_TRUE(heardInBath(source, bath->t)) << source;

  const auto store = p.openStore();
  EXPECT_EQ(store->getInt("PetOnSelectScene"), 1);
  EXPECT_EQ(store->getInt("FirstPetIndex"), run.expectedFirstPet);
  EXPECT_EQ(store->getInt("FirstPetMiniGameIndex"), kExpectedFirstGame);
  EXPECT_EQ(store->getInt("SecondPetIndex"), run.second);
  EXPECT_EQ(store->getInt("ThirdPetIndex"), run.third);
  EXPECT_EQ(store->getInt("SecondPetMiniGameIndex"), kSecondGame);
  EXPECT_EQ(store->getInt("ThirdPetMiniGameIndex"), kThirdGame);
}

INSTANTIATE_TEST_SUITE_P(Pets, BathPlaythroughTest,
                         ::testing::Combine(::testing::Values(PetRun{0, 1, 2, 3}, PetRun{1, 2, 3, 0},
                                                              PetRun{2, 3, 0, 1}, PetRun{3, 0, 1, 2}),
                                            ::testing::Values(Script{"Bath", {}},
                                                              Script{"Bath_choice", {"BubblesPink", "TowelBlue"}})),
                         [](const auto& param) {
                           // Bath.txt keeps the names its runs always had.
                           const std::string script = std::get<1>(param.param).name;
                           return (script == "Bath" ? "" : script) + "Pet" +
                                  std::to_string(std::get<0>(param.param).pet);
                         });

}  // namespace
}  // namespace game
