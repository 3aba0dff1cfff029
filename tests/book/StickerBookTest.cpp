// The sticker book of the real home scene: what it shows from the store (after a restart, after
// `store reset`, after the grown-ups' erase), how its pages turn, its sounds and its sizes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GrownUpsCorner.h"
#include "book/BookFixture.h"
#include "book/StickerAlbum.h"
#include "book/StickerBook.h"
#include "platform/animation/Animator.h"
#include "platform/shell/StoreCommands.h"
#include "support/TempDir.h"

namespace game {
namespace {

constexpr const char* kBook = "Canvas/StickerBook";
constexpr const char* kBookButton = "Canvas/Menus/ButtonBook";

class StickerBookTest : public booktest::BookTest {
 protected:
  StickerBook* book() {
    pc::SceneObject* o = t().find(kBook);
    return o ? o->getComponent<StickerBook>() : nullptr;
  }
  std::string place(int pet, int game) {
    return std::string(kBook) + "/Pages/" + StickerAlbum::kPets[pet] + "/Stickers/" + StickerAlbum::kGames[game];
  }
  // What the book shows of every place: "E" earned in colour, "o" outline, "?" both or neither;
  // one group of six a pet.
  std::string shown() {
    std::string out;
    for (int pet = 0; pet < StickerAlbum::kPetCount; ++pet) {
      if (pet) out += ' ';
      for (int game = 0; game < StickerAlbum::kGameCount; ++game) {
        const bool e = t().find(place(pet, game) + "/Earned")->activeSelf();
        const bool o = t().find(place(pet, game) + "/Outline")->activeSelf();
        out += e != o ? (e ? 'E' : 'o') : '?';
      }
    }
    return out;
  }
  // Pet `pet` plays `game` (every phase reported done as the tools report them) to its finale and
  // its flight, then the child is back on the home screen with its cover gone.
  void finishThenGoHome(const char* game, int pet) {
    GlobalVariables::selectedPetIndex = pet;
    ASSERT_TRUE(t().loadScene(game).ok());
    t().seconds(1.5);
    for (int i = 0; i < 5; ++i) t().find("MiniGameManager")->sendMessage("NextPhase");
    t().seconds(3);
    ASSERT_TRUE(t().loadScene("HomeScene").ok());
    t().seconds(1);
  }
  // The pets whose page is showing, as their initials.
  std::string pagesShown() {
    std::string out;
    for (const char* pet : StickerAlbum::kPets)
      if (t().find(std::string(kBook) + "/Pages/" + pet)->activeInHierarchy()) out += pet[0];
    return out;
  }
};

TEST_F(StickerBookTest, ShowsWhatWasEarnedAfterARestartAndNothingOnceTheStoreIsReset) {
  pc::test::TempDir dir;
  const auto file = dir.path() / "store.sqlite3";
  launch("Bath", pc::KeyValueStore::openFile(file), 2);
  t().seconds(2.5);
  for (int i = 0; i < 5; ++i) t().find("MiniGameManager")->sendMessage("NextPhase");
  t().seconds(3);
  t().quit();

  launch("HomeScene", pc::KeyValueStore::openFile(file));
  ASSERT_FALSE(active(kBook));
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_TRUE(active(kBook));
  EXPECT_EQ(shown(), "oooooo oooooo ooEooo oooooo") << "the monkey has its bath sticker";
  t().quit();

  std::ostringstream out, err;
  ASSERT_EQ(pc::StoreCommands::reset(file, out, err), 0) << err.str();
  launch("HomeScene", pc::KeyValueStore::openFile(file));
  EXPECT_EQ(stickerKeys(), std::vector<std::string>{});
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_EQ(shown(), "oooooo oooooo oooooo oooooo");
}

// Back home after a new sticker: the book's button bounces until the book is opened, and the
// book opens on the page of the pet that earned it.
TEST_F(StickerBookTest, ANewStickerBouncesTheButtonAndOpensThePetsPage) {
  const auto buttonState = [this] {
    const auto* a = t().find(std::string(kBookButton) + "/Icon")->getComponent<pc::Animator>();
    return a ? std::string(a->currentStateName()) : std::string("(no animator)");
  };
  launch("HomeScene");
  EXPECT_EQ(buttonState(), "BookIdle");
  finishThenGoHome("Nails", 0);
  EXPECT_EQ(buttonState(), "BookNew");
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_EQ(pagesShown(), "B") << "the bunny played";
  EXPECT_EQ(shown(), "oooEoo oooooo oooooo oooooo");
  t().frames(2);
  EXPECT_EQ(buttonState(), "BookIdle");
  ASSERT_TRUE(t().tapObject(std::string(kBook) + "/ButtonClose"));

  finishThenGoHome("Bath", 2);
  EXPECT_EQ(buttonState(), "BookNew");
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_EQ(pagesShown(), "M") << "the monkey played last";
  EXPECT_EQ(shown(), "oooEoo oooooo ooEooo oooooo");
}

TEST_F(StickerBookTest, TheGrownUpsEraseEmptiesTheBook) {
  auto store = pc::KeyValueStore::inMemory();
  store->setInt(StickerAlbum::Key(0, 1), 1);
  store->setInt(StickerAlbum::Key(3, 5), 1);
  launch("HomeScene", std::move(store));
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_EQ(shown(), "oEoooo oooooo oooooo oooooE");
  ASSERT_TRUE(t().tapObject(std::string(kBook) + "/ButtonClose"));

  t().find("Canvas/PopUps/PopUpGrownUps")->getComponent<GrownUpsCorner>()->EraseEverything();
  EXPECT_EQ(stickerKeys(), std::vector<std::string>{});
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_EQ(shown(), "oooooo oooooo oooooo oooooo");
}

TEST_F(StickerBookTest, ArrowsAndSwipesTurnThePagesRoundAndRoundEachWithItsSound) {
  launch("HomeScene");
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_EQ(pagesShown(), "B");
  EXPECT_EQ(plays("BookOpen"), 1);
  ASSERT_TRUE(t().tapObject(kBookButton)) << "the button is under the open book";
  EXPECT_EQ(plays("BookOpen"), 1) << "a tap on the open book opens nothing again";

  const std::string right = std::string(kBook) + "/ArrowRight";
  const std::string left = std::string(kBook) + "/ArrowLeft";
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(t().tapObject(right));
    seen += pagesShown();
  }
  EXPECT_EQ(seen, "CMDB");
  ASSERT_TRUE(t().tapObject(left));
  EXPECT_EQ(pagesShown(), "D");

