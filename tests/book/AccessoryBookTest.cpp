// The shelf on the sticker book's pages, in the real home scene: a tap on a page's card dresses
// that page's pet, on the page and in the room behind the book, and the next page's shelf spends
// from the same purse.
#include <gtest/gtest.h>

#include <sstream>

#include "book/AccessoryShelf.h"
#include "book/AccessoryShop.h"
#include "book/BookFixture.h"
#include "platform/shell/StoreCommands.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Opens the sticker book in the home scene, buys from the shelf on a pet's page and checks the
// page, the room and the store together. The first test turns from the bunny's page to the cat's
// to show that coins and ownership are common to all pets while the worn accessory belongs to one.
// The second passes a single store file through three launches: buy, restart, and start again
// after a reset.
constexpr const char* kPages = "Canvas/StickerBook/Pages/";

class AccessoryBookTest : public booktest::BookTest {};

TEST_F(AccessoryBookTest, APageDressesItsPetAndThePurseIsShared) {
  auto store = pc::KeyValueStore::inMemory();
  // Coins are set before the launch, so the shelf finds them when it first appears. Each coin in
  // the purse picture stands for 100, so 300 shows three.
  store->setInt(AccessoryShop::kCoinsKey, 300);
  launch("HomeScene", std::move(store));
  ASSERT_TRUE(t().tapObject("Canvas/Menus/ButtonBook"));
  t().seconds(0.6);
  const std::string bunny = std::string(kPages) + "Bunny/";
  ASSERT_TRUE(active(bunny + "Shop/AccessoryShelf/ItemBow"));
  EXPECT_FALSE(active(bunny + "Frame/Pet/Accessory/AccessoryBow"));

  ASSERT_TRUE(t().tapObject(bunny + "Shop/AccessoryShelf/ItemBow"));
  EXPECT_EQ(plays(AccessoryShelf::kBoughtSound), 1);
  EXPECT_TRUE(active(bunny + "Frame/Pet/Accessory/AccessoryBow")) << "the pet on the page wears it";
  EXPECT_TRUE(active("Canvas/Menus/PetBunny/Accessory/AccessoryBow")) << "and the bunny in the room";
  EXPECT_FALSE(active("Canvas/Menus/PetCat/Accessory/AccessoryBow"));

  ASSERT_TRUE(t().tapObject("Canvas/StickerBook/ArrowRight"));
  // Gives the page time to turn; the cat's shelf is tapped only after that.
  t().seconds(0.6);
  const std::string cat = std::string(kPages) + "Cat/Shop/AccessoryShelf/";
  EXPECT_FALSE(active(cat + "ItemBow/Price")) << "bought once, for every pet";
  EXPECT_FALSE(active(cat + "ItemBow/Worn")) << "but worn by the bunny only";
  // The bow cost 100, which leaves 200: the second coin is still shown and the third is not.
  EXPECT_TRUE(active(cat + "Purse/Coins/Coin2"));
  EXPECT_FALSE(active(cat + "Purse/Coins/Coin3")) << "the bunny's bow was paid from this purse";
  ASSERT_TRUE(t().tapObject(cat + "ItemGlasses"));  // three coins; two are left
  EXPECT_EQ(plays(AccessoryShelf::kTooDearSound), 1);
  // The refused glasses cost 300, so the 200 must be untouched.
  EXPECT_EQ(t().store().getInt(AccessoryShop::kCoinsKey), 200);
}

TEST_F(AccessoryBookTest, WhatWasBoughtIsWornAfterARestartAndGoneAfterAStoreReset) {
  pc::test::TempDir dir;
  const auto file = dir.path() / "store.sqlite3";
  auto store = pc::KeyValueStore::openFile(file);
  store->setInt(AccessoryShop::kCoinsKey, 300);
  launch("HomeScene", std::move(store));
  ASSERT_TRUE(t().tapObject("Canvas/Menus/ButtonBook"));
  t().seconds(0.6);
  ASSERT_TRUE(t().tapObject(std::string(kPages) + "Bunny/Shop/AccessoryShelf/ItemGlasses"));
  t().quit();

  // The argument opens the file before launch drops the previous world, which is why the quit
  // above has to come first.
  launch("HomeScene", pc::KeyValueStore::openFile(file));
  EXPECT_TRUE(active("Canvas/Menus/PetBunny/Accessory/AccessoryGlasses"));
  // The glasses took the whole 300.
  EXPECT_EQ(t().store().getInt(AccessoryShop::kCoinsKey), 0);
  t().quit();

  std::ostringstream out, err;
  // Works on the file itself between two launches; 0 means success, and err holds the reason
  // otherwise.
  ASSERT_EQ(pc::StoreCommands::reset(file, out, err), 0) << err.str();
  launch("HomeScene", pc::KeyValueStore::openFile(file));
  EXPECT_FALSE(active("Canvas/Menus/PetBunny/Accessory/AccessoryGlasses"));
  EXPECT_EQ(stickerKeys(), std::vector<std::string>{}) << "no purse, nothing owned, nothing worn";
}

}  // namespace
}  // namespace game
