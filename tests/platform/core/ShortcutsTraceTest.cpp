// The engine's shortcuts (active-component lists kept while nothing changed, trigger events only
// to components with the hook, resting pairs not tested again) must not change what a child sees
// or hears: every mini-game played to its end for every pet, through the real headless runner,
// writes the same trace byte for byte with the shortcuts on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "platform/core/Shortcuts.h"
#include "support/Playthrough.h"

namespace pc {
namespace {

struct Game {
  const char* script;  // assets/scripts/play/
  int miniGame;        // the mini-game index the first slot must offer
};

constexpr std::array<Game, 6> kGames = {{
    {"FirstAid", 0},
    {"Dentist", 1},
    {"Bath", 2},
    {"Nails", 3},
    {"Feeding", 4},
    {"CheckUp", 5},
}};

struct Case {
  Game game;
  int pet;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.game.script << " with pet " << c.pet; }

// The whole trace file of one playthrough with the shortcuts on or off, and the exit status.
std::string traceOf(const Case& c, bool shortcuts, int& status) {
  test::Playthrough p;
  p.beforeEachRun(ProcessStatics::resetAll)
      .storeInt("FirstPetIndex", c.pet)
      .storeInt("SecondPetIndex", (c.pet + 1) % 4)
      .storeInt("ThirdPetIndex", (c.pet + 2) % 4)
      .storeInt("FirstPetMiniGameIndex", c.game.miniGame)
      .storeInt("SecondPetMiniGameIndex", (c.game.miniGame + 1) % 6)
      .storeInt("ThirdPetMiniGameIndex", (c.game.miniGame + 2) % 6);
  Shortcuts::set(shortcuts);
  const auto r =
      p.run(std::filesystem::path(PETCARE_ASSET_DIR) / "scripts" / "play" / (std::string(c.game.script) + ".txt"));
  Shortcuts::set(true);
  status = r.status;
  std::ifstream in(*p.options().trace, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ShortcutsTrace : public ::testing::TestWithParam<Case> {};

TEST_P(ShortcutsTrace, APlaythroughWritesTheSameTraceWithAndWithoutThem) {
  int fastStatus = -1, fullStatus = -1;
  const std::string fast = traceOf(GetParam(), true, fastStatus);
  const std::string full = traceOf(GetParam(), false, fullStatus);
  ASSERT_EQ(fastStatus, 0);
  ASSERT_EQ(fullStatus, 0);
  // A playthrough that reached its finale wrote a good deal: an empty pair would prove nothing.
  ASSERT_GT(full.size(), 1000u);
  EXPECT_TRUE(fast == full) << "the traces differ from byte "
                            << std::mismatch(fast.begin(), fast.end(), full.begin(), full.end()).first - fast.begin()
                            << " (" << fast.size() << " and " << full.size() << " bytes)";
}

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const Game& g : kGames)
    for (int pet = 0; pet < 4; ++pet) out.push_back({g, pet});
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& c) {
  return std::string(c.param.game.script) + "Pet" + std::to_string(c.param.pet);
}

INSTANTIATE_TEST_SUITE_P(AllGames, ShortcutsTrace, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace pc
