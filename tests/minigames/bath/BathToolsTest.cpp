// The bath's tools in the real scene: the soap's bubbles, the towel's strokes, sound and
// pictures, played with the pointer over the pet's own spots.
#include <gtest/gtest.h>

#include "interaction/PetMood.h"
#include "minigames/bath/BathFixture.h"
#include "minigames/bath/Soap.h"
#include "minigames/bath/Towel.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

class BathToolsTest : public BathFixture {
 protected:
  std::size_t BubblesOn(const char* area) {
    return pc::test::requireObject(Pet(), std::string("ColliderSoap/") + area).childCount();
  }
  int Plays(const std::string& source) {
    int n = 0;
    for (const auto& e : t.soundEvents())
      if (e.action == "play" && e.source == source) ++n;
    return n;
  }
};

TEST_F(BathToolsTest, TheSoapHeldStillMakesABubbleEveryQuarterSecondStuckToTheAreaUnderIt) {
  Open(1, /*withSound=*/true);
  FillTub();
  Use("FG/SoapHolder/Soap", kAwayFromPet, 1.0);
  EXPECT_EQ(Manager().bubblesDone, 0) << "no pet under the soap: no bubble";
  EXPECT_EQ(Plays("SoapSound"), 0);

  // The pet giggles when the soap first touches it, and what sits on it wiggles along; held
  // still here, the bubbles' places can be compared with the soap's.
  pc::test::requireComponent<PetMood>(Pet()).setEnabled(false);
  Grab("FG/SoapHolder/Soap", kPetHead);
  t.seconds(1.0);  // held still: the test keeps running
  const int made = Manager().bubblesDone;
  EXPECT_GE(made, 4);
  EXPECT_LE(made, 5);
  EXPECT_EQ(BubblesOn("SoapHead"), static_cast<std::size_t>(made));
  EXPECT_EQ(BubblesOn("SoapBody"), 0u);
  EXPECT_EQ(Plays("SoapSound"), made);
  // Each bubble sits where the soap was when it was made.
  ASSERT_NE(t.find("Canvas/Soap"), nullptr) << "a dragged tool sits directly under the canvas";
  const pc::Vec2 soapAt = t.object("Canvas/Soap").position().xy();
  const pc::Vec2 bubbleAt =
      pc::test::requireChild(&pc::test::requireObject(Pet(), "ColliderSoap/SoapHead"), 0).position().xy();
  EXPECT_NEAR(bubbleAt.x, soapAt.x, 0.01f);
  EXPECT_NEAR(bubbleAt.y, soapAt.y, 0.01f);
  t.release();
  t.seconds(1.0);
  EXPECT_EQ(Manager().bubblesDone, made) << "dropping the soap stops the bubbles";
  EXPECT_EQ(pc::test::requireComponent<pc::Animator>(Obj("FG/SoapHolder/Soap")).currentStateName(), "default");
}

TEST_F(BathToolsTest, TheSoapAndTheTowelReactWithinAFewFramesOfTouchingThePet) {
  struct Case {
    const char* tool;
    const char* draggedPath;  // while dragged, directly under the canvas
    pc::Vec2 onPet;
  };
  Open();
  FillTub();
  // The order of the cases matters: the soap is tried in its own phase, and the towel case then
  // plays the game on to the towel phase.
  for (const Case& c : {Case{"FG/SoapHolder/Soap", "Soap", kPetHead}, Case{"FG/Towel", "Towel", kPetBody}}) {
    SCOPED_TRACE(c.tool);
    if (std::string(c.draggedPath) == "Towel") {  // on to the towel phase
      SoapThePet();
      ShowerThePet();
      PullThePlug();
      ASSERT_EQ(Phase(), MiniGame3Phases::TowelPhase);
    }
    // The tool is first parked off the pet and must stay in "default", so the state seen after the
    // single move can only come from touching the pet.
    Grab(c.tool, kAwayFromPet);
    t.frames(30);
    ASSERT_EQ(StateOf(c.draggedPath), "default");
    t.move(BathPlayer::World(c.onPet));
    t.frames(2);  // the physics step that finds the contact, then the animator's step
    EXPECT_EQ(StateOf(c.draggedPath), "UpDownClean");
    t.release();
    t.seconds(0.6);
  }
}

