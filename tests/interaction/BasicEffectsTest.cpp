/*
 * Sends effect messages by name to objects in small scenes written as JSON, then checks what they
 * did to animators, item lists, images and drag items. A test builds its scene text, loads it into
 * the fixture's world, steps frames and reads the components back. Finish events arrive at a probe
 * object whose notes are counted, and configuration mistakes are counted from the logged errors.
 * Order matters throughout: some results show as soon as the message returns, while state changes,
 * fades and destruction need frames to run first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InteractionFixture.h"
#include "interaction/BasicEffects_AnimatorStateManager.h"
#include "interaction/BasicEffects_ItemGroupManager.h"
#include "interaction/ItemDrag.h"
#include "interaction/OtherBasicEffects.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineAsset.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game::test {
namespace {

// Builds a listener list, as JSON, that makes the Probe object record the given word. The word is
// pasted in unescaped, so it must hold no quotes or backslashes.
std::string note(std::string_view what) {
  return R"([{"target": "Probe", "component": "InteractionProbe", "operation": "Note", "arg": ")" + std::string(what) +
         R"("}])";
}

// A machine whose "Counter" selects one of three states, so the counter shows in the state too.
constexpr const char* kCounterMachine = R"({
  "parameters": [{"name": "Counter", "type": "int"}],
  "states": [{"name": "Idle"}, {"name": "Stage1"}, {"name": "Stage2"}],
  "transitions": [
    {"from": "any", "to": "Idle", "conditions": [{"param": "Counter", "mode": "equals", "value": 0}]},
    {"from": "any", "to": "Stage1", "conditions": [{"param": "Counter", "mode": "equals", "value": 1}]},
    {"from": "any", "to": "Stage2", "conditions": [{"param": "Counter", "mode": "equals", "value": 2}]}]})";

// Owns one world per test. The probe pointer stays null until load() succeeds, so tests that build
// their scene another way must not use it.
struct EffectsTest : ::testing::Test {
  pc::test::TestWorld t{fiftyFps()};
  InteractionProbe* probe = nullptr;

  // Takes one or more JSON objects separated by commas and appends the Probe after them. An empty
  // string would leave a leading comma and break the scene text.
  void load(const std::string& objects) {
    t.addScene("Effects",
               R"({"objects": [)" + objects + R"(, {"name": "Probe", "components": [{"type": "InteractionProbe"}]}]})");
    // A failed assertion here leaves only this helper, not the test that called it; the probe then
    // stays null.
    ASSERT_TRUE(t.loadScene("Effects").ok());
    probe = t.find("Probe")->getComponent<InteractionProbe>();
  }
  // Gives the animator at this path the counter machine. The tests call it before their first
  // frame, so the machine is in place when stepping starts.
  pc::Animator* animatorOn(std::string_view path) {
    pc::Animator* a = t.find(path)->getComponent<pc::Animator>();
    auto machine = pc::StateMachineAsset::parse(kCounterMachine, "counter", t->assets());
    EXPECT_TRUE(machine.ok());
    a->controller = machine.value();
    return a;
  }
};

// --- the animator's counter ---

TEST_F(EffectsTest, AnimatorStateManagerCountsTheAnimatorOnItsOwnObjectByDefault) {
  load(R"({"name": "Pet", "components": [{"type": "Animator"}, {"type": "BasicEffects_AnimatorStateManager"}]})");
  pc::Animator* anim = animatorOn("Pet");
  t.frames(1);
  pc::SceneObject* pet = t.find("Pet");
  ASSERT_TRUE(pet->sendMessage("Effect_IncreaseStateCounter"));
  ASSERT_TRUE(pet->sendMessage("Effect_IncreaseStateCounter"));
  // The parameter changes as soon as the message returns, but the state follows only when a frame
  // evaluates the transitions. Two increases before one frame therefore lead straight to Stage2.
  EXPECT_EQ(anim->getInteger("Counter"), 2);
  t.frames(1);
  EXPECT_EQ(anim->currentStateName(), "Stage2");
  ASSERT_TRUE(pet->sendMessage("Effect_DecreaseStateCounter"));
  EXPECT_EQ(anim->getInteger("Counter"), 1);
  t.frames(1);
  EXPECT_EQ(anim->currentStateName(), "Stage1");
}

TEST_F(EffectsTest, AnimatorStateManagerUsesTheAnimatorSetInTheScene) {
  // The Counter object has an animator of its own as well, so the test can tell the configured one
  // from the default.
  load(R"({"name": "Pet", "components": [{"type": "Animator"}]},
          {"name": "Counter", "components": [{"type": "Animator"}, {"type": "BasicEffects_AnimatorStateManager", "fields": {"anim": "Pet"}}]})");
  pc::Animator* pet = animatorOn("Pet");
  pc::Animator* own = animatorOn("Counter");
  t.frames(1);
  t.find("Counter")->sendMessage("Effect_IncreaseStateCounter");
  EXPECT_EQ(pet->getInteger("Counter"), 1);
  EXPECT_EQ(own->getInteger("Counter"), 0);
}

TEST_F(EffectsTest, AnimatorStateManagerWithoutAnAnimatorIsAConfigurationError) {
  load(R"({"name": "Pet", "components": [{"type": "BasicEffects_AnimatorStateManager"}]})");
  t.frames(1);
  EXPECT_EQ(errorCount(t, "Pet: BasicEffects_AnimatorStateManager wanted component Animator (not found)"), 1);
  t.find("Pet")->sendMessage("Effect_IncreaseStateCounter");  // logged, not a crash
  // The count matches on part of the text, so the first frame's error is included: one from
  // startup plus one from the message makes 2.
  EXPECT_EQ(errorCount(t, "BasicEffects_AnimatorStateManager"), 2);
}

// --- series of objects ---

std::string groupScene(int count, bool firstShown) {
  // Writes the Group object first and then its items as siblings. For example, groupScene(3, true)
  // lists Item0 to Item2 and starts with only Item0 active; with firstShown false, all start
  // hidden.
  std::string s = R"({"name": "Group", "components": [{"type": "BasicEffects_ItemGroupManager", "fields": {"items": [)";
  for (int i = 0; i < count; ++i) s += (i ? ", " : "") + std::string(R"("Item)") + std::to_string(i) + R"(")";
  // The listener list goes in without quotes because it is already a JSON array. The closing
  // brackets end the fields, the component, the component list and the Group object.
  s += R"(], "finishedGroupOfItems": )" + note("finished") + "}}]}";
  for (int i = 0; i < count; ++i)
    s += R"(, {"name": "Item)" + std::to_string(i) + R"(", "active": )" + (i == 0 && firstShown ? "true" : "false") +
         "}";
  return s;
}

TEST_F(EffectsTest, ActivateOneByOneRevealsTheNextAndFinishesOnTheLastCall) {
  load(groupScene(3, true));
  auto* group = t.find("Group")->getComponent<BasicEffects_ItemGroupManager>();
  // Tests each reference before using it, so a destroyed item reads as not shown.
  auto shown = [&] {
    std::vector<bool> v;
    for (const auto& item : group->items) v.push_back(item && item->activeSelf());
    return v;
  };
  // The argument tells whether to retire the previous object. Item0 is already visible, so the
  // first call reveals Item1, the second Item2, and the third finds nothing left and finishes with
  // the counter at 3.
  t.find("Group")->sendMessage("Effect_ActivateOneByOneForward", false);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  t.find("Group")->sendMessage("Effect_ActivateOneByOneForward", false);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(probe->count("finished"), 0);
  t.find("Group")->sendMessage("Effect_ActivateOneByOneForward", false);
  EXPECT_EQ(probe->count("finished"), 1);
  EXPECT_EQ(group->counter, 3);

  t.find("Group")->sendMessage("Effect_ActivateOneByOneForward", false);
  EXPECT_EQ(probe->count("finished"), 1) << "an exhausted series is a scene error, not a second finish";
  EXPECT_EQ(errorCount(t, "outside the 3 items"), 1);
}

TEST_F(EffectsTest, ActivateOneByOneCanRetireEachPreviousObject) {
  load(groupScene(3, true));
  t.find("Group")->sendMessage("Effect_ActivateOneByOneForward", true);
  // Retiring takes effect only once a frame has run. The lookup also finds inactive objects, so a
  // null result means destroyed and not merely hidden.
  t.frames(1);
  EXPECT_EQ(t.find("Item0"), nullptr) << "retired";
  EXPECT_TRUE(t.find("Item1")->activeSelf());
}

TEST_F(EffectsTest, DeactivateOneByOneHidesInTurnAndFinishesOnTheThirdCall) {
  load(groupScene(3, true));
  auto* group = t.find("Group")->getComponent<BasicEffects_ItemGroupManager>();
  // The scene shows only Item0. Without this, the checks on Item1 and Item2 would pass even if the
  // calls hid nothing.
  for (const auto& item : group->items) item->setActive(true);
  for (int call = 1; call <= 3; ++call) {
    // Only the second call asks for destruction, so Item1 alone should be gone afterwards. Its
    // reference can still be read right after the call because the object lasts until the frame
    // ends.
    t.find("Group")->sendMessage("Effect_DeactivateOneByOneForward", call == 2);
    EXPECT_FALSE(group->items[static_cast<std::size_t>(call - 1)]->activeSelf());
    EXPECT_EQ(probe->count("finished"), call == 3 ? 1 : 0) << "call " << call;
  }
  t.frames(1);
  EXPECT_FALSE(group->items[1]) << "destroyed on the call that asked for it";
  EXPECT_TRUE(group->items[0] && group->items[2]);
}

TEST_F(EffectsTest, CounterCanBeMovedToEitherEnd) {
  load(groupScene(4, true));
  pc::SceneObject* g = t.find("Group");
  auto* group = g->getComponent<BasicEffects_ItemGroupManager>();
  g->sendMessage("SetCounterToMax");
  // The maximum is the last index, 3 for four items, so the next activation has no item after it
  // and finishes the series.
  EXPECT_EQ(group->counter, 3);
  g->sendMessage("Effect_ActivateOneByOneForward", false);
  EXPECT_EQ(probe->count("finished"), 1);
  g->sendMessage("SetCounterToZero");
  g->sendMessage("Effect_DeactivateOneByOneForward", false);
  // Accepts either a missing Item0 or a hidden one.
  EXPECT_FALSE(t.find("Item0") && t.find("Item0")->activeSelf());
  EXPECT_EQ(group->counter, 1);
}

// --- single-object effects ---

// Counts physics steps and records the alpha of the image on its object at each one.
class StepCounter : public pc::Component {
 public:
  // Only grows, so tests take a reading when the effect starts and compare differences.
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};
// Registration lets scene JSON name this component; it exposes no fields.
PC_REGISTER_TYPE(StepCounter, [](pc::TypeBuilder<StepCounter>&) {});

TEST_F(EffectsTest, SoftAppearTakesTenPhysicsStepsAtATenth) {
  load(R"({"name": "Steps", "components": [{"type": "StepCounter"}]},
          {"name": "Bubble", "active": false, "rect": {"size": [100, 100]}, "components": [
             {"type": "Image", "fields": {"color": "#FF0000"}}, {"type": "OtherBasicEffects"}]})");
  t.frames(1);
  pc::SceneObject* bubble = t.find("Bubble");
  auto* counter = t.find("Steps")->getComponent<StepCounter>();
  ASSERT_TRUE(bubble->sendMessage("Effect_SoftAppear", 0.1f));
  auto* image = bubble->getComponent<pc::Image>();
  EXPECT_TRUE(bubble->activeSelf());
  // The image was loaded red, so this shows that the effect replaces the whole colour and not just
  // the alpha.
  EXPECT_EQ(image->color, pc::Color::white().withAlpha(0));
  const int before = counter->steps;
  while (image->color.a < 1 && counter->steps - before < 50) t.frames(1);
  // Going from 0 to 1 by 0.1 a step takes 10 steps. The loop's limit of 50 keeps a stalled fade
  // from hanging the test.
  EXPECT_EQ(counter->steps - before, 10);
  t.frames(5);
  // Ten float additions of 0.1 can land slightly above 1, hence the margin. One extra step would
  // give about 1.1 and fail.
  EXPECT_LT(image->color.a, 1.01f) << "it stops once opaque";
  EXPECT_TRUE(bubble->activeSelf());
}

TEST_F(EffectsTest, SoftDisappearTakesTenPhysicsStepsThenHidesAndResetsTheColour) {
  load(R"({"name": "Steps", "components": [{"type": "StepCounter"}]},
          {"name": "Bubble", "rect": {"size": [100, 100]}, "components": [
             {"type": "Image", "fields": {"color": [1, 1, 1, 0.3]}}, {"type": "OtherBasicEffects"}]})");
  t.frames(1);
  pc::SceneObject* bubble = t.find("Bubble");
  auto* counter = t.find("Steps")->getComponent<StepCounter>();
  auto* image = bubble->getComponent<pc::Image>();
  ASSERT_TRUE(bubble->sendMessage("Effect_SoftDisappear", 0.1f));
  EXPECT_EQ(image->color.a, 1) << "starts opaque whatever it was";
  const int before = counter->steps;
  int lastVisibleStep = 0;
  while (bubble->activeSelf() && counter->steps - before < 50) {
    // Read before the frame runs, so it ends up holding the step count of the last moment the
    // bubble was still active.
    lastVisibleStep = counter->steps - before;
    t.frames(1);
  }
  EXPECT_EQ(lastVisibleStep, 10) << "visible through ten steps of fading";
  EXPECT_FALSE(bubble->activeSelf());
  // The alpha is back at 1 although the fade ended at nothing, so the object would be opaque if
  // shown again.
  EXPECT_EQ(image->color, pc::Color::white());
}

TEST_F(EffectsTest, EnableDragableItemSwitchesTheItemAndItsTargets) {
  t.addScene("Drag", dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA", "Canvas/TargetB"],
                                  "itemDone": [{"target": "Canvas/Probe", "component": "InteractionProbe", "operation": "Note", "arg": "itemDone"}])",
                               R"({"type": "ProbeCondition", "fields": {"effectTriggerEnum": 1}})"));
  ASSERT_TRUE(t.loadScene("Drag").ok());
  pc::SceneObject* tool = t.find("Canvas/Shelf/Tool");
  // Added before the first frame, so the effect component is there to receive the messages below.
  tool->addComponent<OtherBasicEffects>();
  t.frames(1);
  auto* item = tool->getComponent<ItemDrag>();
  auto* condition = t.find("Canvas/TargetA")->getComponent<ProbeCondition>();

  ASSERT_TRUE(tool->sendMessage("Effect_EnableDragableItem", false));
  EXPECT_FALSE(item->isDraggable);
  EXPECT_FALSE(tool->getComponent<pc::BoxCollider2D>()->enabled());
  EXPECT_FALSE(tool->getComponent<pc::Rigidbody2D>()->isSimulated());
  EXPECT_FALSE(t.find("Canvas/TargetA")->getComponent<pc::BoxCollider2D>()->enabled());
  EXPECT_FALSE(t.find("Canvas/TargetB")->getComponent<pc::BoxCollider2D>()->enabled());
  tool->setPosition({1160, 540, 0});  // over the target, as a manager might place it
  t.frames(5);
  EXPECT_EQ(condition->calls, 0) << "no condition is triggered any more";

  ASSERT_TRUE(tool->sendMessage("Effect_EnableDragableItem", true));
  EXPECT_TRUE(item->isDraggable);
  // The tool has not moved since it was placed on the target, so switching everything back on must
  // be enough for the overlap to count again.
  t.frames(3);
  EXPECT_GT(condition->calls, 0) << "back in the game";
}

TEST_F(EffectsTest, PlayAnimationAndCounterOnTheObjectsOwnAnimator) {
  load(R"({"name": "Pet", "components": [{"type": "Animator"}, {"type": "OtherBasicEffects"}]})");
  pc::Animator* anim = animatorOn("Pet");
  t.frames(1);
  pc::SceneObject* pet = t.find("Pet");
  auto* effects = pet->getComponent<OtherBasicEffects>();
  ASSERT_TRUE(pet->sendMessage("IncreaseAnimatorCounter"));
  ASSERT_TRUE(pet->sendMessage("IncreaseAnimatorCounter"));
  EXPECT_EQ(anim->getInteger("Counter"), 2);
  EXPECT_EQ(effects->tempAnimCounter, 2);
  // With the counter still at 2, the transition from any state to Stage2 would pull the animator
  // away from Stage1 on the next frame.
  anim->setInteger("Counter", 7);  // no transition leaves a played state on 7
  ASSERT_TRUE(pet->sendMessage("Effect_PlayAnimation", std::string("Stage1")));
  EXPECT_EQ(anim->currentStateName(), "Stage1");
  ASSERT_TRUE(pet->sendMessage("Effect_StopAnimation"));
  t.frames(1);
  EXPECT_EQ(anim->currentStateName(), "Stage1") << "stopping is no effect";
}

TEST_F(EffectsTest, DestroyRemovesItsOwnObjectAtTheEndOfTheFrame) {
  load(R"({"name": "Crumb", "components": [{"type": "OtherBasicEffects"}]})");
  t.frames(1);
  ASSERT_TRUE(t.find("Crumb")->sendMessage("Effect_Destroy"));
  // Destruction is deferred, so the object is gone only after this frame.
  t.frames(1);
  EXPECT_EQ(t.find("Crumb"), nullptr);
}

}  // namespace
}  // namespace game::test
