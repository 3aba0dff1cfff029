// Buying and dressing: the shop's answers on the store, and the shelf a child taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book/AccessoryShelf.h"
#include "book/AccessoryShop.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/SceneObject.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using Answer = AccessoryShop::Answer;
using Kind = AccessoryShop::Kind;

// Checks the accessory shop in two layers. The first tests call AccessoryShop directly on a store:
// a table of taps, a restart from a file, and the limit on added coins. The later ones load a
// small scene with a shelf beside a pet picture and tap its cards, so that sounds, coins, marks
// and the dressed pet are seen to follow the shop's answers. Process statics are reset before and
// after each test, so none inherits state from another.
class AccessoryShopTest : public ::testing::Test {
 protected:
  AccessoryShopTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
  }
  ~AccessoryShopTest() override {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
};

TEST_F(AccessoryShopTest, ATapBuysPutsOnOrTakesOffAsThePurseAndTheWardrobeAllow) {
  struct Case {
    const char* what;
    int coins;        // in the purse before (-1: the key absent)
    bool ownsHat;     // before
    // 0 is nothing and 1 is the hat; 7 is used below as a number that matches no accessory.
    int bunnyWears;   // before, as stored
    const char* tap;  // for the bunny
    Answer answer;
    // As coins() reports it, not as stored: the purse of -500 reads as 0 although the refused tap
    // writes nothing.
    int coinsAfter;
    // Always about the hat, even when another accessory is tapped, so buying the bow leaves it
    // false.
    bool ownsHatAfter;
    Kind wornAfter;
  };
  // The hat costs 200 and the bow 100: 300 leaves 100 after a hat, 199 is one short, and 100 is
  // just enough for a bow.
  const std::vector<Case> cases = {
      {"enough coins buy it and put it on", 300, false, 0, "Hat", Answer::Bought, 100, true, Kind::Hat},
      {"exactly its price buys it", 200, false, 0, "Hat", Answer::Bought, 0, true, Kind::Hat},
      {"a coin short buys nothing", 199, false, 0, "Hat", Answer::TooDear, 199, false, Kind::None},
      {"an empty purse buys nothing", -1, false, 0, "Hat", Answer::TooDear, 0, false, Kind::None},
      {"a purse another tool made negative is empty", -500, false, 0, "Bow", Answer::TooDear, 0, false, Kind::None},
      {"an owned one goes on without coins", 0, true, 0, "Hat", Answer::PutOn, 0, true, Kind::Hat},
      {"an owned one replaces what the pet wore", 0, true, 2, "Hat", Answer::PutOn, 0, true, Kind::Hat},
      {"the worn one comes off", 500, true, 1, "Hat", Answer::TookOff, 500, true, Kind::None},
      {"a bought one replaces what the pet wore", 100, false, 1, "Bow", Answer::Bought, 0, false, Kind::Bow},
      {"an unknown stored look reads as none", 0, true, 7, "Hat", Answer::PutOn, 0, true, Kind::Hat},
      {"an unknown accessory changes nothing", 900, false, 0, "Crown", Answer::Unknown, 900, false, Kind::None},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no purse or wardrobe carries over to the next.
    pc::test::TestWorld t;
    if (c.coins != -1) t.store().setInt(AccessoryShop::kCoinsKey, c.coins);
    if (c.ownsHat) t.store().setInt("StickerOwnHat", 1);
    t.store().setInt("StickerWearBunny", c.bunnyWears);
    AccessoryShop shop(t.world());
    // Taken after the setup writes, which may themselves be pending, so that a refused tap is
    // compared with the state just before it. An accepted tap must flush those writes along with
    // its own, hence the 0 below.
    const std::size_t pending = t.store().pendingCount();
    EXPECT_EQ(shop.tap(c.tap, "Bunny"), c.answer) << c.what;
    EXPECT_EQ(shop.coins(), c.coinsAfter) << c.what;
    EXPECT_EQ(shop.owns(Kind::Hat), c.ownsHatAfter) << c.what;
    EXPECT_EQ(shop.worn("Bunny"), c.wornAfter) << c.what;
    EXPECT_EQ(shop.worn("Cat"), Kind::None) << c.what << ": another pet is not dressed";
    if (c.answer == Answer::TooDear || c.answer == Answer::Unknown)
      EXPECT_EQ(t.store().pendingCount(), pending) << c.what << ": nothing is written";
    else
      EXPECT_EQ(t.store().pendingCount(), 0u) << c.what << ": every change is flushed at once";
  }
}

