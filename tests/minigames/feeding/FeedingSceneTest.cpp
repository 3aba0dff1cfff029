// The feeding scene file played with the finger, through real pointer input and real trigger
// contacts: each tool arrives, works on the dish or the pet, and the phases follow each other to
// the finale. The sound manager is the real one, kept from a first scene as the game keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "interaction/ItemDrag.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "minigames/feeding/Spoon.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"
#include "tests/minigames/feeding/FeedingFixture.h"

namespace game {
namespace {

using pc::Vec2;
using pc::test::TestWorld;

// Plays the feeding scene with the finger from the milk to the finale and checks what every step
// leaves in the dish, on the pet and in the log. The phases run 0 milk, 1 cereal, 2 stirring, 3
// feeding and 4 wiping, and a test reaches a later one by playing those before it. open must come
// first: it loads the scene, creates the player that the helpers forward to and looks up the four
// tools. Besides the scene, the tests watch Spoon's static flags hasFood and feedPet, which
// outlive a scene.
class FeedingSceneTest : public test::FeedingFixture {
 protected:
  // Hides the fixture's open, it does not override it, and keeps its default 3 s of settling. The
  // tools are looked up after every load, since pointers from an earlier scene would be stale, and
  // before any drag, while they are still at these paths.
  void open(int pet = 0, bool withSound = true) {
    FeedingFixture::open(pet, withSound);
    // The tools, wherever dragging moves them in the hierarchy.
    milk = t.find("Canvas/FG/Milk");
    cereal = t.find("Canvas/FG/Cereal");
    spoon = t.find("Canvas/FG/SpoonHolder");
    tissue = t.find("Canvas/FG/TissueHolder");
  }

  Vec2 at(const std::string& path) { return TestWorld::centreOf(t.object(path)); }
  // Takes the object itself, for the tools: a path stops matching once a drag has moved the tool
  // to another parent.
  static Vec2 at(const pc::SceneObject* o) { return TestWorld::centreOf(*o); }
  std::string mouthPath() { return "Canvas/CharacterHolder/" + pet()->name() + "/Head/MouthHolder"; }
  std::string dishState() { return std::string(t.component<pc::Animator>("Canvas/FG/DishHolder").currentStateName()); }
  pc::Image& smear() { return *pc::test::requireObject(pet(), "Head/CleanWithTissue").getComponent<pc::Image>(); }
  // Tells a loaded phase from one that has merely begun: phase() changes at once, while the
  // loading can follow later, as after the stirring, where it takes 1.2 s.
  bool loaded(int p) { return t.hasLog("MiniGame5Manager loads phase " + std::to_string(p)); }

  void dragHold(const pc::SceneObject* tool, Vec2 to, double seconds, double hold) {
    play->dragHold(tool, to, seconds, hold);
  }
  void spoonTo(Vec2 to, int rubs, bool letGo = true) { play->spoonTo(to, rubs, letGo); }
  void pourMilk() { play->pourMilk(); }
  void pourCereal() { play->pourCereal(); }
  void stir() { play->stir(); }
  void feedOnce() { play->feedOnce(); }

