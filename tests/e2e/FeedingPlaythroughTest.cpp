// The feeding playthrough scripts through the real headless runner, from a fresh start whose
// first slot offers feeding, once with each of the four pets in that slot: Feeding.txt, which
// never answers the food offer, and Feeding_choice.txt, which picks the carrots. Every phase is
// reached in order, the finale sounds, the offer moves on as the rotation says and nothing logs
// an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

constexpr int kFeeding = 4;
constexpr const char* kPetKeys[] = {"FirstPetIndex", "SecondPetIndex", "ThirdPetIndex"};
constexpr const char* kGameKeys[] = {"FirstPetMiniGameIndex", "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"};

struct Script {
  const char* name;    // under assets/scripts/play/, without ".txt"
  const char* chosen;  // the food it picks, or "" for none
};

std::filesystem::path script(const Script& s) {
  return std::filesystem::path(PETCARE_ASSET_DIR) / "scripts" / "play" / (std::string(s.name) + ".txt");
}

class FeedingPlaythroughTest : public ::testing::TestWithParam<std::tuple<int, Script>> {};

TEST_P(FeedingPlaythroughTest, EveryPhaseInOrderTheFinaleAndTheOfferMovesOn) {
  const int pet = std::get<0>(GetParam());
  const Script& played = std::get<1>(GetParam());
  // The other two slots offer two other pets and the games they offer on a fresh start.
  std::array<int, 3> pets{pet, 0, 0};
  for (int p = 0, slot = 1; slot < 3; ++p)
    if (p != pet) pets[static_cast<std::size_t>(slot++)] = p;
  const std::array<int, 3> games{kFeeding, 1, 2};

  pc::test::Playthrough p;
  p.beforeEachRun(pc::ProcessStatics::resetAll).storeInt("FirstPetMiniGameIndex", kFeeding);
  for (int slot = 1; slot < 3; ++slot) p.storeInt(kPetKeys[slot], pets[static_cast<std::size_t>(slot)]);
  p.storeInt(kPetKeys[0], pet);
  const auto r = p.run(script(played));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  EXPECT_EQ(r.scenes(),
            (std::vector<std::string>{"Intro", "Splash", "HomeScene", "SelectMinigame", "Feeding", "SelectMinigame"}));

  // The phases, each once and in order, the finale's sound after the last one, all in the
  // feeding scene.
  std::vector<std::string> steps;
  bool inFeeding = false;
  for (const auto& line : r.trace) {
    if (line.event == "scene") inFeeding = line.text("name") == "Feeding";
    if (!inFeeding) continue;
    const std::string text = line.text("text");
    if (line.event == "log" && text.rfind("MiniGame5Manager loads phase ", 0) == 0) steps.push_back(text.substr(29));
    if (line.event == "sound" && line.text("action") == "play" && line.text("source") == "SuccessBigSound")
      steps.push_back("SuccessBig");
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"0", "1", "2", "3", "4", "SuccessBig"}));
  EXPECT_TRUE(r.logged("MiniGame5Manager: stirring finished"));
  for (const auto& food : {"FoodPorridge", "FoodCarrot", "FoodPeas"})
    EXPECT_EQ(r.logged("PopupItem '" + std::string(food) + "' chosen"), std::string(food) == played.chosen) << food;

  // The played slot takes the pet that was not on offer and the next game no other slot offers.
  const auto store = p.openStore();
  int missing = 0;
  while (std::find(pets.begin(), pets.end(), missing) != pets.end()) ++missing;
  int next = (kFeeding + 1) % 6;
  while (next == games[1] || next == games[2]) next = (next + 1) % 6;
  EXPECT_EQ(store->getInt("PetOnSelectScene"), 1);
  EXPECT_EQ(store->getInt(kPetKeys[0]), missing);
  EXPECT_EQ(store->getInt(kGameKeys[0]), next);
  for (int slot = 1; slot < 3; ++slot) {
    EXPECT_EQ(store->getInt(kPetKeys[slot]), pets[static_cast<std::size_t>(slot)]) << "slot " << slot + 1;
    EXPECT_EQ(store->getInt(kGameKeys[slot]), games[static_cast<std::size_t>(slot)]) << "slot " << slot + 1;
  }
}

std::string runName(const ::testing::TestParamInfo<std::tuple<int, Script>>& run) {
  constexpr const char* kNames[] = {"Bunny", "Cat", "Monkey", "Dog"};
  // Feeding.txt keeps the names its runs always had.
  const std::string script = std::get<1>(run.param).name;
  return (script == "Feeding" ? "" : script) + kNames[std::get<0>(run.param)];
}

INSTANTIATE_TEST_SUITE_P(Pets, FeedingPlaythroughTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(Script{"Feeding", ""},
                                                              Script{"Feeding_choice", "FoodCarrot"})),
                         runName);

}  // namespace
}  // namespace game