TEST_F(AccessoryShopTest, WhatWasBoughtAndWornOutlivesARestart) {
  pc::test::TempDir dir;
  const std::filesystem::path file = dir.path() / "store.sqlite3";
  {
    // The inner block destroys the first world and its store before the same file is opened again
    // below.
    pc::test::TestWorldOptions o;
    o.store = pc::KeyValueStore::openFile(file);
    ASSERT_NE(o.store, nullptr);
    o.store->setInt(AccessoryShop::kCoinsKey, 400);
    pc::test::TestWorld t(std::move(o));
    AccessoryShop shop(t.world());
    ASSERT_EQ(shop.tap("Glasses", "Dog"), Answer::Bought);
    // On disk already, before any quit: a child may switch the tablet off now.
    auto rows = pc::KeyValueStore::readFile(file);
    ASSERT_TRUE(rows.ok()) << rows.error();
    // Each row adds 1 if it has one of the three keys and 0 otherwise, so 3 means purse, ownership
    // and look were all stored.
    int onDisk = 0;
    for (const auto& row : rows.value())
      onDisk += row.key == AccessoryShop::kCoinsKey || row.key == "StickerOwnGlasses" || row.key == "StickerWearDog";
    EXPECT_EQ(onDisk, 3);
  }
  pc::test::TestWorldOptions o;
  o.store = pc::KeyValueStore::openFile(file);
  ASSERT_NE(o.store, nullptr);
  pc::test::TestWorld t(std::move(o));
  const AccessoryShop shop(t.world());
  // 400 less the 300 for the glasses.
  EXPECT_EQ(shop.coins(), 100);
  EXPECT_TRUE(shop.owns(Kind::Glasses));
  EXPECT_EQ(shop.worn("Dog"), Kind::Glasses);
}

TEST_F(AccessoryShopTest, AddedCoinsStopAtTheLargestPurse) {
  pc::test::TestWorld t;
  // Of the three calls only this one changes the purse; adding zero or a negative amount is
  // ignored.
  AccessoryShop::addCoins(t.store(), 200);
  AccessoryShop::addCoins(t.store(), 0);
  AccessoryShop::addCoins(t.store(), -50);
  EXPECT_EQ(t.store().getInt(AccessoryShop::kCoinsKey), 200);
  // 2147483000 + 1000 would pass the largest int by 353, so the sum has to stop at 2147483647
  // instead of overflowing.
  t.store().setInt(AccessoryShop::kCoinsKey, 2147483000);
  AccessoryShop::addCoins(t.store(), 1000);
  EXPECT_EQ(t.store().getInt(AccessoryShop::kCoinsKey), 2147483647);
}

// --- the shelf -------------------------------------------------------------------------------

// The shelf for the bunny beside the bunny's picture, with the sound manager.
constexpr const char* kShelfScene = R"({"objects": [
  {"template": "templates/SoundManager.json"},
  {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
    {"name": "Pet", "rect": {"size": [400, 520], "anchoredPosition": [0, 200]},
     "components": [{"type": "Image", "fields": {"sprite": "sprites/pets/bunny/preview.svg"}}],
     "children": [{"template": "templates/pets/accessories/BunnyPicture.json", "name": "Accessory", "scale": 0.8}]},
    {"template": "templates/book/AccessoryShelf.json", "name": "Shelf", "rect": {"anchoredPosition": [0, -330]},
     "fields": {"AccessoryShelf.pet": "Bunny"}}
  ]}
]})";

