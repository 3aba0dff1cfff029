// The flea powder dragged over the fleas of the real scene: what counts as dusting time.
#include <gtest/gtest.h>

#include <string>

#include "FirstAidFixture.h"
#include "minigames/first_aid/FleaPowder.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"

namespace game::test {
namespace {

class FleaPowderTest : public FirstAidFixture {
 protected:
  // In the flea phase with the powder on screen and a threshold never reached.
  void SetUp() override {
    open();
    swatMosquitoes();
    ASSERT_EQ(phase(), MiniGame1Phases::FleaPhase);
    manager().timeToFleaDust = 1000;
    t().seconds(1.0);
  }
  // Where the finger holds the powder for its dusting head (the collider, above the grip) to be
  // on flea `i`.
  pc::Vec2 fleaAt(int i) {
    const pc::Vec2 offset = pc::test::requireComponent<pc::BoxCollider2D>(powder()).offset;
    return pc::test::TestWorld::centreOf(at("FG/Bugs/Flea" + std::to_string(i))) - offset;
  }
  // Picks the powder up and moves it (in the same drag) to `to`.
  void grabTo(pc::Vec2 to) {
    const pc::Vec2 from = pc::test::TestWorld::centreOf(powder());
    t().press(from);
    moveTo(from, to);
  }
  void moveTo(pc::Vec2 from, pc::Vec2 to) {
    for (int i = 1; i <= 10; ++i) t().move(from + (to - from) * (0.1f * static_cast<float>(i)));
  }
  float dusted() { return manager().timeDustedFlea; }
  bool dusting() { return t().component<pc::ParticleSystem>("Canvas/FleaPowder/Holder/psDust").isPlaying(); }
  pc::Vec2 between() { return (fleaAt(1) + fleaAt(2)) * 0.5f; }  // touching both
  const pc::Vec2 empty_{1500, 700};
};

TEST_F(FleaPowderTest, TwoFleasTouchedAtOnceCountTheTimeOnce) {
  grabTo(between());
  const float start = dusted();
  t().seconds(1.0);
  EXPECT_NEAR(dusted() - start, 1.0f, 0.05f);
  EXPECT_TRUE(dusting());
  t().release();
}

TEST_F(FleaPowderTest, TimeOffTheFleasIsNotCounted) {
  grabTo(fleaAt(1));
  t().seconds(0.5);
  moveTo(fleaAt(1), empty_);
  const float off = dusted();
  EXPECT_FALSE(dusting());
  t().seconds(1.0);
  EXPECT_EQ(dusted(), off);
  moveTo(empty_, fleaAt(1));
  t().seconds(0.5);
  EXPECT_NEAR(dusted(), 1.0f, 0.15f) << "half a second on, a second off, half a second on";
  t().release();
}

TEST_F(FleaPowderTest, LeavingOneOfTwoFleasStopsTheDustButTheOtherStillCounts) {
  grabTo(between());
  t().seconds(0.3);
  EXPECT_EQ(plays("PowderSound"), 2) << "one start per flea touched";
  moveTo(between(), fleaAt(2));
  EXPECT_FALSE(dusting());
  const float left = dusted();
  t().seconds(0.5);
  EXPECT_NEAR(dusted() - left, 0.5f, 0.05f) << "still on the second flea";
  const pc::Vec2 alsoOnFlea4 = (fleaAt(2) + fleaAt(4)) * 0.5f;
  moveTo(fleaAt(2), alsoOnFlea4);  // a further flea starts the dust again
  EXPECT_TRUE(dusting());
  EXPECT_EQ(plays("PowderSound"), 3);
  t().release();
}

TEST_F(FleaPowderTest, ShowAndRemoveAtOnceBothTakeEffectHalfASecondLaterInOrder) {
  auto* powder = at("FG/FleaPowder").getComponent<FleaPowder>();
  powder->ShowOnScene();
  powder->RemoveFromScene();
  t().seconds(0.45);
  EXPECT_EQ(std::string(pc::test::requireComponent<pc::Animator>(at("FG/FleaPowder")).currentStateName()), "Shown");
  t().seconds(0.2);
  EXPECT_EQ(std::string(pc::test::requireComponent<pc::Animator>(at("FG/FleaPowder")).currentStateName()), "Removed");
}

}  // namespace
}  // namespace game::test
