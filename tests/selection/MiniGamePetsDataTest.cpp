/*
 * Checks how the offer of three pets and three games moves on after a visit. The tests put an
 * offer into the store of a test world, call one step on the data object with that world, and read
 * the store back. The slot to change comes from the key "PetOnSelectScene", and the commit counts
 * show how often a step wrote.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "selection/MiniGamePetsData.h"
#include "selection/PetsData.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// The offer as the store holds it; nullopt leaves a key out.
struct Offer {
  // Slots count from 1, so 0, 4 and negative numbers name no slot.
  std::optional<int> chosenSlot;
  std::vector<int> pets;   // slots 1, 2, 3
  std::vector<int> games;  // slots 1, 2, 3
};

// Ends with a flush, so pending writes and commits counted afterwards belong to the step under
// test. The vectors may be shorter than three, which leaves the later keys absent, but not longer,
// as they index the key arrays.
void write(TestWorld& t, const Offer& o) {
  const char* petKeys[] = {"FirstPetIndex", "SecondPetIndex", "ThirdPetIndex"};
  const char* gameKeys[] = {"FirstPetMiniGameIndex", "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"};
  if (o.chosenSlot) t.store().setInt("PetOnSelectScene", *o.chosenSlot);
  for (std::size_t i = 0; i < o.pets.size(); ++i) t.store().setInt(petKeys[i], o.pets[i]);
  for (std::size_t i = 0; i < o.games.size(); ++i) t.store().setInt(gameKeys[i], o.games[i]);
  ASSERT_TRUE(t.store().flush().ok());
}

std::vector<int> petsIn(TestWorld& t) {
  return {t.store().getInt("FirstPetIndex"), t.store().getInt("SecondPetIndex"), t.store().getInt("ThirdPetIndex")};
}

std::vector<int> gamesIn(TestWorld& t) {
  return {t.store().getInt("FirstPetMiniGameIndex"), t.store().getInt("SecondPetMiniGameIndex"),
          t.store().getInt("ThirdPetMiniGameIndex")};
}

struct NextPetCase {
  const char* name;
  Offer offer;
  std::vector<int> expected;
};

class NextPetTest : public ::testing::TestWithParam<NextPetCase> {};

// The data object holds no pet templates here, yet pets up to 3 are given out, so the range of the
// step does not come from that list.
TEST_P(NextPetTest, GivesTheChosenSlotTheHighestPetNotOnOffer) {
  TestWorld t;
  write(t, GetParam().offer);
  MiniGamePetsData data;
  data.NextPet(t.world());
  EXPECT_EQ(petsIn(t), GetParam().expected);
  EXPECT_EQ(t.store().pendingCount(), 0u) << "the write is flushed";
}

// The chosen slot's own pet counts as taken too: with pets 3, 0, 1 and slot 1 the result is 2, not
// 3 again. In the third case pets 2 and 3 are both free and 3 is taken.
INSTANTIATE_TEST_SUITE_P(Offers, NextPetTest,
                         ::testing::Values(NextPetCase{"pets012_slot2", {2, {0, 1, 2}, {}}, {0, 3, 2}},
                                           NextPetCase{"pets301_slot1", {1, {3, 0, 1}, {}}, {2, 0, 1}},
                                           // Two slots with the same pet leave two untaken; the higher one wins.
                                           NextPetCase{"pets001_slot3", {3, {0, 0, 1}, {}}, {0, 0, 3}},
                                           // A damaged store: indices outside 0..3 mark nothing.
                                           NextPetCase{"damaged_slot1", {1, {7, -1, 0}, {}}, {3, -1, 0}},
                                           // Absent pet keys read as 0.
                                           NextPetCase{"absentPets_slot2", {2, {}, {}}, {0, 3, 0}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(NextPet, WithoutAChosenSlotOrWithABadSlotWritesNothing) {
  for (std::optional<int> slot : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{4}}) {
    TestWorld t;
    write(t, {slot, {0, 1, 2}, {}});
    // Read after the flush in write, so an equal count later means that the step committed
    // nothing, not even the same values again.
    const auto commits = t.store().writeStats().commits;
    MiniGamePetsData data;
    data.NextPet(t.world());
    EXPECT_EQ(petsIn(t), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t.store().writeStats().commits, commits);
  }
}

TEST(NextPet, PetsDataHasTheSameStep) {
  TestWorld t;
  write(t, {2, {0, 1, 2}, {}});
  PetsData data;
  data.NextPet(t.world());
  EXPECT_EQ(petsIn(t), (std::vector<int>{0, 3, 2}));
}

// The expected list holds the games of all three slots, so a change to a slot that was not chosen
// fails as well.
struct NextMiniGameCase {
  const char* name;
  Offer offer;
  std::vector<int> expected;
  int writes;  // each intermediate index is written and flushed
};

class NextMiniGameTest : public ::testing::TestWithParam<NextMiniGameCase> {};

// The index goes up by one, wrapping from 5 to 0, until neither other slot has it. With games 5,
// 0, 3 and slot 1 it becomes 0, which slot 2 has, then 1, which is free: two writes.
TEST_P(NextMiniGameTest, AdvancesPastTheOtherSlotsGames) {
  TestWorld t;
  write(t, GetParam().offer);
  const auto commits = t.store().writeStats().commits;
  MiniGamePetsData data;
  data.NextMiniGame(t.world());
  EXPECT_EQ(gamesIn(t), GetParam().expected);
  EXPECT_EQ(t.store().writeStats().commits - commits, static_cast<std::uint64_t>(GetParam().writes));
  EXPECT_EQ(t.store().pendingCount(), 0u);
}

// INT_MAX leaves 1 when divided by 6. The step then tries 2, which slot 3 has, and ends at 3,
// hence two writes.
INSTANTIATE_TEST_SUITE_P(Offers, NextMiniGameTest,
                         ::testing::Values(NextMiniGameCase{"games012_slot1", {1, {}, {0, 1, 2}}, {3, 1, 2}, 3},
                                           NextMiniGameCase{"games503_slot1_wraps", {1, {}, {5, 0, 3}}, {1, 0, 3}, 2},
                                           NextMiniGameCase{"games504_slot3", {3, {}, {5, 0, 4}}, {5, 0, 1}, 3},
                                           NextMiniGameCase{"games014_slot2", {2, {}, {0, 1, 4}}, {0, 2, 4}, 1},
                                           NextMiniGameCase{"absentGames_slot1", {1, {}, {}}, {1, 0, 0}, 1},
                                           // Out of range: read as its remainder first, no overflow.
                                           NextMiniGameCase{"intMax_slot1", {1, {}, {INT_MAX, 0, 2}}, {3, 0, 2}, 2},
                                           NextMiniGameCase{"minusOne_slot1", {1, {}, {-1, 0, 5}}, {1, 0, 5}, 2}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(NextMiniGame, WithoutAChosenSlotOrWithABadSlotWritesNothing) {
  for (std::optional<int> slot : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-3}}) {
    TestWorld t;
    write(t, {slot, {}, {0, 1, 2}});
    const auto commits = t.store().writeStats().commits;
    MiniGamePetsData data;
    data.NextMiniGame(t.world());
    EXPECT_EQ(gamesIn(t), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t.store().writeStats().commits, commits);
  }
}

// The slot is an argument here, so no chosen slot is stored. With games 4, 1, 5, slot 1 is
// compared with 1 and 5, and its own 4 is not taken. A slot outside 1 to 3 gives false even for a
// game on offer.
TEST(IsMiniGameAleradyEnabled, ComparesWithTheOtherTwoSlotsOnly) {
  TestWorld t;
  write(t, {{}, {}, {4, 1, 5}});
  MiniGamePetsData data;
  struct Case {
    int slot, game;
    bool taken;
  };
  for (const Case& c :
       {Case{1, 1, true}, Case{1, 5, true}, Case{1, 4, false}, Case{2, 4, true}, Case{2, 1, false}, Case{3, 4, true},
        Case{3, 1, true}, Case{3, 5, false}, Case{3, 0, false}, Case{0, 4, false}, Case{4, 1, false}})
    EXPECT_EQ(data.IsMiniGameAleradyEnabled(t.world(), c.slot, c.game), c.taken)
        << "slot " << c.slot << " game " << c.game;
}

// Both a negative index and one equal to the length give null. The second argument becomes the
// prefix of the logged error, which tells the reader who asked.
TEST(MiniGamePetsData, PetAtRefusesIndicesOutsideTheList) {
  TestWorld t;
  t.clearLog();
  MiniGamePetsData data;  // an empty list
  EXPECT_EQ(data.PetAt(0, "test"), nullptr);
  EXPECT_TRUE(t.hasLog("test: no pet template at index 0 (the list has 0)", pc::LogLevel::Error));
  EXPECT_EQ(data.PetAt(-1, "test"), nullptr);
}

}  // namespace
}  // namespace game