// The world is a member of this derived class, so it is built after the base constructor has reset
// the statics and destroyed before the base destructor resets them again.
class AccessoryShelfTest : public AccessoryShopTest {
 protected:
  // The purse is filled before the scene loads, so the shelf shows the right coins from its start.
  // Two frames let it start and settle.
  void open(int coins) {
    t.store().setInt(AccessoryShop::kCoinsKey, coins);
    t.addScene("Shelf", kShelfScene);
    ASSERT_TRUE(t.loadScene("Shelf").ok());
    t.frames(2);
  }
  // A missing object is reported as a failure here, so a wrong path cannot slip through an
  // EXPECT_FALSE. An object counts as shown only if its parents are active too.
  bool shown(const std::string& path) {
    pc::SceneObject* o = t.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  int plays(const std::string& source) {
    int n = 0;
    for (const auto& e : t.soundEvents())
      if (e.action == "play" && e.source == source) ++n;
    return n;
  }
  // Looks at all ten coin objects, each of which must exist, and adds 1 for each one shown: a
  // purse of 300 gives 3.
  int purseCoinsShown() {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += shown("Canvas/Shelf/Purse/Coins/Coin" + std::to_string(i));
    return n;
  }
  // Counts only direct children of the shelf, where the coins in flight are placed.
  int flyingCoins() {
    int n = 0;
    if (pc::SceneObject* shelf = t.find("Canvas/Shelf"))
      for (const auto& child : shelf->children()) n += child->name() == "FlyingCoin";
    return n;
  }
  pc::test::TestWorld t;
};

TEST_F(AccessoryShelfTest, ADoubleTapBuysOnceAndLeavesThePetDressed) {
  open(300);
  EXPECT_EQ(purseCoinsShown(), 3);
  EXPECT_TRUE(shown("Canvas/Shelf/ItemHat/Price"));
  EXPECT_FALSE(shown("Canvas/Pet/Accessory/AccessoryHat"));

  ASSERT_TRUE(t.tapObject("Canvas/Shelf/ItemHat"));
  // It falls inside the settle time and must be ignored; otherwise it would take the new hat
  // straight off again.
  ASSERT_TRUE(t.tapObject("Canvas/Shelf/ItemHat"));  // the second tap 2 frames later
  EXPECT_EQ(plays(AccessoryShelf::kBoughtSound), 1) << "heard at once, once";
  EXPECT_EQ(t.store().getInt(AccessoryShop::kCoinsKey), 100);
  EXPECT_EQ(purseCoinsShown(), 1);
  EXPECT_FALSE(shown("Canvas/Shelf/ItemHat/Price")) << "owned things show no price";
  EXPECT_TRUE(shown("Canvas/Shelf/ItemHat/Worn"));
  EXPECT_TRUE(shown("Canvas/Pet/Accessory/AccessoryHat")) << "the pet shown wears it at once";
  // The hat's price of 200 is two coins of 100.
  EXPECT_EQ(flyingCoins(), 2) << "the two coins paid fly onto the card";

  // Once this time has passed, the card takes taps again.
  t.seconds(AccessoryShelf::kSettleSeconds);
  ASSERT_TRUE(t.tapObject("Canvas/Shelf/ItemHat"));  // a later tap takes it off, for free
  // The coins took off at the purchase, so by the end of this wait their flight is certainly over.
  t.seconds(AccessoryShelf::kCoinFlightSeconds);
  EXPECT_EQ(flyingCoins(), 0) << "landed and gone";
  EXPECT_EQ(plays(AccessoryShelf::kTookOffSound), 1);
  EXPECT_EQ(t.store().getInt(AccessoryShop::kCoinsKey), 100);
  EXPECT_FALSE(shown("Canvas/Shelf/ItemHat/Worn"));
  EXPECT_FALSE(shown("Canvas/Pet/Accessory/AccessoryHat"));
  t.seconds(AccessoryShelf::kSettleSeconds);
  ASSERT_TRUE(t.tapObject("Canvas/Shelf/ItemHat"));
  EXPECT_EQ(plays(AccessoryShelf::kPutOnSound), 1);
  EXPECT_TRUE(shown("Canvas/Pet/Accessory/AccessoryHat"));
  // Putting an owned hat back on costs nothing: still the 100 left after the purchase.
  EXPECT_EQ(t.store().getInt(AccessoryShop::kCoinsKey), 100);
  EXPECT_TRUE(t.nativeRequests().empty()) << "no purchase, no store page: the coins are the game's own";
}

TEST_F(AccessoryShelfTest, WhatThePurseCannotPayWigglesAndSoundsAndChangesNothing) {
  // The glasses cost 300, so 200 is not enough.
  open(200);
  pc::SceneObject* card = t.find("Canvas/Shelf/ItemGlasses");
  ASSERT_NE(card, nullptr);
  // The card's own resting angle is the reference, so the test does not depend on it being zero.
  const float rest = card->localEulerAngles().z;
  ASSERT_TRUE(t.tapObject("Canvas/Shelf/ItemGlasses"));
  EXPECT_EQ(plays(AccessoryShelf::kTooDearSound), 1);
  // A few frames in, the card is well away from rest; later the wiggle ends where it began.
  t.frames(3);
  EXPECT_GT(std::abs(card->localEulerAngles().z - rest), 2.0f) << "it wiggles";
  // The extra 0.1 seconds makes sure that the last frame of the wiggle has run.
  t.seconds(AccessoryShelf::kAnswerSeconds + 0.1);
  EXPECT_FLOAT_EQ(card->localEulerAngles().z, rest) << "and comes back to rest";
  EXPECT_EQ(t.store().getInt(AccessoryShop::kCoinsKey), 200);
  EXPECT_FALSE(t.store().hasKey("StickerOwnGlasses"));
  EXPECT_FALSE(shown("Canvas/Pet/Accessory/AccessoryGlasses"));
  EXPECT_EQ(plays(AccessoryShelf::kBoughtSound), 0);

  // Hidden in the middle of a wiggle (the book closed), the card is back at rest when it shows.
  ASSERT_TRUE(t.tapObject("Canvas/Shelf/ItemGlasses"));
  t.frames(3);
  // Hiding the shelf interrupts the wiggle before it can bring the card back by itself, so the
  // angle has to be restored some other way.
  t.find("Canvas/Shelf")->setActive(false);
  t.frames(1);
  t.find("Canvas/Shelf")->setActive(true);
  t.frames(1);
  EXPECT_FLOAT_EQ(card->localEulerAngles().z, rest);
}

}  // namespace
}  // namespace game
