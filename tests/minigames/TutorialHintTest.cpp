/*
 * Runs one set of tests over three tutorial hint components that share a hand picture and an
 * animation controller. Each case builds a small scene from JSON, optionally stores a value under
 * the hint's key before loading, then sends hints and checks the animator state, the hand's colour
 * and the log as time passes. The finished flags and instances are static, so they outlive a scene
 * and are reset around every test. Most timing checks sit just before and just after a wait ends,
 * so the lengths of the steps matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "minigames/framework/MiniGame1Tutorial.h"
#include "minigames/framework/MiniGame3Tutorial.h"
#include "minigames/framework/Minigame5Tutorial.h"
#include "minigames/framework/TutorialHint.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// What the three hints are told apart by.
struct Hint {
  // Serves as the component type in the scene JSON, the prefix of expected log lines, the test
  // name, and the string that picks which class's statics to read.
  const char* type;
  const char* key;
  const char* creationState;  // the state right after creation
  bool logsTaskFinished;
  bool showsHolder;
};

constexpr std::array<Hint, 3> kHints = {{
    {"MiniGame1Tutorial", "MG1Tut", "HintIdle", true, true},
    {"MiniGame3Tutorial", "MG3Tut", "Tut1MG3", false, false},
    {"Minigame5Tutorial", "MG5Tut", "Tut1MG5", true, false},
}};

void resetStatics() { pc::ProcessStatics::resetAll(); }

// The hint on "Canvas/TutorialHolder", with its hand (tinted red: the hint forces it white).
std::string hintScene(const Hint& h) {
  // The JSON is cut in two to splice in the component type. The hint has to stay ahead of the
  // Animator, because tests take components().front() as the hint. The hand starts red and half
  // transparent, so a white hand can only be the hint's doing.
  return R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
    {"name": "TutorialHolder", "components": [{"type": ")" +
         std::string(h.type) + R"("},
      {"type": "Animator", "fields": {"controller": "animations/hints/hand_hint.json"}}],
     "children": [{"name": "Hand", "rect": {"size": [200, 200]}, "components": [{"type": "Image", "fields": {"color": "#FF000080"}}]}]}]}]})";
}

class TutorialHintTest : public ::testing::TestWithParam<Hint> {
 protected:
  TutorialHintTest() {
    resetStatics();
    pc::Log::setStderrEcho(false);
  }
  ~TutorialHintTest() override {
    resetStatics();
    pc::Log::setStderrEcho(true);
  }

  void open(std::optional<int> stored = std::nullopt) {
    // The value goes in before the load because the hint takes its finished flag from the store as
    // the scene starts. With no argument the key stays absent, which is a different case from a
    // stored 0.
    if (stored) t.store().setInt(GetParam().key, *stored);
    t.addScene("Hint", hintScene(GetParam()));
    const pc::Status s = t.loadScene("Hint");
    ASSERT_TRUE(s.ok()) << s.error();
    t.frames(1);
  }
  pc::SceneObject& holder() { return t.object("Canvas/TutorialHolder"); }
  pc::Color hand() { return t.component<pc::Image>("Canvas/TutorialHolder/Hand").color; }
  std::string_view state() { return pc::test::requireComponent<pc::Animator>(holder()).currentStateName(); }
  // The flag is a separate static in each class, so the class has to be named here; any type that
  // matches neither name falls through to Minigame5Tutorial.
  bool finished() {
    const std::string type = GetParam().type;
    if (type == "MiniGame1Tutorial") return MiniGame1Tutorial::tutorialFinished;
    if (type == "MiniGame3Tutorial") return MiniGame3Tutorial::tutorialFinished;
    return Minigame5Tutorial::tutorialFinished;
  }
  // Calls NextAnimation on whichever hint the holder carries.
  void hint(const std::string& animation, float wait) {
    // getComponent gives null for the types the holder lacks, so just one of these three calls
    // goes through.
    if (auto* h = holder().getComponent<MiniGame1Tutorial>()) h->NextAnimation(animation, wait);
    if (auto* h = holder().getComponent<MiniGame3Tutorial>()) h->NextAnimation(animation, wait);
    if (auto* h = holder().getComponent<Minigame5Tutorial>()) h->NextAnimation(animation, wait);
  }
  void taskFinished() { ASSERT_TRUE(holder().sendMessage("TaskFinished")); }

  TestWorld t;
};

TEST_P(TutorialHintTest, ItRegistersAndPlaysItsCreationStateWhateverTheStoreSays) {
  for (std::optional<int> stored : {std::optional<int>{}, std::optional<int>{1}}) {
    // Both rounds build their own world instead of using t. Without this reset the second round
    // could still see the instance or flag left by the first.
    resetStatics();
    TestWorld w;
    if (stored) w.store().setInt(GetParam().key, *stored);
    w.addScene("Hint", hintScene(GetParam()));
    ASSERT_TRUE(w.loadScene("Hint").ok());
    w.frames(1);
    pc::SceneObject* h = w.find("Canvas/TutorialHolder");
    EXPECT_EQ(pc::test::requireComponent<pc::Animator>(h).currentStateName(), GetParam().creationState);
    const std::string type = GetParam().type;
    // The three classes have unrelated pointer types, so each is cast to const void* to give the
    // conditional one type and allow comparison with the holder's first component.
    const void* instance = type == "MiniGame1Tutorial"   ? static_cast<const void*>(MiniGame1Tutorial::Instance())
                           : type == "MiniGame3Tutorial" ? static_cast<const void*>(MiniGame3Tutorial::Instance())
                                                         : static_cast<const void*>(Minigame5Tutorial::Instance());
    EXPECT_EQ(instance, static_cast<const void*>(h->components().front().get()));
  }
}

TEST_P(TutorialHintTest, OnlyTheValueOneFinishesTheTutorial) {
  struct Case {
    std::optional<int> stored;
    bool finished;
  };
  // An absent key, 0 and 2 all leave the tutorial unfinished; 2 shows that the test is for exactly
  // 1, not for any non-zero value.
  for (const Case& c : {Case{{}, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
    resetStatics();
    TestWorld w;
    if (c.stored) w.store().setInt(GetParam().key, *c.stored);
    w.addScene("Hint", hintScene(GetParam()));
    ASSERT_TRUE(w.loadScene("Hint").ok());
    const std::string type = GetParam().type;
    const bool finished = type == "MiniGame1Tutorial"   ? MiniGame1Tutorial::tutorialFinished
                          : type == "MiniGame3Tutorial" ? MiniGame3Tutorial::tutorialFinished
                                                        : Minigame5Tutorial::tutorialFinished;
    EXPECT_EQ(finished, c.finished) << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST_P(TutorialHintTest, AHintSwitchesAtOnceAndShowsTheHandAfterItsWait) {
  open();
  hint("Tut3MG3", 1.0f);
  EXPECT_EQ(hand(), pc::Color::white().withAlpha(0)) << "hidden, and white";
  // The animator needs a frame to take up the new state. That frame and the 0.95 s stay just under
  // the 1.0 s wait, and the further 0.1 s goes past it.
  t.frames(1);
  EXPECT_EQ(state(), "Tut3MG3");
  t.seconds(0.95);
  EXPECT_EQ(hand().a, 0.0f);
  t.seconds(0.1);
  EXPECT_EQ(hand(), pc::Color::white());
  EXPECT_TRUE(t.hasLog(std::string(GetParam().type) + ": hint Tut3MG3"));
}

TEST_P(TutorialHintTest, AFinishedTutorialOnlyHidesTheHand) {
  open(1);
  ASSERT_TRUE(finished());
  hint("Tut2MG5", 0.5f);
  t.seconds(1.0);
  EXPECT_EQ(state(), GetParam().creationState);
  EXPECT_EQ(hand(), pc::Color::white().withAlpha(0));
  // The 1.0 s above already outlasts the hint's 0.5 s wait; this adds a full repeat period in case
  // a later step would show the hand.
  t.seconds(HintGuide::kRepeatSeconds);
  EXPECT_EQ(hand(), pc::Color::white().withAlpha(0)) << "nor does the creation step or a repeat show it";
}

// The bath's and feeding's first step (tap the shower, pour the milk) needs no request.
TEST_P(TutorialHintTest, TheCreationStateIsTheFirstStepAndItsHandShowsAfterASecond) {
  open();
  t.seconds(HintGuide::kFirstShowSeconds - 0.1);
  EXPECT_NE(hand(), pc::Color::white());
  t.seconds(0.2);
  // Expects a white hand for the two hints created in a real step, and not for MiniGame1Tutorial,
  // which starts in HintIdle and waits for a request.
  EXPECT_EQ(hand() == pc::Color::white(), std::string(GetParam().creationState) != "HintIdle");
}

TEST_P(TutorialHintTest, TaskFinishedHidesTheHandUntilTheWaitOfARunningHintEnds) {
  open();
  hint("Tut4MG3", 1.0f);
  t.seconds(1.05);
  ASSERT_EQ(hand().a, 1.0f);
  // Clears earlier lines so that a "task finished" message can only come from the call below.
  t.clearLog();
  taskFinished();
  EXPECT_EQ(hand().a, 0.0f);
  EXPECT_EQ(t.hasLog(std::string(GetParam().type) + ": task finished"), GetParam().logsTaskFinished);

  hint("Tut5MG3", 1.0f);
  t.seconds(0.5);
  // Comes halfway through the 1.0 s wait. The hand is hidden now, but the wait is not cancelled:
  // 0.5 s and 0.55 s together pass its end.
  taskFinished();
  EXPECT_EQ(hand().a, 0.0f);
  t.seconds(0.55);
  EXPECT_EQ(hand().a, 1.0f) << "the running hint shows it again when its wait ends";
}

TEST_P(TutorialHintTest, ANewerHintDoesNotCancelAnOlderOne) {
  open();
  hint("Tut1MG5", 1.5f);
  t.seconds(0.2);
  hint("Tut2MG5", 2.0f);
  t.frames(1);
  EXPECT_EQ(state(), "Tut2MG5");
  // About 1.57 s have passed since the first hint, past its 1.5 s wait, while the second has run
  // only about 1.37 s of its 2.0 s. The visible hand is therefore the first hint's work, yet the
  // state stays with the second.
  t.seconds(1.35);  // the first hint's wait ends
  EXPECT_EQ(hand().a, 1.0f);
  EXPECT_EQ(state(), "Tut2MG5");
}

TEST_P(TutorialHintTest, OnlyTheFirstAidHintShowsItsHolderFirst) {
  open();
  // With the holder switched off, only MiniGame1Tutorial turns it back on, and it does so within
  // the call, before any frame runs.
  holder().setActive(false);
  hint("Tut1MG1", 0.5f);
  EXPECT_EQ(holder().activeSelf(), GetParam().showsHolder);
}

TEST_P(TutorialHintTest, TheFirstLiveHintKeepsTheInstanceAndOneGoneWithItsSceneMakesRoom) {
  open();
  pc::Component* first = holder().components().front().get();
  t.addScene("Second", hintScene(GetParam()));
  // A second hint while the first lives: the first keeps the instance.
  pc::SceneObject* extra = t->createObject("Extra");
  // The type is known only by name here, so it is looked up in the registry.
  pc::Component* second = extra->addComponent(*pc::TypeRegistry::instance().find(GetParam().type));
  auto instance = [&]() -> const void* {
    const std::string type = GetParam().type;
    if (type == "MiniGame1Tutorial") return MiniGame1Tutorial::Instance();
    if (type == "MiniGame3Tutorial") return MiniGame3Tutorial::Instance();
    return Minigame5Tutorial::Instance();
  };
  EXPECT_EQ(instance(), static_cast<const void*>(first));
  // Loading replaces the first scene and its hints. From here on, first and second serve only as
  // addresses to compare and must not be dereferenced.
  ASSERT_TRUE(t.loadScene("Second").ok());
  EXPECT_NE(instance(), static_cast<const void*>(first));
  EXPECT_NE(instance(), static_cast<const void*>(second));
  EXPECT_EQ(instance(), static_cast<const void*>(holder().components().front().get()));
}

INSTANTIATE_TEST_SUITE_P(Hints, TutorialHintTest, ::testing::ValuesIn(kHints),
                         [](const auto& testInfo) { return std::string(testInfo.param.type); });

}  // namespace
}  // namespace game
