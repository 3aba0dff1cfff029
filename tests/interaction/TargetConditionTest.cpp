/*
 * Checks when target conditions report done, good, overdone or failed, mostly by calling
 * TargetCondition() by hand instead of moving an item over the target. Each scene is assembled as
 * JSON, and the condition's callback lists leave named notes on an InteractionProbe, which the
 * tests count. One call stands for one fixed step of 0.02 s, so numbers of calls translate
 * directly into contact time, and TargetEffects_Stop() plays the end of the contact. The last
 * fixture drags a real ItemDrag over a target to show that contact produces the same calls and
 * that a finished target finishes the item.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InteractionFixture.h"
#include "interaction/ItemDrag.h"
#include "interaction/TargetCondition_DragToPlace.h"
#include "interaction/TargetCondition_FadeIn.h"
#include "interaction/TargetCondition_FadeOut.h"
#include "interaction/TargetCondition_FinishAfterPeriodOfTime.h"
#include "interaction/TargetCondition_RightAmountOfTime.h"
#include "platform/core/ProcessStatics.h"
#include "platform/physics/BoxCollider2D.h"
#include "sdk/ClickObject.h"
#include "sound/SoundManager.h"

namespace game::test {
namespace {

// Makes a callback list with one entry that leaves `what` on the probe, where count(what) finds
// it. The text is pasted in unescaped, so it must not contain quotes.
std::string note(std::string_view what) {
  return R"([{"target": "Probe", "component": "InteractionProbe", "operation": "Note", "arg": ")" + std::string(what) +
         R"("}])";
}

// One target object "Spot" (an image of the given alpha, a collider and the condition), and the
// probe the condition's callback lists report to. `children` goes under the spot.
std::string spotScene(std::string_view condition, float alpha = 1, bool withImage = true,
                      std::string_view children = "[]", std::string_view extraRoots = "") {
  // Carries its own trailing comma, so leaving the image out still gives a valid component list.
  std::string image =
      withImage ? R"({"type": "Image", "fields": {"color": [1, 1, 1, )" + std::to_string(alpha) + "]}}," : "";
  std::string s = R"({"objects": [{"name": "Spot", "rect": {"size": [200, 200]}, "children": )" +
                  std::string(children) + R"(, "components": [)" + image +
                  R"({"type": "BoxCollider2D", "fields": {"useRectSize": true}}, )" + std::string(condition) +
                  R"(]}, {"name": "Probe", "components": [{"type": "InteractionProbe"}]})";
  // The root list is still open at this point, which is what lets more roots such as the
  // SoundManager template be appended.
  if (!extraRoots.empty()) s += ", " + std::string(extraRoots);
  return s + "]}";
}

// Process-wide statics are reset on both sides of each test, so that a SoundManager instance from
// one test is not found by the next; PeriodOfTimeWorksWithoutASoundManager depends on that. `t` is
// built before SetUp() and destroyed after TearDown(), so both resets run while the world exists.
struct ConditionTest : ::testing::Test {
  pc::test::TestWorld t{fiftyFps()};
  InteractionProbe* probe = nullptr;

  void SetUp() override { pc::ProcessStatics::resetAll(); }
  void TearDown() override { pc::ProcessStatics::resetAll(); }
  template <class C>
  C* load(const std::string& scene) {
    // C may be TargetConditionBase, which lets one test loop over several condition types. The
    // function returns a value, so it can only use EXPECT; ASSERT needs a void function. Some
    // tests load more than once, so `probe` and the returned pointer are valid for the latest
    // scene only.
    t.addScene("Spot", scene);
    EXPECT_TRUE(t.loadScene("Spot").ok());
    t.frames(1);
    probe = t.find("Probe")->getComponent<InteractionProbe>();
    return t.find("Spot")->getComponent<C>();
  }
  float alpha() { return t.find("Spot")->getComponent<pc::Image>()->color.a; }
  bool colliderOn() { return t.find("Spot")->getComponent<pc::BoxCollider2D>()->enabled(); }
};

// --- fades ---

struct FadeCase {
  // A call changes alpha by fadeAmount / 1000: 250 takes 0.5 to 0.75, and 100 takes 0.95 to 1.05.
  // The result is not clamped to the range 0 to 1.
  const char* name;
  bool fadeIn;
  float startAlpha;
  float fadeAmount;
  int finishingCall;  // 0: not within 200 calls
  float alphaAfterFirstCall;
};
// googletest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class Fades : public ConditionTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, FinishOnTheFirstCallPastTheLimit) {
  const FadeCase& c = GetParam();
  const std::string type = c.fadeIn ? "TargetCondition_FadeIn" : "TargetCondition_FadeOut";
  auto* condition = load<TargetConditionBase>(spotScene(R"({"type": ")" + type + R"(", "fields": {"fadeAmount": )" +
                                                            std::to_string(c.fadeAmount) + R"(, "event_TargetDone": )" +
                                                            note("done") + "}}",
                                                        c.startAlpha));
  ASSERT_NE(condition, nullptr);
  int finishedAt = 0;
  // Ends at the first call that leaves a note, so finishedAt is exactly that call, or 0 after 200
  // calls without one.
  for (int call = 1; call <= 200 && finishedAt == 0; ++call) {
    condition->TargetCondition();
    if (call == 1) {
      EXPECT_FLOAT_EQ(alpha(), c.alphaAfterFirstCall);
    }
    if (probe->count("done") > 0) finishedAt = call;
  }
  EXPECT_EQ(finishedAt, c.finishingCall);
  // With a zero amount alpha never moves, so the target has to stay touchable and the checks for a
  // finished fade do not apply.
  if (c.finishingCall == 0) {
    EXPECT_TRUE(colliderOn());
    return;
  }
  EXPECT_FALSE(colliderOn()) << "no item touches a finished fade again";
  // Matches the logged text letter for letter, including the spelling "Aplha".
  EXPECT_TRUE(t.hasLog("Aplha limit reached: "));
  const float finalAlpha = alpha();
  for (int i = 0; i < 5; ++i) condition->TargetCondition();
  EXPECT_EQ(probe->count("done"), 1) << "done once, then inert";
  EXPECT_FLOAT_EQ(alpha(), finalAlpha);
}

// The limit is tested before the step, so the finishing call itself leaves alpha alone. Fading in
// from 0.5 by 0.25 gives 0.75 and 1.0 after two calls, and the third finds the limit reached.
// Fading out from 1 reaches 0 after four calls and finishes on the fifth. A target that starts at
// its limit finishes on call 1 with its alpha unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, Fades,
                         ::testing::Values(FadeCase{"InFromAlmostOpaqueOvershoots", true, 0.95f, 100, 2, 1.05f},
                                           FadeCase{"InInQuarterSteps", true, 0.5f, 250, 3, 0.75f},
                                           FadeCase{"InAlreadyOpaqueAtOnce", true, 1, 100, 1, 1},
                                           FadeCase{"InWithZeroAmountNeverFinishes", true, 0, 0, 0, 0},
                                           FadeCase{"OutOfTransparentAtOnce", false, 0, 100, 1, 0},
                                           FadeCase{"OutInQuarterSteps", false, 1, 250, 5, 0.75f},
                                           FadeCase{"OutUndershoots", false, 0.05f, 100, 2, -0.05f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// One error comes from loading and one from the first call; the second call adds none, which keeps
// a contact lasting many steps from flooding the log.
TEST_F(ConditionTest, FadeWithoutAnImageIsAConfigurationErrorAndDoesNothing) {
  for (const char* type : {"TargetCondition_FadeIn", "TargetCondition_FadeOut"}) {
    t.clearLog();
    auto* condition = load<TargetConditionBase>(
        spotScene(R"({"type": ")" + std::string(type) + R"(", "fields": {"fadeAmount": 500, "event_TargetDone": )" +
                      note("done") + "}}",
                  1, false));
    EXPECT_EQ(errorCount(t, "Image component is missing!"), 1) << type;
    condition->TargetCondition();
    condition->TargetCondition();
    EXPECT_EQ(probe->count("done"), 0) << type;
    EXPECT_EQ(errorCount(t, "Image component is missing!"), 2) << type << ": the calls are reported once";
  }
}

// --- mixing for a period of time ---

constexpr const char* kDishChildren = R"([{"name": "Dish", "children": [{"name": "DishFood3"}]}])";

// The period is tested before time is added. Three calls bring the timer to 0.02, 0.04 and 0.06,
// past the 0.05 asked for, yet only the fourth call finds it reached and reports done. That call
// no longer turns the food, so the angle stays at the 3 degrees of the third.
TEST_F(ConditionTest, PeriodOfTimeAccruesOneStepPerCallAndMixesTheDish) {
  auto* condition = load<TargetCondition_FinishAfterPeriodOfTime>(
      spotScene(R"({"type": "TargetCondition_FinishAfterPeriodOfTime", "fields": {"effectTriggerEnum": 1,
                   "periodOfTime": 0.05, "event_TargetDone": )" +
                    note("done") + "}}",
                1, true, kDishChildren, R"({"template": "templates/SoundManager.json"})"));
  pc::SceneObject* food = t.find("Spot/Dish/DishFood3");
  ASSERT_NE(SoundManager::Instance(), nullptr);
  std::vector<float> angles;
  for (int call = 1; call <= 3; ++call) {
    condition->TargetCondition();
    angles.push_back(food->localEulerAngles().z);
  }
  EXPECT_EQ(angles, (std::vector<float>{3, 0, 3})) << "turns back and forth by 3 degrees";
  EXPECT_FLOAT_EQ(condition->timer, 0.06f);
  EXPECT_EQ(probe->count("done"), 0);
  condition->TargetCondition();
  EXPECT_EQ(probe->count("done"), 1) << "done at the first call that finds the period reached";
  EXPECT_TRUE(condition->targetDone);
  condition->TargetCondition();
  EXPECT_EQ(probe->count("done"), 1);
  EXPECT_FLOAT_EQ(food->localEulerAngles().z, 3) << "nothing moves once done";
  t.frames(1);
  int plays = 0;
  for (const auto& e : t.soundEvents()) plays += e.action == "play" && e.source == "MixingFood" ? 1 : 0;
  EXPECT_EQ(plays, 1) << "played once and not restarted while it plays";
}

// The same order of test and effect seen from the other end: 0 is already reached on the first
// call, so the food does not turn and no sound starts.
TEST_F(ConditionTest, PeriodOfZeroFinishesAtOnceWithoutTheEffect) {
  auto* condition = load<TargetCondition_FinishAfterPeriodOfTime>(
      spotScene(R"({"type": "TargetCondition_FinishAfterPeriodOfTime", "fields": {"effectTriggerEnum": 1,
                   "periodOfTime": 0, "event_TargetDone": )" +
                    note("done") + "}}",
                1, true, kDishChildren, R"({"template": "templates/SoundManager.json"})"));
  condition->TargetCondition();
  EXPECT_EQ(probe->count("done"), 1);
  EXPECT_FLOAT_EQ(t.find("Spot/Dish/DishFood3")->localEulerAngles().z, 0);
  t.frames(1);
  for (const auto& e : t.soundEvents()) EXPECT_FALSE(e.action == "play" && e.source == "MixingFood");
}

// With 0.03 s the timer stands at 0.04 after two calls and the third reports done. The sound is
// optional and its absence must not hold up the count.
TEST_F(ConditionTest, PeriodOfTimeWorksWithoutASoundManager) {
  auto* condition = load<TargetCondition_FinishAfterPeriodOfTime>(
      spotScene(R"({"type": "TargetCondition_FinishAfterPeriodOfTime", "fields": {"effectTriggerEnum": 2,
                   "periodOfTime": 0.03, "event_TargetDone": )" +
                    note("done") + "}}",
                1, true, kDishChildren));
  ASSERT_EQ(SoundManager::Instance(), nullptr);
  for (int i = 0; i < 3; ++i) condition->TargetCondition();
  EXPECT_EQ(probe->count("done"), 1);
}

// The default empty child list leaves out Dish/DishFood3. The turning is skipped, but the fourth
// call still finishes the 0.05 s period as it does with a dish.
TEST_F(ConditionTest, PeriodOfTimeOnATargetWithoutTheDishStillCountsItsTime) {
  auto* condition = load<TargetCondition_FinishAfterPeriodOfTime>(
      spotScene(R"({"type": "TargetCondition_FinishAfterPeriodOfTime", "fields": {"effectTriggerEnum": 1,
                   "periodOfTime": 0.05, "event_TargetDone": )" +
                note("done") + "}}"));
  for (int i = 0; i < 4; ++i) condition->TargetCondition();
  EXPECT_EQ(probe->count("done"), 1);
  EXPECT_EQ(errorCount(t, "Dish/DishFood3"), 1) << "reported once, not at every step";
}

// The first load leaves effectTriggerEnum at its default, which is refused with an error while
// loading. The second sets 1, and the shorter search text then rules out any error that mentions
// the field.
TEST_F(ConditionTest, TimedConditionsRefuseTheOnContactMode) {
  for (const char* type : {"TargetCondition_FinishAfterPeriodOfTime", "TargetCondition_RightAmountOfTime"}) {
    t.clearLog();
    load<TargetConditionBase>(spotScene(R"({"type": ")" + std::string(type) + R"("})"));
    EXPECT_EQ(errorCount(t, "effectTriggerEnum should be set OnTriggerStay or OnRub for this effect"), 1) << type;
    t.clearLog();
    load<TargetConditionBase>(
        spotScene(R"({"type": ")" + std::string(type) + R"(", "fields": {"effectTriggerEnum": 1}})"));
    EXPECT_EQ(errorCount(t, "effectTriggerEnum"), 0) << type;
  }
}

// The scene asks for mode 2 and the condition overrides it. Unlike the fades and the timed period,
// it has no done-once guard, so two calls give two notes.
TEST_F(ConditionTest, DragToPlaceIsAlwaysDrivenOnContact) {
  auto* condition = load<TargetCondition_DragToPlace>(
      spotScene(R"({"type": "TargetCondition_DragToPlace", "fields": {"effectTriggerEnum": 2, "event_TargetDone": )" +
                note("done") + "}}"));
  EXPECT_EQ(condition->effectTriggerEnum, EEffectTriggerEnum::OnTriggerEnter);
  condition->TargetCondition();
  condition->TargetCondition();
  EXPECT_EQ(probe->count("done"), 2) << "every call is a done target";
}

// --- the right amount of time ---

struct WindowCase {
  // `good` and `over` are notes left while the contact lasts, `done` and `fail` the verdict left
  // when it ends.
  const char* name;
  int calls;  // of 0.02 s each, then the contact ends
  int good, over, done, fail;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class RightAmountOfTime : public ConditionTest, public ::testing::WithParamInterface<WindowCase> {};

// minTime and maxTime are what three and ten calls add up to, so both bounds are hit on the dot.
TEST_P(RightAmountOfTime, GivesItsVerdictWhenTheContactEnds) {
  const WindowCase& c = GetParam();
  // Adds the step up in float instead of multiplying, so the bounds carry the same rounding as a
  // repeated sum. threeSteps is taken after the third addition, about 0.06, and tenSteps after the
  // tenth, about 0.2.
  float threeSteps = 0, tenSteps = 0;
  for (int i = 0; i < 10; ++i) {
    tenSteps += 0.02f;
    if (i == 2) threeSteps = tenSteps;
  }
  // Nine significant digits are enough for any float to survive the trip through text, so the
  // exact comparisons below can hold.
  auto* condition = load<TargetCondition_RightAmountOfTime>(
      spotScene(R"({"type": "TargetCondition_RightAmountOfTime", "fields": {"effectTriggerEnum": 1, "minTime": )" +
                fmt::format("{:.9g}", threeSteps) + R"(, "maxTime": )" + fmt::format("{:.9g}", tenSteps) +
                R"(, "event_TargetDone": )" + note("done") + R"(, "event_BecameGoodDone": )" + note("good") +
                R"(, "event_BecameOverDone": )" + note("over") + R"(, "event_TargetFail": )" + note("fail") + "}}"));
  ASSERT_EQ(condition->minTime, threeSteps);
  ASSERT_EQ(condition->maxTime, tenSteps);
  for (int i = 0; i < c.calls; ++i) condition->TargetCondition();
  EXPECT_EQ(probe->count("good"), c.good);
  EXPECT_EQ(probe->count("over"), c.over);
  EXPECT_EQ(probe->count("done"), 0) << "no verdict while the contact lasts";
  // Ending the contact gives the verdict and then puts timer, state and both flags back to the
  // start, whatever the verdict was. Without that the next contact would begin with leftover time.
  condition->TargetEffects_Stop();
  EXPECT_EQ(probe->count("done"), c.done);
  EXPECT_EQ(probe->count("fail"), c.fail);
  EXPECT_EQ(condition->timer, 0);
  EXPECT_EQ(condition->tgd, ETargetDoneGood::UnderDone);
  EXPECT_FALSE(condition->goodDoneFlag);
  EXPECT_FALSE(condition->overDoneFlag);
}

// minTime has to be exceeded, while maxTime only has to be reached. Three calls hit minTime
// exactly and give nothing; the fourth gives "good", and leaving then gives "done". The tenth call
// hits maxTime and adds "over", so leaving gives "fail" in place of "done", although "good" was
// noted on the way.
INSTANTIATE_TEST_SUITE_P(Cases, RightAmountOfTime,
                         ::testing::Values(WindowCase{"NoDwell", 0, 0, 0, 0, 0},
                                           WindowCase{"ExactlyMinTimeIsNotEnough", 3, 0, 0, 0, 0},
                                           WindowCase{"JustPastMinTimeIsGood", 4, 1, 0, 1, 0},
                                           WindowCase{"GoodOnlyOnceWhileItLasts", 9, 1, 0, 1, 0},
                                           WindowCase{"ReachingMaxTimeIsOverdoneOnce", 10, 1, 1, 0, 1},
                                           WindowCase{"LongOverdoneDwellStillOnce", 30, 1, 1, 0, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Bounds written as the scene writes them: a dwell of exactly minTime (25 steps of 0.02 s) or
// just short of maxTime must not be pushed over its bound by float sums of the step.
TEST_F(ConditionTest, RightAmountOfTimeCountsStepsAtRoundBounds) {
  struct Case {
    int calls;
    int good, over, done, fail;
  };
  // At 0.02 s per call, 25 calls are exactly 0.5 and not yet good, while 26 are 0.52 and good. 49
  // calls are 0.98 and still good; 50 reach 1.0 and are overdone. A sum that drifts by a tiny
  // amount would shift one of these cases by a whole call.
  const Case cases[] = {{25, 0, 0, 0, 0}, {26, 1, 0, 1, 0}, {49, 1, 0, 1, 0}, {50, 1, 1, 0, 1}};
  auto* condition = load<TargetCondition_RightAmountOfTime>(
      spotScene(R"({"type": "TargetCondition_RightAmountOfTime", "fields": {"effectTriggerEnum": 1, "minTime": 0.5,
                   "maxTime": 1.0, "event_TargetDone": )" +
                note("done") + R"(, "event_BecameGoodDone": )" + note("good") + R"(, "event_BecameOverDone": )" +
                note("over") + R"(, "event_TargetFail": )" + note("fail") + "}}"));
  ASSERT_FLOAT_EQ(t->time().fixedDeltaTime, 0.02f);
  // All cases run on the same condition, so each relies on the previous TargetEffects_Stop()
  // having reset it; only the probe's notes are cleared by hand.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    probe->marks.clear();
    for (int i = 0; i < c.calls; ++i) condition->TargetCondition();
    EXPECT_EQ(probe->count("good"), c.good);
    EXPECT_EQ(probe->count("over"), c.over);
    condition->TargetEffects_Stop();
    EXPECT_EQ(probe->count("done"), c.done);
    EXPECT_EQ(probe->count("fail"), c.fail);
  }
}

TEST_F(ConditionTest, RightAmountOfTimeCanBeDoneAgainAfterEachContact) {
  auto* condition = load<TargetCondition_RightAmountOfTime>(
      spotScene(R"({"type": "TargetCondition_RightAmountOfTime", "fields": {"effectTriggerEnum": 1, "minTime": 0.05,
                   "maxTime": 0.1, "event_TargetDone": )" +
                note("done") + R"(, "event_TargetFail": )" + note("fail") + "}}"));
  for (int contact = 0; contact < 3; ++contact) {
    for (int i = 0; i < 4; ++i) condition->TargetCondition();
    condition->TargetEffects_Stop();
  }
  for (int i = 0; i < 8; ++i) condition->TargetCondition();
  condition->TargetEffects_Stop();
  EXPECT_EQ(probe->count("done"), 3);
  EXPECT_EQ(probe->count("fail"), 1);
}

// --- driven by a real item ---

struct DrivenByAnItem : ::testing::Test {
  pc::test::TestWorld t{fiftyFps()};
  ItemDrag* item = nullptr;
  InteractionProbe* probe = nullptr;
  void load(std::string_view itemFields, std::string_view conditionA) {
    t.addScene("Drag", dragScene(itemFields, conditionA));
    ASSERT_TRUE(t.loadScene("Drag").ok());
    t.frames(1);
    item = t.find("Canvas/Shelf/Tool")->getComponent<ItemDrag>();
    probe = t.find("Canvas/Probe")->getComponent<InteractionProbe>();
  }
  // Presses the item at its centre and moves by 20 units. No release follows, so one grab serves
  // all later dwells of a test.
  void grab() {
    const pc::Vec2 at = pc::test::TestWorld::centreOf(item->object());
    t.press(at);
    t.move(at + pc::Vec2{0, 20});
  }
  // The first point lies on TargetA and the second away from it. The verdict comes only when the
  // contact ends, so the item has to leave, and the two frames give that end time to be noticed.
  void dwellOnA(double seconds) {
    t.move(1160, 540);
    t.seconds(seconds);
    t.move(700, 800);
    t.frames(2);
  }
};

// Same list as note(), but in this scene the probe sits under the canvas and needs the longer
// path.
std::string probeNote(std::string_view what) {
  return R"([{"target": "Canvas/Probe", "component": "InteractionProbe", "operation": "Note", "arg": ")" +
         std::string(what) + R"("}])";
}

// The three dwells share one grab and one condition. 0.1 s is below minTime 0.2 and gives nothing,
// 1.0 s is beyond maxTime 0.5 and fails, and 0.3 s lies between them. With targetsToBeDone at 1,
// that single success also ends the dragging.
TEST_F(DrivenByAnItem, DwellWindowDecidesWhenTheItemLeaves) {
  load(
      R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"], "itemDone": )" + probeNote("itemDone"),
      R"({"type": "TargetCondition_RightAmountOfTime", "fields": {"effectTriggerEnum": 1, "minTime": 0.2, "maxTime": 0.5,
           "event_TargetDone": )" +
          probeNote("done") + R"(, "event_TargetFail": )" + probeNote("fail") + "}}");
  grab();
  dwellOnA(0.1);
  EXPECT_EQ(probe->count("done") + probe->count("fail"), 0) << "too short: nothing";
  dwellOnA(1.0);
  EXPECT_EQ(probe->count("fail"), 1) << "too long: failed, and the child may try again";
  EXPECT_TRUE(item->isDraggable);
  dwellOnA(0.3);
  EXPECT_EQ(probe->count("done"), 1);
  EXPECT_FALSE(item->isDraggable) << "the good dwell finished the item";
}

TEST_F(DrivenByAnItem, DwellingOnAFadeInTargetFadesItAndSwitchesItsColliderOff) {
  load(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"])",
       R"({"type": "Image", "fields": {"color": [1, 1, 1, 0], "raycastTarget": false}},
          {"type": "TargetCondition_FadeIn", "fields": {"effectTriggerEnum": 1, "fadeAmount": 100,
           "event_TargetDone": )" +
           probeNote("done") + "}}");
  grab();
  t.move(1160, 540);
  t.frames(5);
  const float partly = t.find("Canvas/TargetA")->getComponent<pc::Image>()->color.a;
  EXPECT_GT(partly, 0.2f);
  EXPECT_LT(partly, 1.0f);
  EXPECT_EQ(probe->count("done"), 0);
  t.frames(10);
  EXPECT_EQ(probe->count("done"), 1);
  EXPECT_FALSE(t.find("Canvas/TargetA")->getComponent<pc::BoxCollider2D>()->enabled());
  EXPECT_FALSE(item->isDraggable);
}

}  // namespace
}  // namespace game::test
