// The food a child may choose in the feeding game, played with the finger in the real scene: the
// offer opens with the scene and steps aside when the box comes (the cereal and milk of old stay),
// a chosen food shows at once on the box and then in the dish, on the spoon, round the mouth and
// in the pet's chewing to the finale, and choosing never moves a phase on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "interaction/LookOffer.h"
#include "minigames/feeding/FeedingLooks.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/assets/Sprite.h"
#include "platform/ui/Image.h"
#include "tests/minigames/feeding/FeedingFixture.h"

namespace game {
namespace {

class FeedingLooksTest : public test::FeedingFixture {
 protected:
  void Open(int pet) { open(pet, true, 1.0); }  // the milk is not there yet
  int Phase() { return phase(); }
  bool Offered() { return LookOffer::IsOpen(t.world(), MiniGame5Manager::kFoodOffer); }
  static std::string SpriteOf(const pc::SceneObject* o) {
    const auto* image = o ? o->getComponent<pc::Image>() : nullptr;
    return image && image->sprite ? image->sprite->path : "(none)";
  }
  std::string Sprite(const std::string& path) { return SpriteOf(t.find(path)); }
  std::string FallingBits() {
    const auto* ps = t.find("Canvas/FG/Cereal/CerealBox/psCereal")->getComponent<pc::ParticleSystem>();
    return ps->sprite ? ps->sprite->path : "(none)";
  }
  pc::SceneObject* Chew() { return pet()->find("Head/ChewLook"); }
};

TEST_F(FeedingLooksTest, AnUnansweredOfferStepsAsideWhenTheBoxComesAndTheCerealStays) {
  Open(0);
  EXPECT_TRUE(Offered());
  t.seconds(2.0);
  play->pourMilk();
  ASSERT_EQ(Phase(), 1);
  EXPECT_FALSE(Offered());
  const FeedingLooks::Food& cereal = FeedingLooks::kFoods[0];
  EXPECT_EQ(Sprite("Canvas/FG/Cereal/CerealBox/Box"), cereal.box);
  EXPECT_EQ(FallingBits(), cereal.bit);
  play->pourCereal();
  play->stir();
  play->feedOnce();
  EXPECT_EQ(Sprite("Canvas/FG/DishHolder/Dish/DishFood5"), cereal.mash);
  EXPECT_EQ(SpriteOf(Chew()), cereal.chew);
}

struct Pick {
  int pet;
  FeedingLooks::Food food;
};
void PrintTo(const Pick& p, std::ostream* os) { *os << p.food.name << ", pet " << p.pet; }

class FeedingLooksPicked : public FeedingLooksTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(FeedingLooksPicked, ShowsAtOnceWithoutMovingAPhaseAndStaysToTheFinale) {
  const Pick& p = GetParam();
  Open(p.pet);
  ASSERT_TRUE(t.tapObject("Canvas/Offers/FoodChoice/AnimationHolder/Body/" + std::string(p.food.name)));
  t.frames(2);
  EXPECT_EQ(plays("Choose"), 1);
  EXPECT_TRUE(Chew()->activeSelf()) << "the pet tastes the food at once";
  EXPECT_EQ(SpriteOf(Chew()), p.food.chew);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Sprite("Canvas/FG/Cereal/CerealBox/Box"), p.food.box) << "the box shows the food before it comes";
  EXPECT_EQ(FallingBits(), p.food.bit);
  t.seconds(2.0);
  ASSERT_EQ(Phase(), 0) << "choosing moves no phase on";
  play->pourMilk();
  play->pourCereal();
  EXPECT_EQ(Sprite("Canvas/FG/DishHolder/Dish/DishFood2"), p.food.dishBack);
  EXPECT_EQ(Sprite("Canvas/FG/DishHolder/Dish/DishFood3"), p.food.dishFront);
  play->stir();
  ASSERT_EQ(Phase(), 3);
  EXPECT_EQ(Sprite("Canvas/FG/DishHolder/Dish/DishFood5"), p.food.mash);
  EXPECT_EQ(Sprite("Canvas/FG/SpoonHolder/Spoon/FoodSpoon"), p.food.spoonful);

  // Each spoonful shows the mouthful while the pet chews, then the face again.
  play->feedOnce();  // ends 0.6 s after the spoonful
  EXPECT_TRUE(Chew()->activeSelf());
  EXPECT_EQ(SpriteOf(Chew()), p.food.chew);
  t.seconds(0.4);
  EXPECT_FALSE(Chew()->activeSelf()) << "the mouthful is gone " << MiniGame5Manager::kChewSeconds << " s on";
  play->feedOnce();
  EXPECT_EQ(SpriteOf(pet()->find("Head/CleanWithTissue")), p.food.smear);
  for (int i = 0; i < 3; ++i) play->feedOnce();
  ASSERT_EQ(Phase(), 4);
  play->wipe();
  ASSERT_TRUE(t.find("Canvas/Menus/ButtonNextHolder")->activeSelf());
  const auto* finale = t.find("Canvas/FG/DishHolder/FinaleFood")->getComponent<pc::ParticleSystem>();
  EXPECT_TRUE(finale->isPlaying());
  ASSERT_NE(finale->sprite, nullptr);
  EXPECT_EQ(finale->sprite->path, p.food.bit);
  t.seconds(0.6);
  EXPECT_TRUE(Chew()->activeSelf()) << "the pet munches a last bite at the finale";
  EXPECT_EQ(SpriteOf(Chew()), p.food.chew);
}

INSTANTIATE_TEST_SUITE_P(Foods, FeedingLooksPicked,
                         ::testing::Values(Pick{1, FeedingLooks::kFoods[1]}, Pick{2, FeedingLooks::kFoods[2]},
                                           Pick{3, FeedingLooks::kFoods[0]}),
                         [](const auto& p) { return std::string(p.param.food.name); });

}  // namespace
}  // namespace game
