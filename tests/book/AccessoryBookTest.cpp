// The shelf on the sticker book's pages, in the real home scene: a tap on a page's card dresses
// that page's pet, on the page and in the room behind the book, and the next page's shelf spends
// from the same purse.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "book/AccessoryShelf.h"
#include "book/AccessoryShop.h"

namespace game {
namespace {

constexpr const char* kPages = "Canvas/StickerBook/Pages/";

class AccessoryBookTest : public booktest::BookTest {};

TEST_F(AccessoryBookTest, APageDressesItsPetAndThePurseIsShared) {
  auto store = pc::KeyValueStore::inMemory();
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
  t().seconds(0.6);
  const std::string cat = std::string(kPages) + "Cat/Shop/AccessoryShelf/";
  EXPECT_FALSE(active(cat + "ItemBow/Price")) << "bought once, for every pet";
  EXPECT_FALSE(active(cat + "ItemBow/Worn")) << "but worn by the bunny only";
  EXPECT_TRUE(active(cat + "Purse/Coins/Coin2"));
  EXPECT_FALSE(active(cat + "Purse/Coins/Coin3")) << "the bunny's bow was paid from this purse";
  ASSERT_TRUE(t().tapObject(cat + "ItemGlasses"));  // three coins; two are left
  EXPECT_EQ(plays(AccessoryShelf::kTooDearSound), 1);
  EXPECT_EQ(t().store().getInt(AccessoryShop::kCoinsKey), 200);
}

}  // namespace
}  // namespace game
