// The swatter over a small play area with still mosquitoes (their flight switched off).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "minigames/first_aid/MosquitoKillerNet.h"
#include "minigames/first_aid/MosquitoMove.h"
#include "minigames/framework/HintGuide.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "support/TestWorld.h"

namespace game::test {
namespace {

// Mosquitoes A at world (900, 500), B at (960, 520), C at (1300, 500); the limit at y 800; a
// button under the play area at (300, 300).
constexpr const char* kScene =
    R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
  {"name": "Below", "position": [-660, -240], "rect": {"size": [200, 200]}, "components": [{"type": "Image"},
    {"type": "Button", "fields": {"onClick": [{"target": "Canvas/TutorialHolder", "component": "Animator", "operation": "Play", "arg": "Tut1MG3"}]}}]},
  {"name": "TutorialHolder", "components": [{"type": "HintGuide"}, {"type": "Animator", "fields": {"controller": "animations/hints/hand_hint.json"}}],
   "children": [{"name": "Hand", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}]}]},
  {"name": "FG", "children": [
    {"name": "TopMovementLimit", "position": [0, 260]},
    {"name": "Mosquitos", "children": [
      {"name": "A", "layer": 10, "position": [-60, -40], "components": [{"type": "MosquitoMove", "enabled": false}, {"type": "CircleCollider2D", "fields": {"radius": 40}}],
       "children": [{"name": "Fly"}, {"name": "Hit", "active": false}]},
      {"name": "B", "layer": 10, "position": [0, -20], "components": [{"type": "MosquitoMove", "enabled": false}, {"type": "CircleCollider2D", "fields": {"radius": 40}}],
       "children": [{"name": "Fly"}, {"name": "Hit", "active": false}]},
      {"name": "C", "layer": 10, "position": [340, -40], "components": [{"type": "MosquitoMove", "enabled": false}, {"type": "CircleCollider2D", "fields": {"radius": 40}}],
       "children": [{"name": "Fly"}, {"name": "Hit", "active": false}]}]},
    {"name": "Muhotepaljka", "rect": {"size": [1920, 1080]}, "components": [{"type": "MosquitoKillerNet", "fields": {
      "TestPoint": "Canvas/FG/Muhotepaljka/Swatter/TestPoint", "testDistance": 60}}],
     "children": [{"name": "Swatter", "position": [500, -200], "components": [
       {"type": "Animator", "fields": {"controller": "animations/minigames/first_aid/swatter.json"}}, {"type": "AnimEvents"}],
       "children": [{"name": "TestPoint"}]}]}]}]}]})";

// Each test starts from a freshly loaded scene with the net in play. The mosquitoes' own flight is
// disabled there, so they stay where the scene or the test puts them, and a hit is read from
// bUnisten.
class MosquitoKillerNetTest : public ::testing::Test {
 protected:
  MosquitoKillerNetTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
    t.addScene("Swat", kScene);
    EXPECT_TRUE(t.loadScene("Swat").ok());
    t.frames(1);
    // This scene has no game manager to put the net in play, so the fixture does it by hand after
    // the first frame. The slide-in follows from this, which is why tests wait 0.3 s before a tap
    // that should count.
    net().bEnabled = true;
  }
  // Statics outlive a single test, so they are cleared on the way out as well as on the way in,
  // and the log echo is turned back on for later tests.
  ~MosquitoKillerNetTest() override {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  MosquitoKillerNet& net() { return *t.object("Canvas/FG/Muhotepaljka").getComponent<MosquitoKillerNet>(); }
  pc::SceneObject& swatter() { return t.object("Canvas/FG/Muhotepaljka/Swatter"); }
  bool hit(const char* name) { return t.component<MosquitoMove>(std::string("Canvas/FG/Mosquitos/") + name).bUnisten; }
  pc::test::TestWorld t;
};

TEST_F(MosquitoKillerNetTest, WhenFirstInPlayTheSwatterSlidesIn) {
  t.seconds(0.3);
  EXPECT_EQ(swatter().position(), MosquitoKillerNet::kRestAt);
}

// The checks straddle the end of the smack: 0.22 s after the tap the slide is over but the 0.3 s
// smack is not, and 0.1 s later it is. A and B lie about 32 px from (930, 510), within the 100 px
// of net plus collider; C is 370 px away.
TEST_F(MosquitoKillerNetTest, ATapSlidesItThereAndTheEndOfTheSmackHitsEveryMosquitoUnderIt) {
  t.seconds(0.3);
  HintGuide* hint = t.object("Canvas/TutorialHolder").getComponent<HintGuide>();
  // The hand must be on screen before the tap, or its absence afterwards would prove nothing.
  hint->Guide("pointerTap", 0);
  t.frames(1);
  ASSERT_TRUE(hint->handVisible());
  t.tap(930, 510);
  EXPECT_EQ(std::string(pc::test::requireComponent<pc::Animator>(swatter()).currentStateName()), "Smack") << "at once";
  EXPECT_FALSE(hint->handVisible()) << "the tap hint steps aside";
  t.seconds(0.22);
  EXPECT_NEAR(swatter().position().x, 930, 0.01);
  EXPECT_NEAR(swatter().position().y, 510, 0.01);
  EXPECT_FALSE(hit("A")) << "nothing is hit before the smack ends";
  t.seconds(0.1);
  EXPECT_TRUE(hit("A"));
  EXPECT_TRUE(hit("B")) << "both under the head count";
  EXPECT_FALSE(hit("C"));
  EXPECT_FALSE(net().bAnimation);
}

// A mosquito flying in a straight line while the swatter comes down at (930, 510): at `from`
// when the finger lifts, at `to` when the smack ends. The net reaches 60 px around the landing
// point, and the mosquito's collider 40 px more.
struct Flight {
  const char* what;
  pc::Vec2 from, to;
  bool caught;
};

