// The bath's five phases driven through the real scene with the pointer: the shower button's one
// handler and its enabled moments, the plug that only works once the shower is stopped, the
// towel's thinning drops, and the dryer and brush reports that advance the game once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/ItemDrag.h"
#include "minigames/bath/BathFixture.h"
#include "minigames/bath/BathTubPlug.h"
#include "minigames/bath/MiniGame3Manager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

// Plays the bath scene with the pointer and checks after each step what the manager has left
// behind: the phase, the shower button's handler, animator states, emitters and log lines. The
// tests run the fixture's steps in the game's order (fill, soap, shower, plug, towel, dryer,
// brush), because a step counts for little until the one before it has moved the phase on; PlayTo
// is the short way to a given phase. Log lines are counted wherever a phase or hint could wrongly
// come twice. The towel's drops are checked from a table of cases on the same fixture.
class MiniGame3ManagerTest : public BathFixture {
 protected:
  pc::Button& ShowerButton() { return pc::test::requireComponent<pc::Button>(Obj("FG/Shower")); }
  // Returns the handler's name only when exactly one is bound. Otherwise it returns a text such as
  // "(2 handlers)", so a handler left over from an earlier phase fails the comparison and shows
  // the count.
  std::string ShowerHandler() {
    const auto& entries = ShowerButton().onClick.entries();
    return entries.size() == 1 ? entries.front().operation : "(" + std::to_string(entries.size()) + " handlers)";
  }
  bool Draggable(const std::string& path) { return pc::test::requireComponent<ItemDrag>(Obj(path)).isDraggable; }
  // The range comes back as a vector: x is the lower end and y the upper, so {6, 8} means 6 to 8.
  pc::Vec2 Emission(const char* emitter) {
    return pc::test::requireComponent<pc::ParticleSystem>(Obj(std::string("CharacterHolder/") + emitter))
        .emissionRange();
  }
};

TEST_F(MiniGame3ManagerTest, TheShowerButtonHasOneHandlerAndWorksOnlyInItsMoments) {
  Open();
  EXPECT_EQ(ShowerHandler(), "ShowerButtonClickedFillTub");
  EXPECT_TRUE(ShowerButton().interactable);
  EXPECT_FALSE(Obj("FG/Shower/BathWater")->activeSelf());
  EXPECT_FALSE(Draggable("FG/SoapHolder/Soap"));

  FillTub();
  EXPECT_EQ(StateOf("FG/Shower"), "FillWater");
  EXPECT_TRUE(Obj("FG/Shower/BathWater")->activeSelf());
  EXPECT_TRUE(Draggable("FG/SoapHolder/Soap"));
  EXPECT_FALSE(ShowerButton().interactable);
  // The tap itself must be delivered, or the check proves nothing. A handler that ran again would
  // ask for the hint a second time, so the count staying at 1 shows the disabled button ignored
  // it.
  ASSERT_TRUE(t.tapObject("Canvas/FG/Shower"));  // disabled: nothing happens
  EXPECT_EQ(LogCount("hint Tut2MG3"), 1);

  SoapThePet();
  ASSERT_EQ(Phase(), MiniGame3Phases::ShowerPhase);
  EXPECT_EQ(ShowerHandler(), "ShowerButtonClickedStartShowering");
  EXPECT_TRUE(ShowerButton().interactable);
  EXPECT_FALSE(Draggable("FG/SoapHolder/Soap"));
  // A dragged tool hangs directly under the canvas, so having its holder as parent again means the
  // drag is over, not just that the soap lies in the right place.
  EXPECT_EQ(Obj("FG/SoapHolder/Soap")->parent(), Obj("FG/SoapHolder")) << "the soap's drag was ended at home";

  ASSERT_TRUE(t.tapObject("Canvas/FG/Shower"));
  EXPECT_EQ(StateOf("FG/Shower"), "WashBabyStart");
  EXPECT_FALSE(ShowerButton().interactable);
  t.seconds(2.2);  // the washing animation's event
  EXPECT_EQ(ShowerHandler(), "ShowerButtonClickedStopShowering");
  EXPECT_TRUE(ShowerButton().interactable);
  EXPECT_TRUE(Pet()->findChild("WetFur")->activeSelf());
  for (const auto& area : Pet()->findChild("ColliderSoap")->children())
    EXPECT_EQ(pc::test::requireComponent<pc::Animator>(area.get()).currentStateName(), "Washed") << area->name();

  ASSERT_TRUE(t.tapObject("Canvas/FG/Shower"));
  EXPECT_EQ(StateOf("FG/Shower"), "WashBabyEnd");
  EXPECT_FALSE(ShowerButton().interactable);
  EXPECT_TRUE(pc::test::requireComponent<BathTubPlug>(Obj("FG/BathTubPlug")).enabled);
  // Both switches must replace the old handler. If they added to it, one tap would start and stop
  // the shower together.
  EXPECT_EQ(ShowerButton().onClick.entries().size(), 1u);
}

