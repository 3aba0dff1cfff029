// The first-aid manager in the real scene, played phase by phase with the child's gestures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FirstAidFixture.h"
#include "app/GateAnswer.h"
#include "interaction/ItemDrag.h"
#include "interaction/ItemDragScript.h"
#include "interaction/PopupItem.h"
#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

using Phase = MiniGame1Phases;

std::string stateOf(pc::SceneObject& o) {
  return std::string(pc::test::requireComponent<pc::Animator>(o).currentStateName());
}
float alphaOf(pc::SceneObject* o) { return pc::test::requireComponent<pc::Image>(o).color.a; }

class MiniGame1ManagerTest : public FirstAidFixture {
 protected:
  // The text has to equal the manager's log line exactly. If that wording changed, the count would
  // be 0 and the expectations of zero loads would pass without checking anything.
  int phaseLoads(int phase) {
    const std::string line = "MiniGame1Manager loads phase " + std::to_string(phase);
    const auto& lines = t().logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; }));
  }
  // The chosen pet, as the holder's first child; null when the holder is empty.
  pc::SceneObject* pet() { return at("CharacterHolder").child(0); }
};

// Index 2 is the monkey. Using a pet other than the default shows that the sores are taken from
// the selected one; the two mosquitoes counted are those already placed in the scene.
TEST_F(MiniGame1ManagerTest, StartUpCountsThePlacedMosquitoesAndTakesTheSoresFromThePet) {
  open(2);
  MiniGame1Manager& m = manager();
  EXPECT_EQ(m.numOfMosquitosSpawned, 2);
  EXPECT_EQ(bar(), 0.0f);
  ASSERT_NE(m.headSpots.get(), nullptr);
  ASSERT_NE(m.bodySpots.get(), nullptr);
  EXPECT_TRUE(m.headSpots->isDescendantOf(*pet())) << "the chosen pet's own sores";
  EXPECT_EQ(pet()->name(), "Monkey");
  EXPECT_TRUE(pet()->findChild("FirstAidCuts")->activeSelf()) << "the pet's first-aid spots show in this game";
  EXPECT_TRUE(m.bodySpots->activeInHierarchy());
  EXPECT_EQ(stateOf(at("TutorialHolder")), "MosquitoMG1") << "the hint taps where a mosquito flies";
  EXPECT_EQ(phaseLoads(0), 1);
  EXPECT_EQ(errors(), 0);
}

TEST_F(MiniGame1ManagerTest, SwattingBringsMoreMosquitoesUntilTheCountThenTheFleasCome) {
  open();
  const int taps = swatMosquitoes();
  MiniGame1Manager& m = manager();
  EXPECT_EQ(phase(), Phase::FleaPhase);
  EXPECT_EQ(m.mosquitosKilled, m.numOfMosquitos);
  EXPECT_EQ(m.numOfMosquitosSpawned, m.numOfMosquitos) << "exactly as many were brought as must be swatted";
  EXPECT_EQ(plays("MosquitoSmack"), taps) << "every smack is heard";
  EXPECT_EQ(stateOf(at("TutorialHolder")), "FleasMG1") << "the fleas' hint follows the swatting";
  EXPECT_EQ(stateOf(*at("FG/Muhotepaljka").child(0)), "completed");
  EXPECT_TRUE(at("FG/Bugs").activeSelf());
  // The powder's showing takes effect half a second after it is requested, so its state can be
  // read only after this wait.
  t().seconds(0.6);
  EXPECT_FALSE(at("FG/Mosquitos").activeSelf());
  EXPECT_EQ(stateOf(at("FG/Bugs/Flea1/FleaHolder/FleaPicture")), "BugIdleAnimation");
  EXPECT_EQ(stateOf(at("FG/Bugs/Flea3/FleaHolder/FleaPicture")), "BugIdle3Animation");
  EXPECT_EQ(stateOf(at("FG/FleaPowder")), "Shown");
  EXPECT_EQ(errors(), 0);
}

