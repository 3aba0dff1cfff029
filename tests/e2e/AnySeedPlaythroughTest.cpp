// Every game's playthrough script (assets/scripts/play/) played with seeds other than the
// default: where the mosquitoes fly, which spots a station tool must treat and the like are
// drawn at random, so a script that passes only for seed 1 relies on luck. Each run must reach
// the finale and the selection screen with no error line, for every pet.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

struct Game {
  const char* scene;
  int miniGame;  // the slot's mini-game index
};
constexpr Game kGames[] = {{"FirstAid", 0}, {"Dentist", 1}, {"Bath", 2}, {"Nails", 3}, {"Feeding", 4}, {"CheckUp", 5}};
constexpr const char* kPets[4] = {"Bunny", "Cat", "Monkey", "Dog"};
constexpr std::uint64_t kSeeds[] = {2, 3, 5, 8, 13};

struct Case {
  Game game;
  int pet;
};

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const Game& g : kGames)
    for (int pet = 0; pet < 4; ++pet) out.push_back({g, pet});
  return out;
}

class AnySeedPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(AnySeedPlaythrough, ReachesTheFinaleAndTheSelectionForEverySeed) {
  const Case& c = GetParam();
  for (const std::uint64_t seed : kSeeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    pc::test::Playthrough p;
    p.beforeEachRun(pc::ProcessStatics::resetAll)
        .storeInt("FirstPetIndex", c.pet)
        .storeInt("FirstPetMiniGameIndex", c.game.miniGame);
    p.options().seed = seed;
    const auto r = p.run(std::string(PETCARE_ASSET_DIR) + "/scripts/play/" + c.game.scene + ".txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.errors(), std::vector<std::string>{});
    const std::vector<std::string> scenes = r.scenes();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], c.game.scene);
    EXPECT_EQ(scenes.back(), "SelectMinigame");
    EXPECT_NE(r.find("sound", "source", "SuccessBigSound"), nullptr) << "the finale";
    EXPECT_NE(p.openStore()->getInt("FirstPetMiniGameIndex"), c.game.miniGame) << "the offer moved on";
  }
}

INSTANTIATE_TEST_SUITE_P(Games, AnySeedPlaythrough, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.game.scene) + kPets[i.param.pet];
                         });

}  // namespace
}  // namespace game