TEST_F(MiniGame3ManagerTest, ThePlugDoesNothingUntilTheShowerIsStoppedThenEmptiesTheTubOnce) {
  Open();
  FillTub();
  SoapThePet();
  ASSERT_EQ(Phase(), MiniGame3Phases::ShowerPhase);
  // This pull comes in the shower phase but before the shower has run, so the phase alone is not
  // enough to make the plug work.
  PullThePlug();
  EXPECT_EQ(Phase(), MiniGame3Phases::ShowerPhase);
  EXPECT_EQ(StateOf("FG/Shower/BathWater"), "Full");

  ShowerThePet();
  ASSERT_TRUE(t.pressObject("Canvas/FG/BathTubPlug"));
  const pc::Vec2 plug = pc::test::TestWorld::centreOf(*Obj("FG/BathTubPlug"));
  // One drag in eight steps, 25 to 200 units above the plug's centre. The movement goes on after
  // the plug has come out, which gives a second emptying the chance to happen; the log count below
  // would show it.
  for (int i = 1; i <= 8; ++i) t.move(plug + pc::Vec2{0, 25.0f * static_cast<float>(i)});
  EXPECT_EQ(Phase(), MiniGame3Phases::TowelPhase);
  EXPECT_EQ(StateOf("FG/Shower/BathWater"), "Empty");
  EXPECT_EQ(StateOf("FG/BathTubPlug/Plug"), "PlugOut");
  EXPECT_FALSE(pc::test::requireComponent<BathTubPlug>(Obj("FG/BathTubPlug")).enabled)
      << "the towel phase turns it off at once";
  t.release();
  EXPECT_EQ(LogCount("loads phase 2"), 1) << "later movements of the same drag do nothing";
  t.seconds(2.5);
  EXPECT_FALSE(Obj("FG/Shower/BathWater")->activeSelf()) << "the empty tub's water is gone";
}

TEST_F(MiniGame3ManagerTest, TheFirstHintShowsTheHandTappingTheShower) {
  Open();
  t.seconds(1.5);  // the phase has loaded and nobody has tapped yet
  EXPECT_EQ(StateOf("TutorialHolder"), "Tut1MG3");
  EXPECT_FLOAT_EQ(pc::test::requireComponent<pc::Image>(Obj("TutorialHolder/Hand")).color.a, 1.0f)
      << "the hand is seen";
  // The hand's own position is taken as the fingertip, while the shower is measured at its centre.
  const pc::Vec2 fingertip = Obj("TutorialHolder/Hand")->position().xy();
  const pc::Vec2 shower = pc::test::TestWorld::centreOf(*Obj(MiniGame3Manager::kShowerPath));
  EXPECT_LT(pc::Vec2::distance(fingertip, shower), 150.0f) << "and it points at the shower";
}

TEST_F(MiniGame3ManagerTest, EachTaskAsksForItsHintAndWorkingHidesTheHand) {
  Open();
  pc::Image& hand = pc::test::requireComponent<pc::Image>(Obj("TutorialHolder/Hand"));
  FillTub();
  t.seconds(1.5);  // 3.8 s after the tap the hand shows the soap's rub
  EXPECT_EQ(StateOf("TutorialHolder"), "Tut2MG3");
  EXPECT_FLOAT_EQ(hand.color.a, 1.0f);
  Grab("FG/SoapHolder/Soap", kPetHead);
  Hold(0.3, kPetHead);
  EXPECT_FLOAT_EQ(hand.color.a, 0.0f) << "a bubble hides the hand";
  // With the 0.3 s above this makes 3.5 s of soap, about 14 bubbles at one every quarter second.
  // That has to be enough to end the soaping, because ShowerThePet needs the shower phase.
  Hold(3.2, kPetHead);
  t.release();
  t.seconds(0.6);
  ShowerThePet();
  PullThePlug();
  TowelThePet();
  t.seconds(1.0);
  DryThePet();
  t.seconds(1.0);
  BrushThePet();
  ASSERT_TRUE(Manager().miniGameFinished);

  std::vector<std::string> hints;
  // rfind with position 0 matches only at the start of the line, and 24 is the length of that
  // prefix, so what is kept is the bare hint name. Change the two together.
  for (const auto& line : t.logLines())
    if (line.text.rfind("MiniGame3Tutorial: hint ", 0) == 0) hints.push_back(line.text.substr(24));
  // Each switch once, in the game's order; the dryer's may repeat while it still blows after
  // the threshold.
  hints.erase(std::unique(hints.begin(), hints.end()), hints.end());
  // Only neighbouring repeats were dropped, so a hint that came back after a different one would
  // still fail here. "Tut3,5MG3" is one name with a comma in it.
  EXPECT_EQ(hints, (std::vector<std::string>{"Tut2MG3", "Tut3MG3", "Tut3,5MG3", "Tut4MG3", "Tut5MG3", "Tut6MG3"}));
  // Counted in the raw log, since the two requests stand next to each other among the hints and
  // were merged into one above.
  EXPECT_EQ(LogCount("hint Tut3MG3"), 2) << "after the soaping and when the shower starts";
}