// The target is lowered to the two mosquitoes already placed before the first swat, so no kill may
// bring a replacement and the spawned count has to stay at 2.
TEST_F(MiniGame1ManagerTest, AllMosquitoesPlacedInTheSceneMeansNoneAreBrought) {
  open();
  manager().numOfMosquitos = 2;
  swatMosquitoes();
  EXPECT_EQ(phase(), Phase::FleaPhase);
  EXPECT_EQ(manager().numOfMosquitosSpawned, 2);
  EXPECT_EQ(manager().mosquitosKilled, 2);
}

TEST_F(MiniGame1ManagerTest, DustingPastTheThresholdAdvancesOnceAndTakesThePowderAway) {
  open();
  swatMosquitoes();
  t().seconds(1.0);
  dustFlea(2, 3.5);  // far past the 1.5 s needed: every further report restarts the departure
  t().seconds(1.5);
  EXPECT_EQ(phase(), Phase::SoresPhase);
  // Several departures are under way at once after such a long dusting. If each one advanced the
  // phase when it finished, phase 2 would load more than once or the bandage phase would already
  // have loaded.
  EXPECT_EQ(phaseLoads(2), 1) << "only the first departure to finish advances";
  EXPECT_EQ(phaseLoads(4), 0);
  EXPECT_GE(manager().timeDustedFlea, 1.5f);
  pc::SceneObject& powder = at("FG/FleaPowder");
  EXPECT_FALSE(pc::test::requireComponent<ItemDrag>(powder).isDraggable);
  EXPECT_EQ(stateOf(powder), "Removed");
  EXPECT_FALSE(at("FG/Bugs").activeSelf());
  EXPECT_EQ(stateOf(at("FG/Krema")), "KremaPulse");
  EXPECT_GT(plays("PowderSound"), 0);
  EXPECT_EQ(errors(), 0);
}

// The threshold is cut to 0.5 s so that the phase ends while the finger is still down, which
// dustFlea() cannot show because it releases by itself.
TEST_F(MiniGame1ManagerTest, AForcedDropTakesAPowderStillInTheHand) {
  open();
  swatMosquitoes();
  t().seconds(1.0);
  manager().timeToFleaDust = 0.5f;
  // The reference stays good when the powder is moved under "Canvas" and back: it is the same
  // object with a different parent.
  pc::SceneObject& powder = at("FG/FleaPowder");
  t().press(pc::test::TestWorld::centreOf(powder));
  const pc::Vec2 flea = pc::test::TestWorld::centreOf(at("FG/Bugs/Flea1"));
  // Each step starts from where the powder is now, so it covers a share of the remaining way:
  // after the first step 90% is left, after the second 72%, and the tenth goes all the way to the
  // flea.
  for (int i = 1; i <= 10; ++i)
    t().move(pc::test::TestWorld::centreOf(powder) +
             (flea - pc::test::TestWorld::centreOf(powder)) * 0.1f * static_cast<float>(i));
  EXPECT_EQ(powder.parent()->name(), "Canvas") << "held";
  t().seconds(2.0);  // the fleas leave while the finger still holds the powder
  EXPECT_EQ(phase(), Phase::SoresPhase);
  EXPECT_EQ(powder.parent()->name(), "FG") << "dropped back by the manager";
  // Taken after the forced drop and with no release in between, so the move that follows still
  // belongs to the old drag.
  const pc::Vec3 before = powder.position();
  t().move(100, 100);
  EXPECT_EQ(powder.position(), before) << "the rest of that drag is ignored";
  t().release();
}