  // Drags across the book: (from x, to x, to y) at y 540; only a long, mostly sideways one turns.
  struct Drag {
    float from, to, toY;
    const char* after;
  };
  const Drag drags[] = {
      {1200, 800, 560, "B"},  // to the left: the next page
      {800, 1200, 540, "D"},  // to the right: the one before
      {900, 1000, 540, "D"},  // too short
      {900, 1100, 900, "D"},  // mostly up
  };
  for (const Drag& d : drags) {
    t().press(d.from, 540);
    for (float k = 0.1f; k < 1.05f; k += 0.1f) t().move(d.from + (d.to - d.from) * k, 540 + (d.toY - 540) * k);
    t().release();
    EXPECT_EQ(pagesShown(), d.after) << "after a drag from " << d.from << " to " << d.to << ", " << d.toY;
  }
  EXPECT_EQ(plays("PageTurn"), 7);

  ASSERT_TRUE(t().tapObject(std::string(kBook) + "/ButtonClose"));
  EXPECT_FALSE(active(kBook));
  EXPECT_EQ(plays("BookClose"), 1);
  ASSERT_TRUE(t().tapObject(kBookButton));
  EXPECT_EQ(pagesShown(), "D") << "the book opens where it was left";
}

// Every control a child taps is at least 150 reference pixels each way.
TEST_F(StickerBookTest, EveryControlIsABigTouchTarget) {
  launch("HomeScene");
  for (const std::string& path : {std::string(kBookButton), std::string(kBook) + "/ArrowLeft",
                                  std::string(kBook) + "/ArrowRight", std::string(kBook) + "/ButtonClose"}) {
    const pc::SceneObject* o = t().find(path);
    ASSERT_NE(o, nullptr) << path;
    EXPECT_GE(std::min(o->rectSize().x, o->rectSize().y), 150.0f) << path;
  }
}

}  // namespace
}  // namespace game