// One row of the towel table. The drops thin by 1 at both ends after every k-th stroke, where k is
// timesToUseTowel / 5 in whole numbers. With 20 needed, k is 4, so 9 strokes thin twice and 6 to 8
// becomes 4 to 6.
struct TowelCase {
  int timesToUseTowel;
  int strokes;
  float expectedMin;  // the head emitter's range after the strokes (it starts at 6 to 8)
  float expectedMax;
  bool phaseEnded;
};

class TowelDropsTest : public MiniGame3ManagerTest, public ::testing::WithParamInterface<TowelCase> {};

TEST_P(TowelDropsTest, EachStrokeCountsAndTheDropsThinOutEveryFifthOfTheWay) {
  const TowelCase& c = GetParam();
  Open();
  // Set before any stroke is made, because both the end of the phase and the thinning step k
  // depend on it.
  Manager().timesToUseTowel = c.timesToUseTowel;
  PlayTo(MiniGame3Phases::TowelPhase);
  EXPECT_TRUE(Obj("CharacterHolder/Particle SystemBody")->activeSelf());
  EXPECT_TRUE(Draggable("FG/Towel"));
  EXPECT_EQ(Emission("Particle SystemHead"), (pc::Vec2{6, 8}));

  // The test runs at once (while the towel is still on its way) and then every 0.3 s.
  Grab("FG/Towel", kPetBody);
  // The test at the start finds no pet yet, so stroke n falls 0.3 n s after the drag began. For 3
  // strokes the hold is 0.85 s; with the time the grab takes it passes 0.9 s but stays short of
  // 1.2 s, where a fourth would count.
  Hold(0.3 * c.strokes - 0.05, kPetBody);
  t.release();
  t.frames(2);
  EXPECT_EQ(Manager().timesTowelUsed, c.strokes);
  EXPECT_EQ(Emission("Particle SystemHead"), (pc::Vec2{c.expectedMin, c.expectedMax}));
  // The legs' emitter stays one below the head's: when the head is at 5 to 7, the legs are at 4 to
  // 6.
  EXPECT_EQ(Emission("Particle SystemLegs"), (pc::Vec2{c.expectedMin - 1, c.expectedMax - 1}));
  const auto* drops = Obj("CharacterHolder/Particle SystemHead")->getComponent<pc::ParticleSystem>();
  // The drops must stop with the phase whatever range is left: 1 to 3 in the second case and still
  // 6 to 8 in the last.
  EXPECT_EQ(drops->isPlaying(), !c.phaseEnded);
  EXPECT_EQ(Phase(), c.phaseEnded ? MiniGame3Phases::DryerPhase : MiniGame3Phases::TowelPhase);
  if (c.phaseEnded) {
    EXPECT_FALSE(Draggable("FG/Towel"));
    EXPECT_TRUE(Obj("FG/HairDryer")->activeSelf());
  }
}

// In the last row 3 / 5 gives k = 0. A remainder by zero is undefined, so the thinning has to be
// skipped there while the strokes still count and end the phase.
INSTANTIATE_TEST_SUITE_P(Strokes, TowelDropsTest,
                         ::testing::Values(TowelCase{10, 3, 5, 7, false},  // k = 2: thinned once, after stroke 2
                                           TowelCase{10, 10, 1, 3, true},  // thinned after 2, 4, 6, 8, 10
                                           TowelCase{20, 9, 4, 6, false},  // k = 4: after 4 and 8
                                           TowelCase{3, 3, 6, 8, true}));  // k = 0: never thinned, stopped at once

