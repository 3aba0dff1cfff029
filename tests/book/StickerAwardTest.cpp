// Each game's finale gives the playing pet that game's sticker, once: in the real scenes of all
// six games, with the phases reported done as the tools report them, the finale run again, the
// Next control tapped twice and the game played a second time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/BookFixture.h"
#include "book/StickerAlbum.h"
#include "book/StickerFlight.h"

namespace game {
namespace {

struct Finish {
  const char* scene;  // also the game's name
  int pet;
  const char* next;  // the Next control, shown by the finale
};

void PrintTo(const Finish& f, std::ostream* os) { *os << f.scene; }

constexpr Finish kFinishes[] = {
    {"FirstAid", 0, "Canvas/Menus/ButtonNextHolder/ButtonNext"},
    {"Dentist", 1, "Canvas/MainPanel/ButtonNextHolder/ButtonNext"},
    {"Bath", 2, "Canvas/Menus/ButtonNextHolder/ButtonNext"},
    {"Nails", 3, "Canvas/Menus/ButtonNextHolder/ButtonNext"},
    {"Feeding", 1, "Canvas/Menus/ButtonNextHolder/ButtonNext"},
    {"CheckUp", 2, "Canvas/Menus/ButtonNextHolder/ButtonNext"},
};

class StickerAward : public booktest::BookTest, public ::testing::WithParamInterface<Finish> {
 protected:
  // Every phase reported done once phase 0 is in (the first-aid game is done after four), then
  // played until the finale shows Next: at once, or as the feeding game's delayed phases come in.
  void finishEveryPhase() {
    t().seconds(1.5);
    pc::SceneObject* manager = t().find("MiniGameManager");
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(manager->sendMessage("NextPhase"));
    for (int i = 0; i < 60 * 8 && !active(GetParam().next); ++i) t().frames(1);
    ASSERT_TRUE(active(GetParam().next)) << "no finale";
  }
};

TEST_P(StickerAward, TheFinaleGivesThePetTheGamesStickerOnceAndFliesItIntoTheBookOnce) {
  const Finish& f = GetParam();
  const int game = StickerAlbum::GameIndex(f.scene);
  ASSERT_GE(game, 0);
  const std::vector<std::string> earned = {StickerAlbum::Key(f.pet, game)};
  launch(f.scene, nullptr, f.pet);
  ASSERT_EQ(stickerKeys(), std::vector<std::string>{});

  finishEveryPhase();
  if (HasFatalFailure()) return;
  EXPECT_EQ(stickerKeys(), earned);
  EXPECT_EQ(t().store().pendingCount(), 0u) << "the sticker was not flushed";
  EXPECT_EQ(StickerFlight::CountIn(t().world()), 1);
  EXPECT_TRUE(active("Canvas/StickerFlight/Book")) << "the finale shows the book the sticker flies into";
  t().seconds(StickerFlight::kStartDelay + StickerFlight::kPopSeconds);
  for (const char* sticker : StickerAlbum::kGames)
    EXPECT_EQ(active(std::string("Canvas/StickerFlight/Sticker/") + sticker), sticker == std::string(f.scene))
        << "the sticker in the air: " << sticker;
  t().seconds(3);
  const pc::SceneObject* flight = t().find("Canvas/StickerFlight");
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(flight->getComponent<StickerFlight>()->landed());
  EXPECT_EQ(plays(StickerFlight::kLandSound), 1);

  // The finale again (a late report of a phase), then Next tapped twice in a row.
  ASSERT_TRUE(t().find("MiniGameManager")->sendMessage("NextPhase"));
  t().seconds(1);
  ASSERT_TRUE(t().tapObject(f.next));
  ASSERT_TRUE(t().tapObject(f.next));
  t().frames(2);
  EXPECT_EQ(stickerKeys(), earned);
  EXPECT_EQ(t().store().getInt(earned[0]), 1);
  EXPECT_EQ(StickerFlight::CountIn(t().world()), 1);
  EXPECT_EQ(plays(StickerFlight::kLandSound), 1);
  EXPECT_FALSE(active("Canvas/StickerFlight")) << "the loading cover comes down over the book too";

  // The same game finished again by the same pet: it has that sticker already, nothing flies.
  ASSERT_TRUE(t().loadScene(f.scene).ok());
  finishEveryPhase();
  t().seconds(3);
  EXPECT_EQ(stickerKeys(), earned);
  EXPECT_EQ(StickerFlight::CountIn(t().world()), 0);
  EXPECT_EQ(plays(StickerFlight::kLandSound), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, StickerAward, ::testing::ValuesIn(kFinishes),
                         [](const auto& testInfo) { return std::string(testInfo.param.scene); });

}  // namespace
}  // namespace game