TEST_F(MiniGame1ManagerTest, TheCreamFadesInOnceAndRubbingWorksItIn) {
  open();
  swatMosquitoes();
  t().seconds(1.0);
  dustFlea(1, 2.0);
  t().seconds(1.5);
  ASSERT_EQ(phase(), Phase::SoresPhase);
  t().seconds(1.0);
  // Kept so that the gain from spreading the cream is measured alone, apart from what the earlier
  // phases put on the bar.
  const float barBefore = bar();
  t().tapObject("Canvas/FG/Krema");
  t().seconds(0.2);
  EXPECT_FALSE(pc::test::requireComponent<pc::Button>(at("FG/Krema")).interactable);
  t().tapObject("Canvas/FG/Krema");  // a second tap finds the button off
  t().seconds(0.6);
  EXPECT_EQ(plays("MosquitoCream"), 1);
  // The sore's own image is the wound and its first child is the cream over it, so the two alphas
  // are followed separately.
  pc::SceneObject* sore = manager().bodySpots->child(0);
  EXPECT_NEAR(alphaOf(sore->child(0)), 14.0f / 15.0f, 1e-4) << "the cream rises to 14/15";
  EXPECT_TRUE(at("FG/InvisibleInteraction/RubCream").activeSelf());
  EXPECT_TRUE(at("TutorialHolder").activeSelf());
  EXPECT_EQ(stateOf(at("TutorialHolder")), "Tut1MG1");
  t().seconds(0.8);
  EXPECT_NEAR(bar(), barBefore + 0.2f, 1e-4) << "spreading the cream is worth a fifth";
  EXPECT_EQ(stateOf(at("FG/Krema")), "hide");

  // A finger resting on the area rubs nothing.
  t().press(pc::test::TestWorld::centreOf(at("FG/InvisibleInteraction/RubCream")));
  // Longer than the 1.5 s of rubbing that finishes the phase below, so a timer that counted mere
  // contact would already have advanced.
  t().seconds(2.0);
  t().release();
  EXPECT_EQ(manager().durationRubbed, 0.0f);
  EXPECT_EQ(phase(), Phase::SoresPhase);

  rub(1.5);
  EXPECT_EQ(phase(), Phase::BandagePhase);
  EXPECT_FALSE(at("FG/InvisibleInteraction").activeSelf());
  EXPECT_EQ(stateOf(at("TutorialHolder")), "PlasterMG1") << "the rubbing hint gives way to the plaster's";
  // Sores and cream fade out together after the phase has changed, so their alphas reach zero only
  // after this wait.
  t().seconds(1.0);
  EXPECT_EQ(alphaOf(sore), 0.0f);
  EXPECT_EQ(alphaOf(sore->child(0)), 0.0f);
  EXPECT_EQ(alphaOf(manager().headSpots->child(0)), 0.0f);
  // The remaining 0.2 is left for the plasters, which fill the bar to 1 at the end of the game.
  EXPECT_NEAR(bar(), 0.8f, 1e-4);
  // The manager goes from phase 2 straight to phase 4, so a load line for 3 must not appear even
  // briefly.
  EXPECT_EQ(phaseLoads(3), 0) << "the cut phase is passed over";
  EXPECT_EQ(stateOf(at("FG/Plaster")), "Shown");
  EXPECT_FALSE(pc::test::requireComponent<ItemDragScript>(at("FG/Plaster")).returningToStartPosition);
  EXPECT_EQ(stateOf(at("FG/Needle")), "Removed");
  EXPECT_EQ(errors(), 0);
}

