// The first-aid playthrough scripts run through the real headless runner from a fresh start, once
// for each pet in the first slot: FirstAid.txt, and FirstAid_choice.txt, which picks another
// plaster pattern for both cuts. Every phase is reached in order, the plasters chosen are the
// script's, the finale plays, the offer moves on and nothing logs an error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

constexpr const char* kPets[4] = {"Bunny", "Cat", "Monkey", "Dog"};

struct Script {
  const char* name;                   // under assets/scripts/play/, without ".txt"
  std::vector<std::string> plasters;  // the pop-up's choices it taps, in order
};
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class FirstAidPlaythroughTest : public ::testing::TestWithParam<std::tuple<int, Script>> {};

TEST_P(FirstAidPlaythroughTest, PlaysEveryPhaseToTheFinaleAndBackToTheSelection) {
  const auto& [pet, script] = GetParam();
  pc::test::Playthrough p;
  // Slot 1 offers first aid with this pet; slots 2 and 3 the next two pets and games 1 and 2.
  p.beforeEachRun(pc::ProcessStatics::resetAll)
      .storeInt("FirstPetIndex", pet)
      .storeInt("SecondPetIndex", (pet + 1) % 4)
      .storeInt("ThirdPetIndex", (pet + 2) % 4)
      .storeInt("FirstPetMiniGameIndex", 0)
      .storeInt("SecondPetMiniGameIndex", 1)
      .storeInt("ThirdPetMiniGameIndex", 2);
  const auto r = p.run(std::string(PETCARE_ASSET_DIR) + "/scripts/play/" + script.name + ".txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  EXPECT_EQ(r.scenes(),
            (std::vector<std::string>{"Intro", "Splash", "HomeScene", "SelectMinigame", "FirstAid", "SelectMinigame"}));

  std::vector<std::string> phases;
  for (const std::string& line : r.logTexts("info"))
    if (line.rfind("MiniGame1Manager loads phase ", 0) == 0) phases.push_back(line.substr(29));
  EXPECT_EQ(phases, (std::vector<std::string>{"0", "1", "2", "4"})) << "in order, passing over the cut phase";

  std::vector<std::string> chosen;
  for (const std::string& line : r.logTexts("info"))
    if (line.rfind("PopupItem '", 0) == 0 && line.find("' chosen") != std::string::npos)
      chosen.push_back(line.substr(11, line.find('\'', 11) - 11));
  EXPECT_EQ(chosen, script.plasters);

  const pc::test::TraceLine* finale = nullptr;
  const pc::test::TraceLine* back = nullptr;
  for (const auto& line : r.trace) {
    if (!finale && line.event == "sound" && line.text("source") == "SuccessBigSound" && line.text("action") == "play")
      finale = &line;
    if (line.event == "scene" && line.text("name") == "SelectMinigame") back = &line;
  }
  ASSERT_NE(finale, nullptr) << "the finale's sound";
  ASSERT_NE(back, nullptr);
  EXPECT_LT(finale->t, back->t) << "the finale comes before leaving";

  auto store = p.openStore();
  EXPECT_EQ(store->getInt("PetOnSelectScene"), 1);
  EXPECT_EQ(store->getInt("FirstPetIndex"), (pet + 3) % 4) << "slot 1 gets the pet that was not on offer";
  EXPECT_EQ(store->getInt("FirstPetMiniGameIndex"), 3) << "past the games slots 2 and 3 offer";
  EXPECT_EQ(store->getInt("SecondPetIndex"), (pet + 1) % 4);
  EXPECT_EQ(store->getInt("SecondPetMiniGameIndex"), 1);
  EXPECT_EQ(store->getInt("ThirdPetMiniGameIndex"), 2);
}

INSTANTIATE_TEST_SUITE_P(Pets, FirstAidPlaythroughTest,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::Values(Script{"FirstAid", {"Plaster2", "Plaster1"}},
                                                              Script{"FirstAid_choice", {"Plaster3", "Plaster3"}})),
                         [](const auto& i) {
                           // FirstAid.txt keeps the names its runs always had.
                           const std::string script = std::get<1>(i.param).name;
                           return (script == "FirstAid" ? "" : script) + kPets[std::get<0>(i.param)];
                         });

}  // namespace
}  // namespace game
