/*
 * Runs the six mini-game managers through one shared set of frame tests and then checks what
 * single managers add. A Game row describes how a manager differs, frameScene turns that row into
 * a scene, and FrameTest loads it into a new world. The tests drive the manager by messages such
 * as NextPhase and FinishedMiniGame, move simulated time on, and read the result from the log, the
 * sounds, the scene objects and the store. Waits are mostly checked from both sides, just before
 * and just after they end. The feeding game loads some phases late, so the shared tests wait long
 * enough for it as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/GlobalVariables.h"
#include "minigames/bath/MiniGame3Manager.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "minigames/first_aid/MiniGame1Manager.h"
#include "minigames/framework/MiniGameManagerFrame.h"
#include "minigames/stations/MiniGame2Manager.h"
#include "minigames/stations/MiniGame4Manager.h"
#include "minigames/stations/MiniGame6Manager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "sdk/ClickObject.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// What the six frames are told apart by.
struct Game {
  // Also used as the component type in the scene, as the start of the manager's log lines and as
  // the test's name suffix.
  const char* type;
  // The field that receives the pet list; the first row has a different field name from the
  // others.
  const char* petsField;
  const char* holder;      // under Canvas
  const char* firstState;  // the pet's state after start-up
  const char* nextHolder;  // under Canvas
  // A fill raises the bar by 0.2 in this many equal steps, one every stepSeconds.
  int steps;
  float stepSeconds;
  // True when the scene must hand the progress bar to the manager through a field.
  bool barFromScene;
  // True when the phase after 2 is 4, so phase 3 is never loaded.
  bool passesOverPhase3;
  // True when finishing asks for an interstitial inside the call, besides the one that comes after
  // the load.
  bool interstitialAtOnce;
};

// The order matters: the single-manager tests pick rows by index, so 2, 4 and 5 must stay
// MiniGame3Manager, MiniGame5Manager and MiniGame6Manager.
constexpr std::array<Game, 6> kGames = {{
    {"MiniGame1Manager", "miniGameData", "CharacterHolder", "BabyHappyIdle", "Menus/ButtonNextHolder", 50, 0.015f,
     false, true, true},
    {"MiniGame2Manager", "miniGamePetsData", "MainPanel/CharacterHolder", "BabyHappyIdle", "MainPanel/ButtonNextHolder",
     30, 0.02f, true, false, false},
    {"MiniGame3Manager", "miniGamePetsData", "CharacterHolder", "BabyHappyIdle", "Menus/ButtonNextHolder", 50, 0.015f,
     false, false, false},
    {"MiniGame4Manager", "miniGamePetsData", "PawHolder", "BabyHappyIdle", "Menus/ButtonNextHolder", 30, 0.02f, true,
     false, false},
    {"MiniGame5Manager", "miniGamePetsData", "CharacterHolder", "BabyWaitEatAnimation", "Menus/ButtonNextHolder", 50,
     0.015f, false, false, false},
    {"MiniGame6Manager", "miniGamePetsData", "MainPanel/CharacterHolder", "BabyHappyIdle", "Menus/ButtonNextHolder", 30,
     0.02f, true, false, false},
}};

// gtest accepts only letters, digits and underscores in a parameter name and wants each one
// unique, which the type names satisfy.
std::string name(const ::testing::TestParamInfo<Game>& info) { return info.param.type; }

// The objects "Existing" in the pet holder and "Stars" under the success effect show that the
// pet goes first and that the finale plays the children's effects too.
std::string frameScene(const Game& g, float barFill = 0, bool extras = true) {
  const std::string holderPath = g.holder;
  const bool inPanel = holderPath.rfind("MainPanel/", 0) == 0;
  // "MainPanel/" is ten characters long, so "MainPanel/CharacterHolder" leaves "CharacterHolder".
  const std::string holderName = inPanel ? holderPath.substr(10) : holderPath;
  const std::string nextPath = g.nextHolder;
  // Starts inactive, so finding it active later proves that the finale switched it on.
  const std::string next = R"({"name": "ButtonNextHolder", "active": false, "children": [{"name": "ButtonNext"}]})";
  const std::string holder = R"({"name": ")" + holderName + R"(", "children": [{"name": "Existing"}]})";
  // A next button under MainPanel is only written when the pet holder is in the panel too, so a
  // row with the one must have the other. A path under Menus is written further down instead.
  std::string panel = inPanel ? R"({"name": "MainPanel", "children": [)" + holder +
                                    (nextPath.rfind("MainPanel/", 0) == 0 ? ", " + next : std::string()) + "]}"
                              : holder;
  // Neither plays on awake nor loops, so an effect found playing was started by the finale.
  const std::string burst =
      R"({"type": "ParticleSystem", "fields": {"playOnAwake": false, "looping": false, "burstCount": 5, "emissionRateMin": 0, "emissionRateMax": 0}})";
  std::string fields = "\"" + std::string(g.petsField) + "\": \"data/BathPets.json\"";
  if (g.barFromScene) fields += R"(, "progressBar": "Canvas/Menus/ProgressBarHolder/ProgressBar")";
  // Without the extras the sound manager and the two sdk objects are missing, which is how tests
  // show that a manager copes without them.
  return R"({"objects": [)" +
         std::string(extras ? R"({"template": "templates/SoundManager.json"},
      {"template": "templates/KobReceive.json"}, {"template": "templates/ClickObject.json"},)"
                            : "") +
         R"(
    {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [)" +
         panel + R"(,
      {"name": "SuccessParticle", "components": [)" +
         burst + R"(], "children": [{"name": "Stars", "components": [)" + burst + R"(]}]},
      {"name": "Menus", "children": [
        {"name": "ButtonHome"},
        {"name": "ProgressBarHolder", "children": [{"name": "ProgressBar", "rect": {"size": [800, 60]},
          "components": [{"type": "Image", "fields": {"type": 1, "fillAmount": )" +
         std::to_string(barFill) + R"(}}]}]})" + (nextPath.rfind("Menus/", 0) == 0 ? ", " + next : std::string()) +
         R"(]},
      {"name": "LoadingPetHolder", "children": [{"name": "Cover", "rect": {"size": [1920, 1080]},
        "components": [{"type": "Animator", "fields": {"controller": "animations/loading_holder.json"}}],
        "children": [{"name": "Paw"}]}]}]},
    {"name": "MiniGameManager", "components": [{"type": ")" +
         g.type + R"(", "fields": {)" + fields + "}}]}]}";
}

void resetStatics() { pc::ProcessStatics::resetAll(); }

// The phase of whichever manager the object carries.
int phaseOf(const pc::SceneObject& o) {
  // Each manager class has its own currentPhase, so the classes are tried one by one. An object
  // with none of them gives -1, which matches no phase.
  if (auto* m = o.getComponent<MiniGame1Manager>()) return static_cast<int>(m->currentPhase);
  if (auto* m = o.getComponent<MiniGame2Manager>()) return static_cast<int>(m->currentPhase);
  if (auto* m = o.getComponent<MiniGame3Manager>()) return static_cast<int>(m->currentPhase);
  if (auto* m = o.getComponent<MiniGame4Manager>()) return static_cast<int>(m->currentPhase);
  if (auto* m = o.getComponent<MiniGame5Manager>()) return static_cast<int>(m->currentPhase);
  if (auto* m = o.getComponent<MiniGame6Manager>()) return static_cast<int>(m->currentPhase);
  return -1;
}

class FrameTest : public ::testing::TestWithParam<Game> {
 protected:
  FrameTest() {
    resetStatics();
    pc::Log::setStderrEcho(false);
  }
  // The world goes first, so its objects are destroyed while the statics still hold their values.
  ~FrameTest() override {
    world_.reset();
    resetStatics();
    pc::Log::setStderrEcho(true);
  }

  // A world at `fps` with the frame's scene loaded and its first frame run.
  TestWorld& open(int fps = 60, float barFill = 0, bool extras = true) {
    pc::test::TestWorldOptions options;
    options.fps = fps;
    world_.reset();  // first: a world going away leaves no world current
    // A plain assignment would build the new world first and destroy the old one after it, and
    // that destruction would leave the new world not current; the reset above avoids this.
    world_ = std::make_unique<TestWorld>(std::move(options));
    // Empty scenes to leave for, so that a test can tell by the scene name when the change has
    // happened.
    t().addScene("SelectMinigame", R"({"objects": []})");
    t().addScene("Elsewhere", R"({"objects": []})");
    t().addScene("Game", frameScene(GetParam(), barFill, extras));
    const pc::Status s = t().loadScene("Game");
    EXPECT_TRUE(s.ok()) << s.error();
    t().frames(1);
    return t();
  }
  TestWorld& t() { return *world_; }
  pc::SceneObject& manager() { return t().object("MiniGameManager"); }
  // Fails when nothing on the object takes the message, so a missing handler is not mistaken for a
  // phase that did not move.
  void nextPhase() { ASSERT_TRUE(manager().sendMessage("NextPhase")); }
  float bar() { return t().component<pc::Image>("Canvas/Menus/ProgressBarHolder/ProgressBar").fillAmount; }
  pc::SceneObject* holder() { return &t().object(std::string("Canvas/") + GetParam().holder); }
  // Compares whole lines, so text that merely contains the wanted line is not counted.
  int countLog(std::string_view text) {
    return static_cast<int>(std::count_if(t().logLines().begin(), t().logLines().end(),
                                          [&](const pc::test::LogLine& l) { return l.text == text; }));
  }
  int successSounds() {
    return static_cast<int>(std::count(t().soundEvents().begin(), t().soundEvents().end(),
                                       pc::test::SoundEvent{"play", "SuccessBigSound"}));
  }
  std::string phaseLine(int phase) { return std::string(GetParam().type) + " loads phase " + std::to_string(phase); }
  // Past the feeding game's start-up wait, so every game has loaded phase 0.
  void pastStartUp() { t().seconds(2.1); }

  // Held by pointer because a test may open several worlds one after another.
  std::unique_ptr<TestWorld> world_;
};

TEST_P(FrameTest, StartUpPlacesTheChosenPetFirstInItsHolderAndUncoversTheScene) {
  // Set before open, because the pet is placed during start-up, which open already runs.
  GlobalVariables::selectedPetIndex = 2;
  open();
  pc::SceneObject* h = holder();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->childCount(), 2u);
  EXPECT_EQ(pc::test::requireChild(h, 0).name(), "Monkey") << "the pet is drawn behind everything else in the holder";
  EXPECT_EQ(pc::test::requireChild(h, 1).name(), "Existing");
  EXPECT_EQ(pc::test::requireComponent<pc::Animator>(pc::test::requireChild(h, 0)).currentStateName(),
            GetParam().firstState);
  EXPECT_EQ(t().component<pc::Animator>("Canvas/LoadingPetHolder/Cover").currentStateName(), "LoadingDepart");
  EXPECT_FALSE(t().object(std::string("Canvas/") + GetParam().nextHolder).activeSelf());
  EXPECT_EQ(phaseOf(manager()), 0);
  pastStartUp();
  // Exactly one line, so a phase loaded twice at start-up would be caught.
  EXPECT_EQ(countLog(phaseLine(0)), 1);
}

TEST_P(FrameTest, APetIndexOutsideTheListPlacesNoPetAndThePhaseStillLoads) {
  // One past the last pet. Only "Existing" is left in the holder, an error is logged, and the game
  // still goes on to load phase 0.
  GlobalVariables::selectedPetIndex = 4;
  open();
  EXPECT_EQ(holder()->childCount(), 1u);
  EXPECT_TRUE(t().hasLog("no pet template at index 4", pc::LogLevel::Error));
  pastStartUp();
  EXPECT_EQ(countLog(phaseLine(0)), 1);
}

TEST_P(FrameTest, OnlyTheFirstAidGameEmptiesTheBarAtStartUp) {
  // Half full, so an emptied bar and an untouched one give different results.
  open(60, 0.5f);
  EXPECT_EQ(bar(), std::string(GetParam().type) == "MiniGame1Manager" ? 0.0f : 0.5f);
}

TEST_P(FrameTest, EachFillRisesByAFifthInItsOwnStepsTheFirstAtOnce) {
  const Game& g = GetParam();
  open(1000);  // 1 ms frames, so every wait ends within a millisecond of its time
  pastStartUp();
  const float before = bar();
  nextPhase();
  // For 50 steps this is 0.2 / 50 = 0.004, for 30 steps about 0.0067. The first step is added
  // inside the call, before any frame runs.
  const float step = 0.2f / static_cast<float>(g.steps);
  EXPECT_NEAR(bar(), before + step, 1e-5);
  // The first step comes at time zero, so only steps - 1 waits follow: 49 * 0.015 = 0.735 s or 29
  // * 0.02 = 0.58 s.
  const double last = static_cast<double>(g.steps - 1) * g.stepSeconds;  // the last step's time
  t().seconds(last - 0.003);
  EXPECT_NEAR(bar(), before + 0.2f - step, 1e-4) << "one step is still to come";
  // Moves from 3 ms before the last step to 3 ms after it.
  t().seconds(0.006);
  EXPECT_NEAR(bar(), before + 0.2f, 1e-4);
  t().seconds(0.5);
  EXPECT_NEAR(bar(), before + 0.2f, 1e-4) << "no more than the fifth";
}

TEST_P(FrameTest, OverlappingFillsAddUp) {
  open();
  pastStartUp();
  nextPhase();
  // The first fill takes at least 0.58 s, so the second call falls in the middle of it.
  t().seconds(0.1);
  nextPhase();
  // The check comes 1.6 s after the first call. In the feeding game the second call is held until
  // 1.2 s, and a fill starting only then would need until about 1.94 s, so the fill has to start
  // with the call and not with the phase.
  t().seconds(1.5);
  EXPECT_NEAR(bar(), 0.4f, 1e-4);
}

TEST_P(FrameTest, ThePhasesRunInOrderAndTheLastOneEndsWithTheFinale) {
  const Game& g = GetParam();
  open();
  pastStartUp();
  const std::vector<int> order = g.passesOverPhase3 ? std::vector<int>{1, 2, 4} : std::vector<int>{1, 2, 3, 4};
  for (int expected : order) {
    nextPhase();
    EXPECT_EQ(phaseOf(manager()), expected);
    // Also longer than the longest fill, 0.735 s, so fills do not overlap in this test.
    t().seconds(1.3);  // the feeding game loads some phases 1.2 s later
    EXPECT_EQ(countLog(phaseLine(expected)), 1) << "phase " << expected;
  }
  // Checked apart from the loop, which does not visit phase 3 for the first-aid game.
  EXPECT_EQ(countLog(phaseLine(3)), g.passesOverPhase3 ? 0 : 1);
  EXPECT_FALSE(t().component<pc::ParticleSystem>("Canvas/SuccessParticle").isPlaying());
  EXPECT_EQ(successSounds(), 0);

  nextPhase();  // the last phase is done
  // There is no phase after 4; the call runs the finale and leaves the phase where it was.
  EXPECT_EQ(phaseOf(manager()), 4);
  EXPECT_TRUE(t().component<pc::ParticleSystem>("Canvas/SuccessParticle").isPlaying());
  EXPECT_TRUE(t().component<pc::ParticleSystem>("Canvas/SuccessParticle/Stars").isPlaying());
  EXPECT_EQ(successSounds(), 1);
  EXPECT_TRUE(t().object(std::string("Canvas/") + g.nextHolder).activeSelf());
  EXPECT_FALSE(t().object("Canvas/Menus/ButtonHome").activeSelf());
  t().seconds(1.0);
  // Counting the finale's own call, the first-aid game has made four fills, 4 * 0.2 = 0.8, and the
  // others five.
  EXPECT_NEAR(bar(), g.passesOverPhase3 ? 0.8f : 1.0f, 1e-4)
      << "the first-aid game's fifth fill comes from its cream step";

  nextPhase();  // again after the finale: it runs again, the bar stays full
  EXPECT_EQ(phaseOf(manager()), 4);
  EXPECT_EQ(successSounds(), 2);
  t().seconds(1.0);
  // The first-aid game gets its missing fifth from this call and the others were full already, so
  // all six end at 1.0 and the cap holds.
  EXPECT_NEAR(bar(), 1.0f, 1e-4) << "full, and never more";
}

TEST_P(FrameTest, WithoutASoundManagerTheFinaleGoesOnSilently) {
  open(60, 0, false);
  pastStartUp();
  // Five calls bring every game to its finale. The first-aid game is there with the fourth, so its
  // finale runs twice here.
  for (int i = 0; i < 5; ++i) {
    nextPhase();
    t().seconds(1.3);  // the feeding game loads some phases 1.2 s later
  }
  EXPECT_TRUE(t().object(std::string("Canvas/") + GetParam().nextHolder).activeSelf());
  EXPECT_TRUE(t().component<pc::ParticleSystem>("Canvas/SuccessParticle").isPlaying());
  EXPECT_TRUE(t().soundEvents().empty());
}

TEST_P(FrameTest, FinishingMovesTheOfferOnLeavesAndAsksForTheInterstitialAfterTheLoad) {
  open();
  t().native().setFlag("getIntersFlag", true);
  // The first pet is the one on offer, and the three offers hold 0, 1 and 2. Moving the first on
  // must give 3, as 1 and 2 are held by the other two.
  t().store().setInt("PetOnSelectScene", 1);
  t().store().setInt("FirstPetIndex", 0);
  t().store().setInt("SecondPetIndex", 1);
  t().store().setInt("ThirdPetIndex", 2);
  t().store().setInt("FirstPetMiniGameIndex", 0);
  t().store().setInt("SecondPetMiniGameIndex", 1);
  t().store().setInt("ThirdPetMiniGameIndex", 2);
  pastStartUp();
  const int atOnce = GetParam().interstitialAtOnce ? 1 : 0;

  ASSERT_TRUE(manager().sendMessage("FinishedMiniGame"));
  EXPECT_EQ(t().store().getInt("FirstPetIndex"), 3) << "NextPet";
  EXPECT_EQ(t().store().getInt("FirstPetMiniGameIndex"), 3) << "NextMiniGame";
  // The moved offer is written out within the call, before the scene changes.
  EXPECT_EQ(t().store().pendingCount(), 0u);
  EXPECT_EQ(t().component<pc::Animator>("Canvas/LoadingPetHolder/Cover").currentStateName(), "LoadingArrive");
  EXPECT_EQ(countLog("ShowInters"), atOnce);

  // The checks at 0.68 s and 0.72 s enclose the 0.7 s load, and the one at 0.82 s lies just past
  // the 0.8 s request. The request comes after the old scene is gone, so it must not depend on
  // that scene's objects.
  t().seconds(0.68);
  EXPECT_EQ(t()->sceneName(), "Game");
  t().seconds(0.04);
  EXPECT_EQ(t()->sceneName(), "SelectMinigame") << "0.7 s after the call";
  EXPECT_EQ(countLog("ShowInters"), atOnce) << "the interstitial is not due yet";
  t().seconds(0.1);
  EXPECT_EQ(countLog("ShowInters"), atOnce + 1) << "0.8 s after the call, in the next scene";
  const auto& requests = t().nativeRequests();
  // The bridge's own record has to agree with the log, so a line logged without a real request
  // would fail.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), pc::test::RecordingNativeBridge::Request{3, ""}), atOnce + 1);
}

TEST_P(FrameTest, FinishingTwiceMovesTheOfferTwice) {
  open();
  t().store().setInt("PetOnSelectScene", 2);
  t().store().setInt("SecondPetMiniGameIndex", 1);
  t().store().setInt("FirstPetMiniGameIndex", 0);
  t().store().setInt("ThirdPetMiniGameIndex", 5);
  manager().sendMessage("FinishedMiniGame");
  manager().sendMessage("FinishedMiniGame");
  // With 0 and 5 held by the other offers, the second one goes from 1 to 2 on the first call and
  // to 3 on the next. The second call is not swallowed although the scene is already leaving.
  EXPECT_EQ(t().store().getInt("SecondPetMiniGameIndex"), 3);
  t().seconds(1);
  EXPECT_EQ(t()->sceneName(), "SelectMinigame");
}

TEST_P(FrameTest, TheOtherWaysOutUseTheSameTransition) {
  open();
  ASSERT_TRUE(manager().sendMessage("LoadSceneWithTransition", std::string("Elsewhere")));
  t().seconds(0.68);
  EXPECT_EQ(t()->sceneName(), "Game");
  t().seconds(0.04);
  EXPECT_EQ(t()->sceneName(), "Elsewhere");
  EXPECT_EQ(t().store().getInt("PetOnSelectScene"), 0) << "nothing moves the offer";

  // A new world for each way out, since the one before has already left the game scene.
  open();
  ASSERT_TRUE(manager().sendMessage("LoadPetSelectScene"));
  t().seconds(0.72);
  EXPECT_EQ(t()->sceneName(), "SelectMinigame");

  open();
  // Cleared so that only the request from this message is counted.
  t().clearLog();
  ASSERT_TRUE(manager().sendMessage("InvokeInters"));
  EXPECT_EQ(countLog("ShowInters"), 1);
}

INSTANTIATE_TEST_SUITE_P(Managers, FrameTest, ::testing::ValuesIn(kGames), name);

// --- what single managers add ---

TEST(FeedingFrame, PhaseZeroWaitsTwoSecondsAndTheMiddlePhasesLoadLater) {
  // These tests use no fixture and reset the statics themselves. An ASSERT that returns early
  // skips the reset at the end, and the one at the start of the next test makes up for it.
  resetStatics();
  TestWorld t;
  t.addScene("Game", frameScene(kGames[4], 0, false));
  ASSERT_TRUE(t.loadScene("Game").ok());
  t.frames(1);
  const auto loaded = [&](int phase) { return t.hasLog("MiniGame5Manager loads phase " + std::to_string(phase)); };
  t.seconds(1.9);
  EXPECT_FALSE(loaded(0));
  // Now at about 2.05 s, just past the 2 s wait.
  t.seconds(0.15);
  EXPECT_TRUE(loaded(0));
  pc::SceneObject* m = t.find("MiniGameManager");
  for (int phase = 1; phase <= 3; ++phase) {
    m->sendMessage("NextPhase");
    EXPECT_EQ(phaseOf(*m), phase) << "the phase moves on at once";
    // 1.15 s and then 1.25 s after the call, on either side of the 1.2 s delay.
    t.seconds(1.15);
    EXPECT_FALSE(loaded(phase));
    t.seconds(0.1);
    EXPECT_TRUE(loaded(phase)) << "1.2 s after NextPhase";
  }
  m->sendMessage("NextPhase");
  // Checked with no time passed since the message, so a delayed load would fail.
  EXPECT_TRUE(loaded(4)) << "the last phase loads at once";
  resetStatics();
}

// Completions that come faster than the feeding game's 1.2 s phase delay: each phase is still
// loaded once, in order, and the finale runs once, after the last phase was loaded.
TEST(FeedingFrame, CompletionsWithinThePhaseDelayLoadEveryPhaseOnceInOrder) {
  resetStatics();
  TestWorld t;
  t.addScene("Game", frameScene(kGames[4]));
  ASSERT_TRUE(t.loadScene("Game").ok());
  t.seconds(2.1);
  pc::SceneObject* m = t.find("MiniGameManager");
  const auto loads = [&] {
    std::vector<std::string> out;
    for (const auto& l : t.logLines())
      if (l.text.rfind("MiniGame5Manager loads phase ", 0) == 0) out.push_back(l.text.substr(29));
    return out;
  };
  const auto successSounds = [&] {
    return std::count(t.soundEvents().begin(), t.soundEvents().end(), pc::test::SoundEvent{"play", "SuccessBigSound"});
  };
  auto* bar = t.object("Canvas/Menus/ProgressBarHolder/ProgressBar").getComponent<pc::Image>();

  m->sendMessage("NextPhase");
  t.seconds(0.5);
  m->sendMessage("NextPhase");  // while phase 1 waits for its load
  EXPECT_EQ(phaseOf(*m), 1) << "held back until phase 1 is loaded";
  // This is 1.3 s after the first call. Phase 1 was loaded at 1.2 s and the held call then moved
  // on to phase 2, which starts a delay of its own and loads at about 2.4 s.
  t.seconds(0.8);
  EXPECT_EQ(loads(), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(phaseOf(*m), 2) << "the held call goes on right after the load";
  t.seconds(1.2);
  EXPECT_EQ(loads(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_NEAR(bar->fillAmount, 0.4f, 1e-4) << "one fifth for each call, the held one too";

  // A burst of every remaining completion in one frame.
  for (int i = 0; i < 3; ++i) m->sendMessage("NextPhase");
  // The first of the three calls moves to phase 3 and waits for its load, and the other two are
  // held. Once phase 3 is loaded, one held call loads phase 4 at once and the last runs the
  // finale.
  EXPECT_EQ(successSounds(), 0);
  t.seconds(1.3);
  EXPECT_EQ(loads(), (std::vector<std::string>{"0", "1", "2", "3", "4"})) << "phase 4 follows phase 3 at once";
  EXPECT_EQ(successSounds(), 1);
  EXPECT_TRUE(t.object("Canvas/Menus/ButtonNextHolder").activeSelf());
  // No held call may be left over, or it would run the finale a second time.
  EXPECT_EQ(pc::test::requireComponent<MiniGame5Manager>(m).heldAdvances(), 0);
  t.seconds(1.0);
  EXPECT_NEAR(bar->fillAmount, 1.0f, 1e-4);
  EXPECT_EQ(successSounds(), 1) << "the finale ran once";
  resetStatics();
}

TEST(FeedingFrame, ACompletionDuringTheStartUpWaitFollowsPhaseZero) {
  resetStatics();
  TestWorld t;
  t.addScene("Game", frameScene(kGames[4], 0, false));
  ASSERT_TRUE(t.loadScene("Game").ok());
  // Halfway through the 2 s start-up wait, so the completion comes before there is a loaded phase
  // to complete.
  t.seconds(1.0);
  pc::SceneObject* m = t.find("MiniGameManager");
  m->sendMessage("NextPhase");
  EXPECT_EQ(phaseOf(*m), 0);
  // At 2.1 s phase 0 is loaded and the held call has gone on. Phase 1 is due 1.2 s after that, at
  // about 3.2 s, which the next wait passes.
  t.seconds(1.1);
  EXPECT_TRUE(t.hasLog("MiniGame5Manager loads phase 0"));
  EXPECT_EQ(phaseOf(*m), 1) << "right after phase 0 was loaded";
  EXPECT_FALSE(t.hasLog("MiniGame5Manager loads phase 1"));
  t.seconds(1.2);
  EXPECT_TRUE(t.hasLog("MiniGame5Manager loads phase 1")) << "after its own delay";
  resetStatics();
}

TEST(CheckUpFrame, ThePetIsTheCharacterAndItsStatesFollowThePhases) {
  resetStatics();
  TestWorld t;
  GlobalVariables::selectedPetIndex = 1;
  t.addScene("Game", frameScene(kGames[5], 0, false));
  ASSERT_TRUE(t.loadScene("Game").ok());
  t.frames(1);
  auto* m = MiniGame6Manager::Instance();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->character);
  EXPECT_EQ(m->character->name(), "Cat");
  auto* animator = m->character->getComponent<pc::Animator>();
  // Puts the pet in another state first, so that the change to the happy idle can be seen.
  m->PlayCharacterWaitForFoodAnimation();
  EXPECT_EQ(animator->currentStateName(), "BabyWaitEatAnimation");

  // Cleared so that the count at the end covers just the five NextPhase calls of this test.
  t.clearLog();
  m->NextPhase();  // leaving phase 0 plays the happy idle
  EXPECT_EQ(animator->currentStateName(), "BabyHappyIdle");
  EXPECT_TRUE(t.hasLog("MiniGame6Manager NextPhase in phase 0"));
  m->PlayCharacterWaitForFoodAnimation();
  m->NextPhase();
  EXPECT_EQ(animator->currentStateName(), "BabyWaitEatAnimation") << "only leaving phase 0 does";
  m->NextPhase();
  m->NextPhase();
  // The calls so far have led from phase 0 to phase 4, so this fifth one finds no phase left. No
  // time passes between them, as this game does not hold calls back.
  m->NextPhase();  // the finale: the pet eats
  EXPECT_EQ(animator->currentStateName(), "BabyEatAnimation");
  EXPECT_EQ(
      std::count_if(t.logLines().begin(), t.logLines().end(),
                    [](const pc::test::LogLine& l) { return l.text.rfind("MiniGame6Manager NextPhase", 0) == 0; }),
      5);
  resetStatics();
}

TEST(FrameInstance, TheManagerCreatedLastIsTheInstanceWhileItsSceneLives) {
  resetStatics();
  TestWorld t;
  t.addScene("Game", frameScene(kGames[2], 0, false));
  t.addScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(t.loadScene("Game").ok());
  auto* first = t.object("MiniGameManager").getComponent<MiniGame3Manager>();
  EXPECT_EQ(MiniGame3Manager::Instance(), first);
  // Loading the same scene again makes a second manager in place of the first. From here on the
  // first pointer is only compared and never followed, because its object went with the old scene.
  ASSERT_TRUE(t.loadScene("Game").ok());
  auto* second = t.object("MiniGameManager").getComponent<MiniGame3Manager>();
  EXPECT_NE(second, first);
  EXPECT_EQ(MiniGame3Manager::Instance(), second);
  ASSERT_TRUE(t.loadScene("Empty").ok());
  // Instance must come back as null and not as a pointer to the destroyed manager, so a caller can
  // test it before use.
  EXPECT_EQ(MiniGame3Manager::Instance(), nullptr) << "a manager gone with its scene is no instance";
  resetStatics();
}

}  // namespace
}  // namespace game