  pc::SceneObject* milk = nullptr;
  pc::SceneObject* cereal = nullptr;
  pc::SceneObject* spoon = nullptr;
  pc::SceneObject* tissue = nullptr;
};

TEST_F(FeedingSceneTest, TheMilkTakesOverNearTheDishPoursAndLeavesForGood) {
  open();
  EXPECT_EQ(TestWorld::centreOf(*milk), at("Canvas/ItemPoint")) << "brought on screen in phase 0";
  // Let go about 134 units from the pouring point (120 across, 60 up), so the bottle has to cover
  // the rest by itself and end exactly on the point.
  dragHold(milk, at("Canvas/FG/DishHolder/MilkPoint") + Vec2{120, 60}, 0.5, 0.2);
  t.seconds(0.6);
  EXPECT_EQ(phase(), 1) << "the bottle docked and poured";
  EXPECT_EQ(TestWorld::centreOf(*milk), at("Canvas/FG/DishHolder/MilkPoint"));
  EXPECT_EQ(pc::test::requireComponent<pc::Animator>(pc::test::requireObject(milk, "MilkBottle")).currentStateName(),
            "InsertMilk");
  EXPECT_EQ(dishState(), "MilkAppear");
  t.seconds(0.4);
  EXPECT_TRUE(t.object("Canvas/FG/DishHolder/Dish/DishFood1").activeInHierarchy()) << "milk in the dish";
  EXPECT_EQ(plays("Liquid"), 1) << "the pouring sound, from the pouring clip";
  t.seconds(1.2);
  EXPECT_EQ(TestWorld::centreOf(*milk), at("Canvas/PointOutOfScene")) << "gone 1.1 s after docking";
  EXPECT_EQ(std::count(t.soundEvents().begin(), t.soundEvents().end(), pc::test::SoundEvent{"stop", "Liquid"}), 1)
      << "and the pouring stopped before";
  EXPECT_TRUE(loaded(1));

  // The bottle is pressed where it now stands off screen and pulled 600 units to the left. A drag
  // that still worked would carry it along.
  const Vec2 parked = TestWorld::centreOf(*milk);
  t.press(parked);
  t.move(parked - Vec2{300, 0});
  t.move(parked - Vec2{600, 0});
  t.release();
  EXPECT_EQ(TestWorld::centreOf(*milk), parked) << "a used tool cannot be picked up again";
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

TEST_F(FeedingSceneTest, ABottleLetGoFarFromTheDishStaysWhereItWasDropped) {
  open();
  // 300 units below where the bottle arrives is too far from the dish to dock.
  const Vec2 drop = at("Canvas/ItemPoint") + Vec2{0, -300};
  dragHold(milk, drop, 0.3, 0.3);
  t.seconds(1.0);
  EXPECT_EQ(phase(), 0);
  EXPECT_EQ(at(milk), drop);
  // No hold this time: the finger lifts as soon as it arrives, so docking cannot rely on the
  // bottle resting there.
  dragHold(milk, at("Canvas/FG/DishHolder/MilkPoint"), 0.3, 0.0);
  t.seconds(0.6);
  EXPECT_EQ(phase(), 1) << "let go right on the dish, it still docks";
}

TEST_F(FeedingSceneTest, TheCerealPoursFlakesThatStopAsTheBoxLeaves) {
  open();
  pourMilk();
  dragHold(cereal, at("Canvas/FG/DishHolder/CerealPoint"), 0.5, 0.1);
  t.seconds(0.6);
  EXPECT_EQ(phase(), 2);
  EXPECT_EQ(dishState(), "CerealAppear");
  t.seconds(0.3);
  // Searched from the box itself, so it is found whatever the box's parent is after the drag.
  pc::SceneObject* flakes = cereal->find("CerealBox/psCereal");
  EXPECT_TRUE(flakes->activeInHierarchy());
  EXPECT_GT(pc::test::requireComponent<pc::ParticleSystem>(flakes).particles().size(), 0u)
      << "cereal falls into the dish";
  EXPECT_EQ(plays("Cereal"), 1) << "with its sound";
  t.seconds(1.0);
  EXPECT_FALSE(flakes->activeSelf());
  EXPECT_TRUE(t.object("Canvas/FG/DishHolder/Dish/DishFood3").activeInHierarchy());
}

TEST_F(FeedingSceneTest, StirringMixesTheFoodAndLetsTheSpoonGo) {
  open();
  pourMilk();
  pourCereal();
  ASSERT_EQ(phase(), 2);
  pc::SceneObject* swirl = t.find("Canvas/FG/DishHolder/Dish/DishFood3");
  // No rubs and no release: the finger stays down with the spoon in the dish, and the rest of the
  // test goes on with this same drag.
  spoonTo(at("Canvas/FG/DishHolder"), 0, false);
  EXPECT_EQ(plays("MixingFood"), 1) << "the mixing sound as soon as the spoon is in the dish";
  EXPECT_EQ(swirl->localEulerAngles().z, 3.0f) << "and the food turns";
  // Swings 70 units to either side of the dish and stops as soon as the phase changes, so the
  // checks below see the moment the stirring ends, with the finger still down. The player's own
  // stir() would have let go.
  for (int i = 0; i < 12 && phase() == 2; ++i) {
    t.seconds(0.3);
    t.move(at("Canvas/FG/DishHolder") + Vec2{i % 2 == 0 ? 70.0f : -70.0f, 0});
  }
  EXPECT_EQ(phase(), 3);
  EXPECT_TRUE(t.object("Canvas/FG/DishHolder/Dish/DishFood5").activeInHierarchy()) << "the porridge";
  for (const char* layer : {"DishFood1", "DishFood2", "DishFood3", "DishFood4"})
    EXPECT_FALSE(t.object(std::string("Canvas/FG/DishHolder/Dish/") + layer).activeSelf()) << layer;
  EXPECT_EQ(dishState(), "Default");
  EXPECT_EQ(spoon->parent()->name(), "FG") << "the finger let go of the spoon";
  const Vec2 spoonAt = at(spoon);
  // The finger is still pressed, so this move would pull the spoon along if the drag had not been
  // ended from the game's side. Instead the spoon glides back to its resting place.
  t.move(spoonAt + Vec2{-400, 200});
  t.seconds(0.5);
  EXPECT_EQ(at(spoon), at("Canvas/ItemPoint")) << "later moves of that drag are ignored";
  t.release();
  t.seconds(1.0);
  // 1.5 s have passed since the stirring ended, more than the 1.2 s the feeding phase takes to
  // load.
  EXPECT_TRUE(loaded(3));
  EXPECT_TRUE(Spoon::feedPet);
}

TEST_F(FeedingSceneTest, TheEndOfStirringLeavesASpoonNobodyHoldsWhereItIs) {
  open();
  pourMilk();
  pourCereal();
  ASSERT_EQ(at(spoon), at("Canvas/ItemPoint"));
  // Called directly to end the stirring without any touch on the spoon, so there is no drag for
  // the manager to end.
  manager().SpoonMixFinished();
  t.seconds(1.5);
  EXPECT_EQ(phase(), 3);
  EXPECT_EQ(at(spoon), at("Canvas/ItemPoint")) << "no drag to end, nothing to glide back";
}

TEST_F(FeedingSceneTest, EachSpoonfulEmptiesTheDishFeedsThePetAndSmearsItsFace) {
  open(2);
  pourMilk();
  pourCereal();
  stir();
  ASSERT_EQ(phase(), 3);
  ASSERT_EQ(manager().feedCount, 5);
  pc::SceneObject* porridge = t.find("Canvas/FG/DishHolder/Dish/DishFood5");
  // Corner 0 is at the bottom and corner 1 at the top of the same side, so their difference is the
  // height shown on screen, with scaling included.
  const float bottom = porridge->worldCorners()[0].y;
  const float height = porridge->worldCorners()[1].y - bottom;
  auto* petState = pet()->getComponent<pc::Animator>();
  // Stops at four of the five spoonfuls, because the fifth hides the porridge and changes the
  // phase; it is checked on its own below.
  for (int i = 1; i <= 4; ++i) {
    feedOnce();
    if (i == 1) {
      EXPECT_EQ(petState->currentStateName(), "BabyEatAnimation");
    }
    EXPECT_EQ(manager().feededTimes, i);
    // After three spoonfuls 0.4 of the height is left. The bottom edge is checked too, since
    // shrinking about the middle would give the same height but lift the food off the bowl.
    EXPECT_NEAR(porridge->worldCorners()[1].y - porridge->worldCorners()[0].y,
                height * (1.0f - 0.2f * static_cast<float>(i)), 0.01f)
        << "a fifth of the porridge goes with each spoonful";
    EXPECT_NEAR(porridge->worldCorners()[0].y, bottom, 0.01f) << "it sinks into the bowl";
    // The smear grows by the same fifth, so three spoonfuls give an alpha of 0.6.
    EXPECT_NEAR(smear().color.a, 0.2f * static_cast<float>(i), 1e-5);
    EXPECT_FALSE(Spoon::hasFood);
  }
  EXPECT_EQ(phase(), 3);
  feedOnce();
  EXPECT_FALSE(porridge->activeSelf()) << "the last spoonful empties the bowl";
  EXPECT_EQ(phase(), 4) << "the fifth spoonful starts the napkin phase at once";
  EXPECT_FALSE(Spoon::feedPet);
  EXPECT_FALSE(t.component<pc::BoxCollider2D>("Canvas/FG/DishHolder").enabled());
  // At least one and not five: a spoonful taken while the chewing still sounds does not start it
  // again.
  EXPECT_GE(plays("PetChew"), 1);
  t.seconds(1.0);
  EXPECT_EQ(at(spoon), at("Canvas/PointOutOfScene")) << "the spoon leaves";
  EXPECT_EQ(at(tissue), at("Canvas/ItemPoint")) << "the tissue comes";
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

TEST_F(FeedingSceneTest, TheSpoonTakesOneSpoonfulAtATimeAndOnlyWhileFeeding) {
  open();
  pourMilk();
  pourCereal();
  pc::SceneObject* food = spoon->find("Spoon/FoodSpoon");
  auto* petState = pet()->getComponent<pc::Animator>();
  // While stirring the dish gives nothing.
  spoonTo(at("Canvas/FG/DishHolder"), 0, false);
  EXPECT_FALSE(Spoon::hasFood);
  t.release();
  stir();
  ASSERT_EQ(phase(), 3);
  pc::SceneObject* porridge = t.find("Canvas/FG/DishHolder/Dish/DishFood5");

  // An empty spoon at the mouth does nothing.
  spoonTo(at(mouthPath()), 0);
  EXPECT_EQ(manager().feededTimes, 0);
  EXPECT_NE(petState->currentStateName(), "BabyEatAnimation");
  // Lets the spoon glide back to rest before it is pressed again, since the next drag starts from
  // wherever the spoon is.
  t.seconds(0.6);

  // Loaded, it takes nothing more from the dish.
  spoonTo(at("Canvas/FG/DishHolder"), 0, false);
  EXPECT_TRUE(Spoon::hasFood);
  EXPECT_TRUE(pc::test::requireComponent<pc::Image>(food).enabled()) << "food shows on the spoon";
  // Leaves the dish and comes back, so the spoon touches it a second time while loaded. With five
  // spoonfuls the porridge must stay at 0.8 of its height; a second helping would bring it to 0.6.
  t.move(at("Canvas/FG/DishHolder") + Vec2{0, 400});
  t.move(at("Canvas/FG/DishHolder"));
  EXPECT_FLOAT_EQ(porridge->localScale().y, 1.0f - 1.0f / static_cast<float>(manager().feedCount))
      << "one spoonful, however often it dips";
  t.move(at(mouthPath()));
  // The contact with the mouth is found by a physics step, so a frame has to pass before the
  // result can be read.
  t.frames(1);
  EXPECT_FALSE(pc::test::requireComponent<pc::Image>(food).enabled());
  EXPECT_EQ(manager().feededTimes, 1);
  EXPECT_EQ(plays("PetChew"), 1) << "the pet chews";

  // A quick second spoonful while the chewing sound still plays counts without restarting it.
  t.move(at("Canvas/FG/DishHolder"));
  t.frames(1);  // a physics step sees the spoon there
  t.move(at(mouthPath()));
  t.frames(1);
  EXPECT_EQ(manager().feededTimes, 2);
  EXPECT_EQ(plays("PetChew"), 1);
  t.release();
}

TEST_F(FeedingSceneTest, ASpoonLeftLoadedByAnEarlierFeedingStartsEmpty) {
  // Home pressed during an earlier feeding phase, with food on the spoon.
  Spoon::hasFood = true;
  // The flags are static and would survive the scene load. They are set before open so that the
  // scene's own start has to clear them.
  Spoon::feedPet = true;
  open();
  EXPECT_FALSE(Spoon::hasFood);
  EXPECT_FALSE(Spoon::feedPet);
  pourMilk();
  pourCereal();
  ASSERT_EQ(phase(), 2);
  // Mouth first, then dish: the first would feed the pet with food left from before, the second
  // would fill the spoon if the old feeding flag still held.
  spoonTo(at(mouthPath()), 0);
  spoonTo(at("Canvas/FG/DishHolder"), 0);
  EXPECT_EQ(manager().feededTimes, 0) << "no spoonful while stirring";
  EXPECT_FALSE(Spoon::hasFood);
  stir();
  ASSERT_EQ(phase(), 3);
  // With a count of 1 the single spoonful below would rightly end the phase, and the last check
  // would mean nothing.
  ASSERT_GT(manager().feedCount, 1);
  feedOnce();
  EXPECT_EQ(manager().feededTimes, 1);
  EXPECT_EQ(phase(), 3) << "one spoonful does not end the feeding";
}

TEST_F(FeedingSceneTest, TheLastSpoonfulSendsTheSpoonAwayFromUnderTheFinger) {
  open();
  pourMilk();
  pourCereal();
  stir();
  // Four of the five; the last one is made by hand so that the finger is still down when the phase
  // changes.
  for (int i = 0; i < 4; ++i) feedOnce();
  spoonTo(at("Canvas/FG/DishHolder"), 0, false);
  t.move(at(mouthPath()));
  t.frames(2);
  ASSERT_EQ(phase(), 4);
  t.seconds(1.0);
  EXPECT_EQ(at(spoon), at("Canvas/PointOutOfScene")) << "the finger is still down";
  // Moving and then letting go are the two ways the old drag could bring the spoon back: a move
  // would pull it to the finger, and a release normally makes it glide to where it was picked up.
  t.move(at(mouthPath()) + Vec2{50, 50});
  t.release();
  t.seconds(0.5);
  EXPECT_EQ(at(spoon), at("Canvas/PointOutOfScene")) << "and it stays away";
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

TEST_F(FeedingSceneTest, WithNoSpoonfulsNeededTheFirstOneEndsFeeding) {
  open();
  pourMilk();
  pourCereal();
  stir();
  // Set after the stirring, just before the first spoonful. The porridge and the smear normally
  // change by 1 / feedCount, which has no value for zero, so the first spoonful has to count as
  // the last and smear the face fully.
  manager().feedCount = 0;
  feedOnce();
  EXPECT_EQ(phase(), 4);
  EXPECT_EQ(smear().color.a, 1.0f);
}

TEST_F(FeedingSceneTest, TheTissueWipesTheFaceCleanAndTheGameEnds) {
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    open(p);
    // The list of sound events keeps growing over the four rounds, so each round compares with the
    // counts it started from.
    const int wipes = plays("NoseClean");
    const int successes = plays("SuccessBigSound");
    pourMilk();
    pourCereal();
    stir();
    // Five is the scene's own feedCount; with fewer the wiping phase would not begin.
    for (int i = 0; i < 5; ++i) feedOnce();
    ASSERT_EQ(phase(), 4);
    t.seconds(0.5);
    EXPECT_TRUE(t.object("Canvas/Menus/ButtonHome").activeSelf());
    dragHold(tissue, at("Canvas/CharacterHolder/TissuePoint"), 0.6, 0.2);
    t.seconds(0.6);
    EXPECT_EQ(pc::test::requireComponent<pc::Animator>(tissue).currentStateName(), "TissueClean");
    EXPECT_EQ(plays("NoseClean"), wipes + 1);
    EXPECT_FALSE(pc::test::requireObject(pet(), "Head/CleanWithTissue").activeSelf()) << "the face is clean";
    EXPECT_TRUE(t.object("Canvas/Menus/ButtonNextHolder").activeSelf());
    EXPECT_FALSE(t.object("Canvas/Menus/ButtonHome").activeSelf());
    EXPECT_EQ(plays("SuccessBigSound"), successes + 1);
    t.seconds(1.5);
    EXPECT_EQ(at(tissue), at("Canvas/PointOutOfScene"));
    EXPECT_NEAR(t.component<pc::Image>("Canvas/Menus/ProgressBarHolder/ProgressBar").fillAmount, 1.0f, 1e-4);
    EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
    // Clears the static state kept for the whole process, so the next pet's round starts like a
    // new run of the game and not with this round's leftovers.
    pc::ProcessStatics::resetAll();
  }
}

TEST_F(FeedingSceneTest, WithoutASoundManagerTheTissueStillReports) {
  // Without sound the first scene is not loaded, so no sound manager exists. Reaching the finale
  // shows that the tissue's report does not hang on its sound being played.
  open(1, false);
  pourMilk();
  pourCereal();
  stir();
  for (int i = 0; i < 5; ++i) feedOnce();
  // The tissue needs this time to arrive, since the drag presses wherever it is at that moment.
  t.seconds(1.0);
  dragHold(tissue, at("Canvas/CharacterHolder/TissuePoint"), 0.6, 0.2);
  t.seconds(0.8);
  EXPECT_TRUE(t.object("Canvas/Menus/ButtonNextHolder").activeSelf());
  EXPECT_TRUE(t.soundEvents().empty());
}

}  // namespace
}  // namespace game