// Covers both cuts in turn, because healing the first must give the plaster back and healing the
// second must end the game. The two differ only in how bandagesPut compares with the number of
// cuts.
TEST_F(MiniGame1ManagerTest, ChosenPlastersHealTheCutsAndTheLastOneEndsTheGame) {
  open();
  playToBandages();
  t().seconds(1.0);
  MiniGame1Manager& m = manager();
  // Held across the whole healing, so the checks below look at the same cut before and after.
  pc::SceneObject& cut = cutOfPet("Cut2");
  auto* plasterDrag = at("FG/Plaster").getComponent<ItemDragScript>();

  putPlaster("Cut2", "Plaster2");
  // One frame is enough: the plaster, the clock and the disabled drag must follow the tap at once,
  // not when the healing ends.
  t().frames(1);
  EXPECT_TRUE(pc::test::requireObject(&cut, "Cut/Plaster").activeSelf()) << "the chosen plaster is on the cut";
  EXPECT_FALSE(plasterDrag->enabled()) << "one plaster at a time";
  EXPECT_TRUE(at("SmallClockTimer").activeSelf());
  EXPECT_EQ(stateOf(*at("SmallClockTimer").child(0)), "SmallClockActive");
  EXPECT_EQ(plays("ClockSound"), 1);
  // The healing time is bracketed: 2.8 s is too early, and another 0.3 s makes 3.1 s, just past
  // the 3 s mark.
  t().seconds(2.8);
  EXPECT_TRUE(cut.findChild("Cut")->activeSelf()) << "not before 3 s";
  t().seconds(0.3);
  // The plaster is a child of "Cut", so hiding that object takes both away together.
  EXPECT_FALSE(cut.findChild("Cut")->activeSelf()) << "the cut heals and the plaster comes off";
  // With its collider off, a healed cut can no longer be touched by the next plaster.
  EXPECT_FALSE(pc::test::requireComponent<pc::Collider2D>(cut).enabled());
  EXPECT_TRUE(
      pc::test::requireComponent<pc::ParticleSystem>(pc::test::requireObject(&cut, "ParticleHolder")).isPlaying());
  EXPECT_TRUE(pc::test::requireComponent<pc::ParticleSystem>(pc::test::requireObject(&cut, "ParticleHolder/Stars"))
                  .isPlaying());
  EXPECT_EQ(plays("SmallParticleSound"), 1);
  EXPECT_EQ(m.bandagesPut, 1);
  EXPECT_TRUE(plasterDrag->enabled()) << "the plaster tool comes back for the next cut";
  EXPECT_EQ(pc::test::requireComponent<pc::CanvasGroup>(at("FG/Plaster")).alpha, 1.0f);
  EXPECT_FALSE(at("Menus/ButtonNextHolder").activeSelf());

  // Needed because putPlaster() presses on the plaster's current centre, which is still moving
  // during the glide.
  t().seconds(1.0);  // the plaster glides home
  putPlaster("Cut1", "Plaster1");
  t().seconds(3.2);
  EXPECT_EQ(m.bandagesPut, 2);
  EXPECT_TRUE(at("Menus/ButtonNextHolder").activeSelf()) << "the finale";
  EXPECT_EQ(plays("SuccessBigSound"), 1) << "only the last healed cut ends the game, not the pop-up";
  EXPECT_FALSE(pc::test::requireComponent<pc::Animator>(at("FG/Plaster")).enabled());
  EXPECT_TRUE(t().hasLog("MiniGame1Manager: first aid finished"));
  t().seconds(1.0);
  EXPECT_NEAR(bar(), 1.0f, 1e-4) << "full after four phases";
  EXPECT_EQ(errors(), 0);
}

// The second tap picks a different choice for the same cut. If it counted, bandagesPut would reach
// 2, the number of cuts on the pet, and the finale would start with "Cut1" unhealed.
TEST_F(MiniGame1ManagerTest, AQuickSecondTapOnThePlasterPopUpIsNotASecondPlaster) {
  open();
  playToBandages();
  t().seconds(1.0);
  putPlaster("Cut2", "Plaster2");
  t().frames(3);  // well inside the pop-up's 0.25 s close
  t().tapObject("Canvas/PopUps/PlasterPopUp/AnimationHolder/Plaster1");
  // Past the 3 s healing time, so a second plaster would have been counted by now.
  t().seconds(3.3);
  EXPECT_EQ(manager().bandagesPut, 1) << "one cut, one plaster";
  EXPECT_TRUE(cutOfPet("Cut1").findChild("Cut")->activeSelf()) << "the other cut is still open";
  EXPECT_FALSE(at("Menus/ButtonNextHolder").activeSelf()) << "no finale over an open cut";
  EXPECT_EQ(plays("SuccessBigSound"), 0);
  EXPECT_EQ(errors(), 0);
}