TEST_F(BathToolsTest, TheSoapOverTwoAreasMakesOneBubblePerTestStuckToOneOfThem) {
  Open(3);
  FillTub();
  // The chin: the head's and the body's areas overlap there.
  const pc::Vec2 chin{-220, -103};
  Use("FG/SoapHolder/Soap", chin, 0.6);
  const auto made = static_cast<std::size_t>(Manager().bubblesDone);
  // With a single bubble one area would be empty anyway, so at least two are needed for the last
  // check to mean something.
  ASSERT_GE(made, 2u);
  // The sum over both areas equals the manager's count, which rules out a test that leaves a
  // bubble on the head and another on the body.
  EXPECT_EQ(BubblesOn("SoapHead") + BubblesOn("SoapBody"), made);
  EXPECT_TRUE(BubblesOn("SoapHead") == 0 || BubblesOn("SoapBody") == 0) << "always the first area found";
}

TEST_F(BathToolsTest, TheTowelCountsStrokesOnlyOverTheFurAndDoesNotRestartItsSound) {
  Open(0, /*withSound=*/true);
  PlayTo(MiniGame3Phases::TowelPhase);
  Use("FG/Towel", kAwayFromPet, 1.0);
  EXPECT_EQ(Manager().timesTowelUsed, 0);

  pc::SceneObject* towel = Obj("FG/Towel");  // it moves under the canvas while dragged
  pc::Image& image = pc::test::requireComponent<pc::Image>(pc::test::requireChild(towel, 0));
  Grab("FG/Towel", kPetBody);
  EXPECT_EQ(image.sprite.get(), pc::test::requireComponent<Towel>(towel).towelImage.get())
      << "the towel opens while in use";
  Hold(0.25, kPetBody);
  EXPECT_EQ(Manager().timesTowelUsed, 1) << "0.3 s after the drag began, over the pet";
  Hold(0.6, kPetBody);
  EXPECT_EQ(Manager().timesTowelUsed, 3);
  EXPECT_EQ(Plays("TowelSound"), 1) << "still playing: not restarted";
  t.release();
  t.seconds(0.3);
  EXPECT_EQ(image.sprite.get(), pc::test::requireComponent<Towel>(towel).oldTowel.get());
  EXPECT_NE(image.sprite.get(), pc::test::requireComponent<Towel>(towel).towelImage.get());
}

TEST_F(BathToolsTest, SettingTheTowelPictureTwiceStillBringsBackItsOwn) {
  Open();
  Towel& towel = pc::test::requireComponent<Towel>(Obj("FG/Towel"));
  pc::Image& image = pc::test::requireComponent<pc::Image>(Obj("FG/Towel/TowelImage"));
  const pc::Sprite* own = image.sprite.get();
  ASSERT_NE(own, nullptr);
  towel.SetTowelImage();
  towel.SetTowelImage();
  EXPECT_EQ(image.sprite.get(), towel.towelImage.get());
  towel.UnSetTowelImage();
  t.frames(3);
  EXPECT_EQ(image.sprite.get(), towel.towelImage.get()) << "put back 0.2 s later";
  t.seconds(0.25);
  EXPECT_EQ(image.sprite.get(), own);
}

TEST_F(BathToolsTest, PuttingBackAPictureThatWasNeverSwappedKeepsTheTowelsOwn) {
  Open();
  pc::Image& image = pc::test::requireComponent<pc::Image>(Obj("FG/Towel/TowelImage"));
  const pc::Sprite* own = image.sprite.get();
  pc::test::requireComponent<Towel>(Obj("FG/Towel")).UnSetTowelImage();
  t.seconds(0.3);
  EXPECT_EQ(image.sprite.get(), own);
}

TEST_F(BathToolsTest, WithoutASoundManagerEveryToolStillCounts) {
  Open(2);
  // Playing to the brushing phase takes the soap, shower, plug, towel and dryer through their work
  // with no sound manager; the brush follows below.
  PlayTo(MiniGame3Phases::BrushingPhase);
  BrushThePet();
  EXPECT_TRUE(Manager().miniGameFinished);
  EXPECT_TRUE(t.soundEvents().empty());
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

}  // namespace
}  // namespace game::test