TEST_F(MiniGame3ManagerTest, DryerTimeCountsOnlyOnTheFurAndEndsThePhaseOnce) {
  Open();
  PlayTo(MiniGame3Phases::DryerPhase);
  Use("FG/HairDryer", kAwayFromPet, 1.0);
  EXPECT_FLOAT_EQ(Manager().timeFurDried, 0);

  // The nozzle's offset is subtracted so that the nozzle, not the point the dryer is held by,
  // comes over the head.
  Grab("FG/HairDryer", kPetHead - kDryerNozzle);  // while dragged it sits directly under the canvas
  Hold(0.2, kPetHead - kDryerNozzle);
  EXPECT_EQ(pc::test::requireComponent<pc::Animator>(Pet()).currentStateName(), "HairBangAnimation");
  EXPECT_TRUE(pc::test::requireComponent<pc::ParticleSystem>(Obj("HairDryer/ParticleHolder")).isPlaying());
  EXPECT_TRUE(
      pc::test::requireComponent<pc::ParticleSystem>(pc::test::requireObject(Pet(), "HairHead/FurFluff")).isPlaying());
  Hold(1.0, kPetHead - kDryerNozzle);
  // 0.2 s and 1.0 s of holding; the tolerance takes up the frames around the grab.
  EXPECT_NEAR(Manager().timeFurDried, 1.2f, 0.1f);
  Hold(2.5, kPetHead - kDryerNozzle);  // past the 3 s needed, still blowing until the drag is ended
  t.release();
  t.frames(2);
  EXPECT_EQ(Phase(), MiniGame3Phases::BrushingPhase);
  // About 3.7 s were blown for the 3 s needed, so reports kept coming after the threshold, yet the
  // phase loaded once.
  EXPECT_EQ(LogCount("loads phase 4"), 1);
  EXPECT_GE(LogCount("hint Tut6MG3"), 1);
  EXPECT_FALSE(Pet()->findChild("WetFur")->activeSelf()) << "dry fur";
  t.seconds(1.0);
  EXPECT_EQ(StateOf("FG/HairDryer"), "Removed");
  EXPECT_EQ(StateOf("FG/Brush"), "Shown");
}

TEST_F(MiniGame3ManagerTest, BrushingPastTheThresholdRunsTheFinaleOnce) {
  Open(2, /*withSound=*/true);
  PlayTo(MiniGame3Phases::BrushingPhase);
  Grab("FG/Brush", kPetHead);
  Hold(0.5, kPetHead);
  EXPECT_TRUE(
      pc::test::requireComponent<pc::ParticleSystem>(pc::test::requireObject(Pet(), "ParticleFur")).isPlaying());
  EXPECT_EQ(pc::test::requireComponent<pc::Animator>(Obj("Brush/BrushImage")).currentStateName(), "BrushIdleAnimation");
  EXPECT_TRUE(SoundManager::Instance()->IsPlaying("Brush"));

  // Off the fur the loose fur stops flying, but the brushing sound plays to its end.
  Hold(0.2, kAwayFromPet);
  EXPECT_FALSE(
      pc::test::requireComponent<pc::ParticleSystem>(pc::test::requireObject(Pet(), "ParticleFur")).isPlaying());
  EXPECT_TRUE(SoundManager::Instance()->IsPlaying("Brush"));

  // Brings the time on the fur to about 4.5 s, past the threshold, with the brush still working
  // when the finale has begun.
  Hold(4.0, kPetHead);
  EXPECT_TRUE(Manager().miniGameFinished);
  EXPECT_TRUE(Obj("Menus/ButtonNextHolder")->activeSelf());
  Manager().BrushingFinished();  // bound in scenes; after the finale it does nothing
  t.release();
  t.seconds(1.0);
  // Both the brushing that went on and the direct call above could have started a second finale,
  // and its sound would be counted here.
  int successes = 0;
  for (const auto& e : t.soundEvents())
    if (e.action == "play" && e.source == "SuccessBigSound") ++successes;
  EXPECT_EQ(successes, 1);
  EXPECT_NEAR(pc::test::requireComponent<pc::Image>(Obj("Menus/ProgressBarHolder/ProgressBar")).fillAmount, 1.0f,
              1e-4f);
  EXPECT_EQ(StateOf("FG/Brush"), "Removed");
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

}  // namespace
}  // namespace game::test