// Follows a locked choice through its whole path: the tap opens the gate instead of placing a
// plaster, the native reply removes the lock, and a second tap then places it. Videos have to be
// switched on, since otherwise the padlocks open by themselves and there is nothing to unlock.
TEST_F(MiniGame1ManagerTest, ALockedPlasterIsUsableOnceAVideoIsWatched) {
  openWithAds(0, true);
  playToBandages();
  t().seconds(1.0);
  putPlaster("Cut2", "Plaster3");
  const std::string choice = "PopUps/PlasterPopUp/AnimationHolder/Plaster3";
  EXPECT_TRUE(pc::test::requireComponent<PopupItem>(at(choice)).locked);
  EXPECT_TRUE(at("PopUps/PlasterPopUp").activeSelf()) << "a locked choice leaves the pop-up open";
  EXPECT_EQ(manager().bandagesPut, 0);
  EXPECT_FALSE(at("SmallClockTimer").activeSelf());
  ASSERT_TRUE(gatetest::answerGate(t())) << "the video is asked for behind the parental gate";
  // Plays the native side's part once the gate has been answered, addressed by name to the object
  // kept from the boot scene.
  t()->postNativeMessage("KobReceive", "recieveMessageFromAndroid", R"({"type":7,"msg":"1"})");
  t().frames(2);
  EXPECT_FALSE(pc::test::requireComponent<PopupItem>(at(choice)).locked);
  EXPECT_FALSE(pc::test::requireComponent<pc::Image>(at(choice + "/LockImage")).enabled());
  // The pop-up has stayed open over the cut, so the choice is tapped directly without dragging the
  // plaster again.
  t().tapObject("Canvas/" + choice);
  t().seconds(3.2);
  EXPECT_EQ(manager().bandagesPut, 1);
  // The cut's plaster takes on the picture of the choice that was tapped, which shows that the
  // third one was used and not a default.
  EXPECT_EQ(
      pc::test::requireComponent<pc::Image>(pc::test::requireObject(&cutOfPet("Cut2"), "Cut/Plaster")).sprite->path,
      "sprites/first_aid/plaster_hearts.svg");
}

// Calls the manager's report methods directly, because gestures cannot deliver a report after its
// phase has ended.
TEST_F(MiniGame1ManagerTest, LateReportsCountButDoNotAdvance) {
  open();
  swatMosquitoes();
  ASSERT_EQ(phase(), Phase::FleaPhase);
  MiniGame1Manager& m = manager();
  // Compared with "at most" below, since swatted mosquitoes may still be leaving during the two
  // frames.
  const std::size_t mosquitos = at("FG/Mosquitos").childCount();
  m.MosquitoKilled();  // a late kill
  EXPECT_EQ(m.mosquitosKilled, m.numOfMosquitos + 1);
  EXPECT_EQ(phase(), Phase::FleaPhase);
  t().frames(2);
  EXPECT_LE(at("FG/Mosquitos").childCount(), mosquitos) << "no new mosquito";
  // Sent during the flea phase on purpose: reaching the count of cuts advances the game whatever
  // the phase, here from fleas to sores.
  m.WoundSewn();
  EXPECT_EQ(phase(), Phase::SoresPhase) << "the one cut of this scene sewn: a phase done";
  // The second sewn cut makes two where the scene has one. Like the extra mosquito, a count that
  // has gone past its target does not advance again.
  m.FleaDusted();
  m.WoundSewn();
  EXPECT_EQ(phase(), Phase::SoresPhase) << "a flea report outside its phase, a cut past the count: no advance";
}

}  // namespace
}  // namespace game::test