// GoogleTest finds this by argument lookup and prints the flight's description in place of the
// struct's raw bytes.
void PrintTo(const Flight& f, std::ostream* os) { *os << f.what; }

class MosquitoFlightTest : public MosquitoKillerNetTest, public ::testing::WithParamInterface<Flight> {};

TEST_P(MosquitoFlightTest, TheNetCatchesWhatIsNearTheTapOrFliesThroughItDuringTheSmack) {
  const Flight& f = GetParam();
  t.seconds(0.3);
  pc::SceneObject& a = *t.find("Canvas/FG/Mosquitos/A");
  MosquitoMove& mosquito = *a.getComponent<MosquitoMove>();
  a.setPosition({f.from.x, f.from.y, 0});
  t.tap(930, 510);
  // At `to` two frames before the smack (0.3 s, the swatter's own animation) ends.
  const float frames = 0.3f / t.frameTime() - 2;
  // The smack's end is detected through bAnimation. The cap of 60 frames keeps a smack that never
  // ends from hanging the test; the ASSERT after the loop then reports it.
  for (int frame = 1; net().bAnimation && frame < 60; ++frame) {
    EXPECT_FALSE(mosquito.bUnisten) << f.what << ": hit before the smack ended";
    // Moves along the line in equal steps. With 1/60 s frames, `frames` is 16, so frame 8 is
    // halfway; min() then holds the mosquito at `to` until the smack ends.
    const pc::Vec2 p = f.from + (f.to - f.from) * std::min(1.0f, static_cast<float>(frame) / frames);
    a.setPosition({p.x, p.y, 0});
    t.frames(1);
  }
  ASSERT_FALSE(net().bAnimation) << "the smack ended";
  EXPECT_EQ(mosquito.bUnisten, f.caught) << f.what;
  EXPECT_EQ(mosquito.bHeld, f.caught) << f.what << ": a caught mosquito is held still in the net";
}

// Reach is 60 + 40 = 100 px from (930, 510). The second flight starts about 42 px off, so it is
// caught although it ends far outside. The third starts and ends 120 px away but crosses the
// centre. The fourth never comes nearer than 120 px, and the fifth starts 110 px away and only
// gets farther.
INSTANTIATE_TEST_SUITE_P(Flights, MosquitoFlightTest,
                         ::testing::Values(Flight{"at the tap, flying 200 px off", {930, 510}, {1130, 510}, true},
                                           Flight{"beside the tap, flying 190 px off", {960, 540}, {1096, 676}, true},
                                           Flight{"out of reach, flying across the tap", {810, 510}, {1050, 510}, true},
                                           Flight{"out of reach, passing 120 px above", {830, 630}, {1030, 630}, false},
                                           Flight{"out of reach, flying away", {1040, 510}, {1240, 510}, false}));

// The catch is held from the tap on, before it counts as hit, so hiding the net must undo the
// hold. The 0.4 s wait outlasts the 0.3 s smack, so a hit that still arrived late would show.
TEST_F(MosquitoKillerNetTest, ASwatterTakenOutOfPlayMidSmackLetsItsCatchGo) {
  t.seconds(0.3);
  t.tap(930, 510);
  MosquitoMove& a = *t.find("Canvas/FG/Mosquitos/A")->getComponent<MosquitoMove>();
  ASSERT_TRUE(a.bHeld);
  net().Hide();
  EXPECT_FALSE(a.bHeld) << "flies on";
  t.seconds(0.4);
  EXPECT_FALSE(a.bUnisten);
}

// The second tap comes while the first smack at C is still running. Had it been taken or queued, A
// would be hit; it stays unhit until the same tap is repeated after the smack.
TEST_F(MosquitoKillerNetTest, TapsDuringTheMoveOrTheSmackAreIgnored) {
  t.seconds(0.3);
  t.tap(1300, 500);
  t.seconds(0.1);
  t.tap(930, 510);
  t.seconds(0.3);
  EXPECT_TRUE(hit("C"));
  EXPECT_FALSE(hit("A"));
  t.tap(930, 510);  // the smack has ended: taps count again
  t.seconds(0.35);
  EXPECT_TRUE(hit("A"));
}

// Only the height is limited: the tap at (700, 1000) keeps its x, and y drops to the
// TopMovementLimit's 800.
TEST_F(MosquitoKillerNetTest, ATapAboveTheLimitStopsAtItsHeight) {
  t.seconds(0.3);
  t.tap(700, 1000);
  t.seconds(0.3);
  EXPECT_NEAR(swatter().position().x, 700, 0.01);
  EXPECT_NEAR(swatter().position().y, 800, 0.01);
}

// Covers two separate states: out of play, where the tap at (300, 300) must reach the button
// beneath the net's full-screen area, and hidden, where putting the net back in play is not enough
// for a tap to hit.
TEST_F(MosquitoKillerNetTest, OutOfPlayItsAreaLetsTapsThroughAndIgnoresThem) {
  net().bEnabled = false;
  t.tap(300, 300);
  EXPECT_EQ(std::string(t.component<pc::Animator>("Canvas/TutorialHolder").currentStateName()), "Tut1MG3")
      << "the button below took the tap";
  EXPECT_FALSE(net().bAnimation);
  net().Hide();
  EXPECT_EQ(std::string(pc::test::requireComponent<pc::Animator>(swatter()).currentStateName()), "completed");
  net().bEnabled = true;
  t.tap(930, 510);
  t.seconds(0.4);
  EXPECT_FALSE(hit("A")) << "hidden: a smack never ends, so taps stay ignored";
}

}  // namespace
}  // namespace game::test
