/*
 * Checks the sticker album's naming, awarding and counting by pet and game index. Names come from
 * pure index lookups, awards go through a test world whose store is then inspected, and reading is
 * tried on a bare in-memory store filled by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "book/StickerAlbum.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The stored names are what earlier runs left in the store: they may not change.
TEST(StickerAlbum, EveryPetAndGameHasItsOwnStoredName) {
  EXPECT_EQ(StickerAlbum::Key(0, 0), "StickerBunnyFirstAid");
  EXPECT_EQ(StickerAlbum::Key(1, 2), "StickerCatBath");
  EXPECT_EQ(StickerAlbum::Key(3, 5), "StickerDogCheckUp");
  // A set drops duplicates, so 4 pets times 6 games gives 24 entries only if no two pairs share a
  // name.
  std::set<std::string> names;
  for (int pet = 0; pet < StickerAlbum::kPetCount; ++pet)
    for (int game = 0; game < StickerAlbum::kGameCount; ++game) names.insert(StickerAlbum::Key(pet, game));
  EXPECT_EQ(names.size(), 24u);
  // One step outside each end of both ranges: pets run 0 to 3, games 0 to 5.
  for (const auto& [pet, game] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 6}})
    EXPECT_EQ(StickerAlbum::Key(pet, game), "") << pet << ", " << game;
  EXPECT_EQ(StickerAlbum::GameIndex("Nails"), 3);
  EXPECT_EQ(StickerAlbum::GameIndex("nails"), -1);
}

TEST(StickerAlbum, AStickerIsAwardedOnceAndFlushedAndOnlyForAPetAndGameThatExist) {
  pc::ProcessStatics::resetAll();
  pc::test::TestWorld t;
  t.addScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(t.loadScene("Empty").ok());
  EXPECT_TRUE(StickerAlbum::Award(t.world(), 2, 4));
  EXPECT_EQ(t.store().getInt("StickerMonkeyFeeding"), 1);
  // No frame has run since the award, so Award itself must have flushed the write.
  EXPECT_EQ(t.store().pendingCount(), 0u);
  EXPECT_FALSE(StickerAlbum::Award(t.world(), 2, 4)) << "a second award is not new";
  EXPECT_EQ(StickerAlbum::Count(t.store(), 2), 1);
  EXPECT_EQ(StickerAlbum::Count(t.store(), 0), 0);

  pc::Log::setStderrEcho(false);
  EXPECT_FALSE(StickerAlbum::Award(t.world(), 4, 0));
  EXPECT_FALSE(StickerAlbum::Award(t.world(), -1, 0));
  // The echo setting is static and would stay off for later tests; the EXPECTs above let a failure
  // still reach this line.
  pc::Log::setStderrEcho(true);
  EXPECT_TRUE(t.hasLog("StickerAlbum: no sticker for pet 4", pc::LogLevel::Error));
  EXPECT_EQ(t.store().entries().size(), 1u);
}

// What another version of the game may have written: any integer but 0 is a sticker, a text is not.
TEST(StickerAlbum, ReadsAnyStoredIntegerButZeroAsEarned) {
  auto store = pc::KeyValueStore::inMemory();
  store->setInt("StickerCatNails", 7);
  store->setInt("StickerCatBath", 0);
  store->setString("StickerCatDentist", "1");
  EXPECT_TRUE(StickerAlbum::Has(*store, 1, 3));
  EXPECT_FALSE(StickerAlbum::Has(*store, 1, 2));
  EXPECT_FALSE(StickerAlbum::Has(*store, 1, 1));
  // The stored 7 counts as one sticker, not seven.
  EXPECT_EQ(StickerAlbum::Count(*store, 1), 1);
}

}  // namespace
}  // namespace game
