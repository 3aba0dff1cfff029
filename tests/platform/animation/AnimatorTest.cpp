/*
 * Runs pc::Animator in a small world stepped by hand and checks what it leaves on the objects:
 * poses, states, events, log lines and observer calls. A state machine is written as JSON inside
 * each test, parsed by StateMachineAsset and given to an animator on "Pet", whose tracks move
 * "Pet" or its child "Head" and whose clip events land in EventProbe. Counts depend on one timing
 * rule: the frame that enters a state shows it at time 0, so 1 + n frames mean n frames of
 * playing. Later tests cover refused machines, and then machines, clips and sprites read from
 * files in a temporary asset folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineAsset.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/core/WorldObserver.h"
#include "platform/scene/LoadContext.h"
#include "platform/ui/Graphic.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The step used nearly throughout, so frame counts turn into time directly: 30 frames are 0.5 s,
// which is also 0.5 in normalized time for a clip of length 1.
constexpr float kFrame = 1.0f / 60.0f;

// Receives clip events on the animator's object.
class EventProbe : public pc::Component {
 public:
  // One line per call in the order received, the argument written after a colon, so a test can
  // compare names, order and argument values at once.
  std::vector<std::string> got;
  pc::Animator* playOnPing = nullptr;  // an event handler that changes the state

  void Ping() {
    got.push_back("Ping");
    // Changes the state while the animator is still delivering its events, the re-entrant case
    // that AStatePlayedFromAnEventShowsInTheSameFrame depends on.
    if (playOnPing) playOnPing->play("B");
  }
  void Say(std::string s) { got.push_back("Say:" + s); }
  void Count(int n) { got.push_back("Count:" + std::to_string(n)); }
  void Amount(float f) { got.push_back("Amount:" + std::to_string(f)); }
  void Flag(bool b) { got.push_back(std::string("Flag:") + (b ? "true" : "false")); }
  int count(const std::string& what) const { return static_cast<int>(std::count(got.begin(), got.end(), what)); }
};

// Clip events name their operation as text. Registering the methods makes them reachable that way;
// a method left out here would be reported like an operation that no component takes.
PC_REGISTER_TYPE(EventProbe, [](pc::TypeBuilder<EventProbe>& t) {
  t.op("Ping", &EventProbe::Ping)
      .op("Say", &EventProbe::Say)
      .op("Count", &EventProbe::Count)
      .op("Amount", &EventProbe::Amount)
      .op("Flag", &EventProbe::Flag);
});

using pc::test::LogCapture;

// Two clip-less states and a moving one; most tests add their own machine.
const char* kTwoStates = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Open", "type": "bool", "default": true},
                 {"name": "Counter", "type": "int", "default": 3}],
  "defaultState": "B",
  "states": [
    {"name": "A", "clip": {"length": 1, "loop": true, "tracks": [
      {"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 0]}]}]}},
    {"name": "B", "clip": {"length": 1, "tracks": [
      {"property": "position", "keys": [{"t": 0, "v": [0, 500]}]}]}}
  ]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // Declared before the world, so it is built first and destroyed last and also catches what is
  // logged while the world is torn down.
  LogCapture log{true};
  pc::World world;
  pc::SceneObject* pet = nullptr;
  pc::SceneObject* head = nullptr;
  pc::Graphic* headImage = nullptr;
  EventProbe* probe = nullptr;
  pc::Animator* anim = nullptr;

  // Parses a machine and fails the test with the parser's message if it is refused. The result is
  // null then, so a caller that reads the machine itself has to check it first.
  std::shared_ptr<const pc::StateMachineAsset> machine(const std::string& json) {
    auto m = pc::StateMachineAsset::parse(json, "test.json", world.assets());
    EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.error());
    return m.ok() ? m.value() : nullptr;
  }

  // "Pet" with a child "Head" carrying a graphic; the animator and the probe on "Pet".
  void make(const std::string& json) {
    // The controller is assigned last, when the child, its graphic and the probe exist. From then
    // on the default state and parameters can be read, even before a frame has run. A second call
    // would overwrite the members that point to the first pet.
    pet = world.createObject("Pet");
    head = world.createObject("Head", pet);
    headImage = head->addComponent<pc::Graphic>();
    probe = pet->addComponent<EventProbe>();
    anim = pet->addComponent<pc::Animator>();
    anim->controller = machine(json);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  // State and parameters are checked before any frame, the pose after one: assigning the machine
  // chooses the state, and stepping the world writes its tracks. The default state here is the
  // second in the list, so "defaultState" is really being used.
  make(kTwoStates);
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_TRUE(anim->getBool("Open"));
  EXPECT_FALSE(anim->getBool("Go"));
  EXPECT_EQ(anim->getInteger("Counter"), 3);
  frames(1);
  EXPECT_EQ(pet->localPosition(), (pc::Vec3{0, 500, 0}));
  EXPECT_TRUE(anim->hasState("A"));
  EXPECT_FALSE(anim->hasState("C"));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(AnimatorTest, PlayShowsTheStateInTheSameFrameAndKeepsOrRestartsItsTime) {
  make(kTwoStates);
  frames(1);
  anim->play("A");
  frames(1);
  EXPECT_TRUE(anim->isInState("A"));
  // The entering frame does not advance the time, so a played state shows its very first pose.
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
  EXPECT_FLOAT_EQ(pet->localPosition().x, 0);  // A's first frame, not B's pose
  EXPECT_FLOAT_EQ(pet->localPosition().y, 0);

  frames(30);
  const float t = anim->normalizedTime();
  EXPECT_NEAR(t, 30 * kFrame, 1e-4);
  // The three forms differ in the time they leave. Without a time argument a state that is already
  // playing continues; with 0 it restarts; with 0.25 it jumps, which puts x at a quarter of the
  // way from 0 to 100.
  anim->play("A");  // already playing: keeps its time
  frames(1);
  EXPECT_NEAR(anim->normalizedTime(), t + kFrame, 1e-4);

  anim->play("A", 0, 0);  // from its start
  frames(1);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
  EXPECT_FLOAT_EQ(pet->localPosition().x, 0);

  anim->play("A", -1, 0.25f);  // a jump; layer -1 is layer 0
  frames(1);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(pet->localPosition().x, 25);
}

TEST_F(AnimatorTest, LoopingStatesWrapAndOthersHoldTheirLastFrame) {
  make(R"({"states": [
    {"name": "Loop", "clip": {"length": 1, "loop": true, "tracks": [
      {"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [60, 0]}]}]}},
    {"name": "Once", "clip": {"length": 1, "tracks": [
      {"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [60, 0]}]}]}},
    {"name": "OnceByState", "clip": {"length": 1, "loop": true, "tracks": [
      {"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [60, 0]}]}]}, "loop": false}
  ]})");
  // With no "defaultState" the first state, Loop, is entered. After 1.5 s the normalized time
  // reads 1.5, since it counts passes and does not wrap, while the pose is taken at the wrapped
  // time 0.5: 60 * 0.5 = 30.
  frames(1 + 90);  // entry frame, then 1.5 s
  EXPECT_NEAR(pet->localPosition().x, 30, 0.01);
  EXPECT_NEAR(anim->normalizedTime(), 1.5, 1e-4);
  // Both run past their end and hold the last key's 60 while their time still counts on. In
  // OnceByState the clip loops but the state says "loop": false, and the state wins.
  for (const char* once : {"Once", "OnceByState"}) {
    anim->play(once);
    frames(1 + 90);
    EXPECT_FLOAT_EQ(pet->localPosition().x, 60) << once;
    EXPECT_NEAR(anim->normalizedTime(), 1.5, 1e-4) << once;
  }
}

TEST_F(AnimatorTest, StateSpeedScalesItsTime) {
  make(R"({"states": [{"name": "Fast", "speed": 2, "clip": {"length": 1, "tracks": [
      {"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 0]}]}]}}]})");
  // 15 frames are 0.25 s, doubled by the speed to 0.5 of the clip, so x is halfway to 100.
  frames(1 + 15);
  EXPECT_NEAR(anim->normalizedTime(), 0.5, 1e-4);
  EXPECT_NEAR(pet->localPosition().x, 50, 0.01);
}

// --- transitions ---

TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionItFires) {
  make(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
      {"from": "B", "to": "C", "conditions": [{"param": "Go", "mode": "trigger"}]}
    ]})");
  frames(1);
  // Both transitions wait for the same trigger. The first to fire clears it, so B cannot pass it
  // on to C in later frames. The first condition has no mode and the second says "trigger"; for a
  // trigger parameter both work the same.
  anim->setTrigger("Go");
  EXPECT_TRUE(anim->getBool("Go"));
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_FALSE(anim->getBool("Go"));
  frames(3);
  EXPECT_EQ(anim->currentStateName(), "B");  // not carried on to C
  anim->setTrigger("Go");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "C");
}

TEST_F(AnimatorTest, AnUnusedTriggerStaysSetUntilResetOrConsumed) {
  make(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"}],
    "states": [{"name": "A"}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}, {"param": "Ready"}]}]})");
  anim->setTrigger("Go");
  // The trigger alone does not satisfy the transition, because Ready is still false, and a
  // transition that does not fire leaves its trigger set.
  frames(3);
  EXPECT_EQ(anim->currentStateName(), "A");
  EXPECT_TRUE(anim->getBool("Go"));
  anim->resetTrigger("Go");
  // Ready now holds but the trigger has been cleared, so A stays. This shows that resetTrigger
  // takes back the earlier setTrigger; otherwise the pet would move to B here.
  anim->setBool("Ready", true);
  frames(2);
  EXPECT_EQ(anim->currentStateName(), "A");
  anim->SetTrigger("Go");  // the by-name form
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "B");
}

TEST_F(AnimatorTest, AnyTransitionsComeFirstAndAtMostOneFiresPerFrame) {
  make(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Hold", "type": "bool"}],
    "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "Hit"}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
      {"from": "any", "to": "Hit", "conditions": [{"param": "Go"}]},
      {"from": "B", "to": "C"},
      {"from": "C", "to": "D"},
      {"from": "any", "to": "D", "conditions": [{"param": "Hold"}]}
    ]})");
  frames(1);
  // Both A -> B and any -> Hit are ready. The "any" transition wins although it is listed later,
  // and it consumes the trigger, so nothing else can fire on it.
  anim->setTrigger("Go");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "Hit");
  EXPECT_FALSE(anim->getBool("Go"));

  // An "any" transition into the playing state restarts it by consuming a trigger...
  frames(5);
  EXPECT_NEAR(anim->normalizedTime(), 5 * kFrame, 1e-5);
  anim->setTrigger("Go");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "Hit");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);

  // One transition per frame along a chain without conditions.
  anim->play("B");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "B");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "C");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "D");

  // ...but not while a bool holds.
  anim->setBool("Hold", true);
  // Hold stays true, so any -> D matches in every frame while D is already playing. Firing it
  // would put the time back to 0 each time; the 10 frames of progress show that it does not.
  frames(10);
  EXPECT_EQ(anim->currentStateName(), "D");
  EXPECT_NEAR(anim->normalizedTime(), 10 * kFrame, 1e-5);
}

// One condition with the parameter value it meets. For bools, value is ignored and set is read as
// false or true.
struct ConditionCase {
  const char* type;
  const char* mode;
  int value;  // the condition's value (int modes)
  int set;    // the parameter's value (bools: 0 or 1)
  bool fires;
};

class ConditionModes : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionModes, DecideWhetherTheTransitionFires) {
  const ConditionCase c = GetParam();
  const bool intMode = std::string(c.type) == "int";
  // A "value" is written into the JSON only for the int modes; the bool conditions go without one.
  const std::string value = intMode ? ", \"value\": " + std::to_string(c.value) : "";
  make(std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type + R"("}],
    "states": [{"name": "A"}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "P", "mode": ")" +
       c.mode + "\"" + value + "}]}]}");
  if (intMode)
    anim->setInteger("P", c.set);
  else
    anim->setBool("P", c.set != 0);
  // The first frame enters A, so the second is the one in which the transition can leave it.
  frames(2);
  EXPECT_EQ(anim->currentStateName(), c.fires ? "B" : "A");
  EXPECT_TRUE(log.errors.empty());
}

// The int rows test each mode on both sides of its boundary. "greater" and "less" are strict,
// since a parameter of 2 against a value of 2 fires neither, and the last row checks a negative
// parameter.
INSTANTIATE_TEST_SUITE_P(
    Animator, ConditionModes,
    ::testing::Values(ConditionCase{"bool", "true", 0, 1, true}, ConditionCase{"bool", "true", 0, 0, false},
                      ConditionCase{"bool", "false", 0, 0, true}, ConditionCase{"bool", "false", 0, 1, false},
                      ConditionCase{"int", "equals", 2, 2, true}, ConditionCase{"int", "equals", 2, 3, false},
                      ConditionCase{"int", "notEquals", 2, 3, true}, ConditionCase{"int", "notEquals", 2, 2, false},
                      ConditionCase{"int", "greater", 2, 3, true}, ConditionCase{"int", "greater", 2, 2, false},
                      ConditionCase{"int", "less", 2, 1, true}, ConditionCase{"int", "less", 2, 2, false},
                      ConditionCase{"int", "less", 0, -1, true}));

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToReachIt) {
  make(R"({
    "parameters": [{"name": "Stay", "type": "bool", "default": true}],
    "states": [
      {"name": "A", "clip": {"length": 1}},
      {"name": "Loop", "clip": {"length": 0.25, "loop": true}},
      {"name": "B"}],
    "transitions": [
      {"from": "A", "to": "Loop", "exitTime": 0.5},
      {"from": "Loop", "to": "B", "exitTime": 2, "conditions": [{"param": "Stay", "mode": "false"}]}
    ]})");
  frames(1);
  // Bounds the loop, so that an animator whose time stands still fails the test instead of hanging
  // it.
  int guard = 0;
  // Waits for the time itself and not for a fixed 30 frames, because summed float steps may reach
  // 0.5 a frame early or late.
  while (anim->normalizedTime() < 0.5f && guard++ < 100) {
    ASSERT_EQ(anim->currentStateName(), "A");
    frames(1);
  }
  EXPECT_EQ(anim->currentStateName(), "A");  // reached it this frame; leaves in the next
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "Loop");

  frames(40);  // 0.65 s, 2.6 loops: the exit time has passed but the condition fails
  EXPECT_EQ(anim->currentStateName(), "Loop");
  // The exit time is a lower bound, not a moment. Once it has passed, the transition leaves in the
  // first frame in which its condition holds, even in the middle of a loop.
  anim->setBool("Stay", false);
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "B");
}

TEST_F(AnimatorTest, ExitTimeAloneCountsLoops) {
  make(R"({
    "states": [{"name": "Loop", "clip": {"length": 0.25, "loop": true}}, {"name": "B"}],
    "transitions": [{"from": "Loop", "to": "B", "exitTime": 2}]})");
  frames(1 + 29);  // 29 frames of 1/60 s: 1.93 loops
  EXPECT_EQ(anim->currentStateName(), "Loop");
  // Exit time 2 means two passes of 0.25 s, which is 30 frames. Two more frames take the count to
  // 31: one to reach the time and one to leave, as a state is left in the frame after it reaches
  // its exit time.
  frames(2);
  EXPECT_EQ(anim->currentStateName(), "B");
}

// --- tracks ---

struct TrackCase {
  const char* name;
  const char* track;   // the track's JSON, in a 1 s clip
  // Passed to play() as the start time, so a single frame shows the track at exactly this point.
  float at;            // normalized time shown
  const char* expect;  // what to read back
};

class TrackSampling : public AnimatorTest, public ::testing::WithParamInterface<TrackCase> {};

// Writes each channel a track can change here into one line, so a case also proves that the
// channels it does not animate were left alone.
std::string describe(pc::SceneObject& o, pc::Graphic& g) {
  auto f = [](float v) {
    // Rounds to three decimals and trims the padding: 2.5 becomes "2.500000" and then "2.5", while
    // 50 becomes "50." and then "50".
    std::string s = std::to_string(std::round(v * 1000) / 1000);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  auto v3 = [&](pc::Vec3 v) { return f(v.x) + "," + f(v.y) + "," + f(v.z); };
  return "pos " + v3(o.localPosition()) + " rot " + v3(o.localEulerAngles()) + " scale " + v3(o.localScale()) +
         " color " + f(g.color.r) + "," + f(g.color.g) + "," + f(g.color.b) + "," + f(g.color.a) + " active " +
         (o.activeSelf() ? "1" : "0");
}

TEST_P(TrackSampling, WritesTheInterpolatedValue) {
  const TrackCase c = GetParam();
  make(std::string(R"({"states": [{"name": "S", "clip": {"length": 1, "tracks": [)") + c.track + "]}}]}");
  // The nine start values all differ, so the text shows which axis was written. A two-number
  // position, for example, leaves z at 3, and a two-number scale leaves it at 9.
  head->setLocalPosition({1, 2, 3});
  head->setLocalEulerAngles({4, 5, 6});
  head->setLocalScale({7, 8, 9});
  anim->play("S", 0, c.at);
  frames(1);
  EXPECT_EQ(describe(*head, *headImage), c.expect);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Numbers worth following: ThreeKeys at 0.75 lies halfway between the keys at 0.5 and 1, so x is
// 50 on its way back from 100. The step track still shows 0 at 0.49 and 100 exactly at 0.5. The
// colour case blends opaque red with a blue whose last hex pair gives opacity 0, so red, blue and
// opacity all meet at 0.5. An "active" track steps even when it asks for linear interpolation, so
// at 0.9 the object is still hidden.
INSTANTIATE_TEST_SUITE_P(
    Animator, TrackSampling,
    ::testing::Values(
        TrackCase{
            "PositionXYKeepsZ",
            R"({"path": "Head", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 50]}]})",
            0.5f, "pos 50,25,3 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{
            "PositionXYZ",
            R"({"path": "Head", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [10, 20, 40]}]})",
            0.25f, "pos 2.5,5,10 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{
            "BeforeTheFirstKey",
            R"({"path": "Head", "property": "position", "keys": [{"t": 0.5, "v": [10, 10]}, {"t": 1, "v": [20, 20]}]})",
            0.1f, "pos 10,10,3 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{
            "ThreeKeys",
            R"({"path": "Head", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [100, 0]}, {"t": 1, "v": [0, 0]}]})",
            0.75f, "pos 50,0,3 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{
            "StepHoldsTheEarlierKey",
            R"({"path": "Head", "property": "position", "interpolation": "step", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [100, 0]}]})",
            0.49f, "pos 0,0,3 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{
            "StepReachesTheKeyAtItsTime",
            R"({"path": "Head", "property": "position", "interpolation": "step", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [100, 0]}]})",
            0.5f, "pos 100,0,3 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{"RotationNumberIsTheInPlaneAngle",
                  R"({"path": "Head", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 360}]})", 0.5f,
                  "pos 1,2,3 rot 4,5,180 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{
            "RotationXYZ",
            R"({"path": "Head", "property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 180, 90]}]})",
            0.5f, "pos 1,2,3 rot 0,90,45 scale 7,8,9 color 1,1,1,1 active 1"},
        TrackCase{"ScaleNumberIsUniformInThePlane",
                  R"({"path": "Head", "property": "scale", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 2}]})", 0.5f,
                  "pos 1,2,3 rot 4,5,6 scale 1.5,1.5,9 color 1,1,1,1 active 1"},
        TrackCase{"ScaleXY",
                  R"({"path": "Head", "property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 1, "v": [3, 0]}]})",
                  0.5f, "pos 1,2,3 rot 4,5,6 scale 2,0.5,9 color 1,1,1,1 active 1"},
        TrackCase{
            "ColorArraysAndHex",
            R"({"path": "Head", "property": "color", "keys": [{"t": 0, "v": [1, 0, 0, 1]}, {"t": 1, "v": "#0000FF00"}]})",
            0.5f, "pos 1,2,3 rot 4,5,6 scale 7,8,9 color 0.5,0,0.5,0.5 active 1"},
        TrackCase{"AlphaOnlyTouchesTheOpacity",
                  R"({"path": "Head", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]})", 0.25f,
                  "pos 1,2,3 rot 4,5,6 scale 7,8,9 color 1,1,1,0.75 active 1"},
        TrackCase{"ActiveSteps",
                  R"({"path": "Head", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}]})",
                  0.6f, "pos 1,2,3 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 0"},
        TrackCase{
            "ActiveIgnoresLinear",
            R"({"path": "Head", "property": "active", "interpolation": "linear", "keys": [{"t": 0, "v": false}, {"t": 1, "v": true}]})",
            0.9f, "pos 1,2,3 rot 4,5,6 scale 7,8,9 color 1,1,1,1 active 0"}),
    [](const ::testing::TestParamInfo<TrackCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AnimatorTest, AnchoredPositionMovesUserInterfaceObjectsFromTheirAnchors) {
  make(R"({"states": [{"name": "S", "clip": {"length": 1, "tracks": [
    {"path": "Head", "property": "anchoredPosition", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [40, -20]}]}]}}]})");
  // The parent gets a size so that its corner lies away from its centre. With both anchors at (1,
  // 1) the child hangs on that corner, half the size away at (100, 50).
  pet->rect().sizeDelta = {200, 100};
  head->rect().anchorMin = {1, 1};
  head->rect().anchorMax = {1, 1};
  anim->play("S", 0, 0.5f);
  frames(1);
  EXPECT_EQ(head->anchoredPosition(), (pc::Vec2{20, -10}));
  EXPECT_EQ(head->localPosition().xy(), (pc::Vec2{120, 40}));  // the corner (100, 50) plus the offset
}

TEST_F(AnimatorTest, TracksReachObjectsTheyHidThemselves) {
  make(R"({"states": [{"name": "Blink", "clip": {"length": 1, "loop": true, "tracks": [
    {"path": "Head", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}]}]}}]})");
  // 35 frames are 0.583 s, past the key that hides the head. After 30 more the time is 1.083,
  // which wraps to 0.083, where the first key shows it again. That works only if the track still
  // finds its target while it is inactive.
  frames(1 + 35);
  EXPECT_FALSE(head->activeSelf());
  frames(30);  // past the loop: shown again although it was inactive
  EXPECT_TRUE(head->activeSelf());
}

TEST_F(AnimatorTest, MissingTargetsAndGraphicsAreLoggedOnceAndSkipped) {
  make(R"({"states": [{"name": "S", "clip": {"length": 1, "tracks": [
    {"path": "Tail", "property": "position", "keys": [{"t": 0, "v": [5, 5]}]},
    {"path": "", "property": "color", "keys": [{"t": 0, "v": [1, 0, 0, 1]}]},
    {"path": "Head", "property": "position", "keys": [{"t": 0, "v": [7, 7]}]}]}}]})");
  // Two tracks fail in each of the ten frames, yet each is reported once. An empty path means the
  // animator's own object, and "Pet" has no graphic to colour. The third track must still be
  // applied after the two that were skipped.
  frames(10);
  EXPECT_EQ(head->localPosition().xy(), (pc::Vec2{7, 7}));
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_TRUE(log.hasError("'Pet'", "'Tail'"));
  EXPECT_TRUE(log.hasError("'Pet'", "no image or text"));

  // A target that appears later is picked up.
  auto* tail = world.createObject("Tail", pet);
  // The missing target is looked up again, so the track starts to work without a replay, and no
  // further error is logged.
  frames(1);
  EXPECT_EQ(tail->localPosition().xy(), (pc::Vec2{5, 5}));
  EXPECT_EQ(log.errors.size(), 2u);
}

// --- events ---

TEST_F(AnimatorTest, EventsReachTheObjectsComponentsWithTheirArguments) {
  make(R"({"states": [{"name": "S", "clip": {"length": 1, "events": [
    {"t": 0.1, "operation": "Say", "arg": "hi"},
    {"t": 0.1, "operation": "Count", "arg": 3},
    {"t": 0.2, "operation": "Amount", "arg": 0.5},
    {"t": 0.3, "operation": "Flag", "arg": true},
    {"t": 0.4, "operation": "Ping"}]}}]})");
  // Three seconds go well past the clip's end, and no event is repeated because the clip does not
  // loop. The two events that share time 0.1 arrive in the order in which they are listed, each
  // argument in its own type.
  frames(1 + 60 * 3);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"Say:hi", "Count:3", "Amount:0.500000", "Flag:true", "Ping"}));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingIncludingTheStartAndEveryLoop) {
  make(R"({"states": [{"name": "Loop", "clip": {"length": 0.5, "loop": true, "events": [
    {"t": 0, "operation": "Say", "arg": "start"},
    {"t": 0.25, "operation": "Say", "arg": "mid"},
    {"t": 0.5, "operation": "Say", "arg": "end"}]}}]})");
  // An event at time 0 belongs to the entering frame, before any time has passed.
  frames(1);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"Say:start"}));
  // The clip restarts at 0.5 s and at 1.0 s. "start" fires on entry and at both restarts, which
  // makes 3; "mid" fires at 0.25 and 0.75 s; "end" fires at each of the two wraps, together with
  // the next pass's "start".
  frames(65);  // 65 / 60 s: two full passes and a sixth
  EXPECT_EQ(probe->count("Say:start"), 3);
  EXPECT_EQ(probe->count("Say:mid"), 2);
  EXPECT_EQ(probe->count("Say:end"), 2);
}

TEST_F(AnimatorTest, EventsAtTheJumpTimeFireAndNonLoopingClipsFireOnce) {
  make(R"({"states": [{"name": "S", "clip": {"length": 1, "events": [
    {"t": 0, "operation": "Say", "arg": "0"}, {"t": 0.5, "operation": "Say", "arg": "half"},
    {"t": 1, "operation": "Say", "arg": "end"}]}}]})");
  // Two seconds are twice the clip's length. The end event fires as the time crosses 1 and not
  // again while the last frame is held.
  frames(1 + 120);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"Say:0", "Say:half", "Say:end"}));
  probe->got.clear();
  // A jump counts as arriving exactly at its time, so the event at 0.5 fires while the skipped one
  // at 0 does not.
  anim->play("S", 0, 0.5f);
  frames(60);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"Say:half", "Say:end"}));
}

// Frame times from a coarse clock that sum to the clip's end less a rounding error (three of
// 0.1 s, in float, fall short of 0.3 by 1e-8): the end's event still fires, once, before the
// exit transition leaves the state.
TEST_F(AnimatorTest, AnEventAtTheClipsEndFiresBeforeItsExitTransitionLeavesIt) {
  make(R"({"defaultState": "Smack", "states": [
    {"name": "Smack", "clip": {"length": 0.3, "events": [{"t": 0.3, "operation": "Ping"}]}},
    {"name": "Idle", "clip": {"length": 2, "loop": true}}],
    "transitions": [{"from": "Smack", "to": "Idle", "exitTime": 1}]})");
  world.step(kFrame);  // enters the state
  // Three steps bring the time to the clip's end or a rounding error short of it, and the
  // remaining two leave room for the exit transition. The count of one also rules out a second
  // firing when the fourth step really crosses 0.3.
  for (int i = 0; i < 5; ++i) world.step(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(probe->count("Ping"), 1);
}

TEST_F(AnimatorTest, AStatePlayedFromAnEventShowsInTheSameFrame) {
  make(R"({"states": [
    {"name": "A", "clip": {"length": 1, "events": [{"t": 0.5, "operation": "Ping"}]}},
    {"name": "B", "clip": {"length": 1, "tracks": [{"property": "position", "keys": [{"t": 0, "v": [9, 9]}]}],
                           "events": [{"t": 0, "operation": "Say", "arg": "B"}]}}]})");
  probe->playOnPing = anim;
  // The 30th frame after entry reaches 0.5 and fires Ping, whose handler plays B. B's pose and its
  // own event at time 0 must both come in that same frame, without a frame of A's state in
  // between.
  frames(1 + 30);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"Ping", "Say:B"}));
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_EQ(pet->localPosition().xy(), (pc::Vec2{9, 9}));
}

TEST_F(AnimatorTest, AnEventNoComponentTakesIsLogged) {
  make(R"({"states": [{"name": "S", "clip": {"length": 1, "events": [{"t": 0.5, "operation": "Nobody"}]}}]})");
  // The event's time is crossed once, so there is one error. It names the object, the operation
  // and the state, which is enough to find the event in the machine's file.
  frames(1 + 40);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.hasError("'Pet'", "'Nobody'"));
  EXPECT_TRUE(log.hasError("state 'S'"));
}

// --- reset, enable, activation ---

TEST_F(AnimatorTest, ResetToDefaultReturnsToTheDefaultStateAndParameters) {
  make(kTwoStates);
  anim->play("A", 0, 0.5f);
  anim->setBool("Open", false);
  anim->setInteger("Counter", 9);
  anim->setTrigger("Go");
  // No transition in this machine uses Go, so the trigger is still set after these frames and only
  // the reset can clear it.
  frames(10);
  anim->resetToDefault();
  // State, time and parameters are back as soon as the call returns. The pose follows with the
  // next frame, when the tracks are written again.
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
  EXPECT_TRUE(anim->getBool("Open"));
  EXPECT_EQ(anim->getInteger("Counter"), 3);
  EXPECT_FALSE(anim->getBool("Go"));
  frames(1);
  EXPECT_EQ(pet->localPosition().y, 500);
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvanceAndResumesWhereItWas) {
  make(kTwoStates);
  anim->play("A");
  frames(1 + 30);
  const float t = anim->normalizedTime();
  anim->setEnabled(false);
  // Moved by hand while the animator is off. A disabled animator that still wrote its tracks would
  // overwrite this position.
  pet->setLocalPosition({-1, -1, 0});
  frames(30);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), t);
  EXPECT_EQ(pet->localPosition(), (pc::Vec3{-1, -1, 0}));
  anim->setEnabled(true);
  frames(1);
  // Only the one frame since enabling is added; the 30 frames spent disabled do not count.
  EXPECT_NEAR(anim->normalizedTime(), t + kFrame, 1e-5);
  EXPECT_EQ(anim->currentStateName(), "A");
}

TEST_F(AnimatorTest, HidingTheObjectResetsItButCallsWhileHiddenCount) {
  make(kTwoStates);
  anim->play("A");
  anim->setInteger("Counter", 7);
  frames(10);
  pet->setActive(false);
  // The reset happens on hiding, not on showing. That order is why the play() that follows, made
  // while the object is hidden, is still in force when it becomes active again.
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_EQ(anim->getInteger("Counter"), 3);
  anim->play("A");
  pet->setActive(true);
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "A");
  // The state starts at time 0 in the first visible frame; being hidden uses up none of it.
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
}

// Every state entry reaches the world's observers (the trace's "anim" lines) with the object's
// path: the default state, a play, a transition. A reset by hiding is told when the animator runs
// again, and an object destroyed while hidden tells nothing.
TEST_F(AnimatorTest, TellsObserversEveryStateItEntersWithTheObjectsPath) {
  // Writes down each notification as the object's path and the state's name, so the order of
  // entries can be compared as text.
  struct Seen : pc::WorldObserver {
    std::vector<std::string> lines;
    void animState(const pc::SceneObject& o, std::string_view state) override {
      lines.push_back(o.path() + " " + std::string(state));
    }
  } seen;
  world.addObserver(&seen);
  pc::SceneObject* holder = world.createObject("Holder");
  make(R"({"parameters": [{"name": "Go", "type": "trigger"}], "defaultState": "B",
    "states": [{"name": "A", "clip": {"length": 1, "tracks": []}}, {"name": "B", "clip": {"length": 1, "tracks": []}}],
    "transitions": [{"from": "B", "to": "A", "conditions": [{"param": "Go"}]}]})");
  // The pet gets its parent after the animator was set up but before the first frame. The expected
  // "Holder/Pet" shows that the path is read when the entry is told.
  pet->setParent(holder);
  frames(1);
  anim->play("B");  // already there: no entry
  anim->setTrigger("Go");
  frames(1);
  anim->play("B", 0, 0);  // a restart is an entry
  frames(1);
  // Three lines: the default state in the first frame, the transition to A, and the second play of
  // B. The first play("B") adds none, since B was already playing and no time was given.
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"Holder/Pet B", "Holder/Pet A", "Holder/Pet B"}));

  seen.lines.clear();
  anim->play("A");
  pet->setActive(false);
  EXPECT_EQ(seen.lines, std::vector<std::string>{"Holder/Pet A"}) << "the reset is not told while hidden";
  pet->setActive(true);
  frames(1);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"Holder/Pet A", "Holder/Pet B"}));

  seen.lines.clear();
  // Hiding resets the animator, and that entry would be told once it runs again. Destroying the
  // object first means that never happens, so the list stays empty.
  pet->setActive(false);
  world.destroy(pet);
  frames(2);
  EXPECT_EQ(seen.lines, std::vector<std::string>{});
  // The observer is a local while the world belongs to the fixture and outlives it, so it has to
  // be taken off the world before it goes out of scope.
  world.removeObserver(&seen);
}

TEST_F(AnimatorTest, ApplyOnStartWritesThePoseBeforeTheFirstFrame) {
  for (bool apply : {true, false}) {
    auto* o = world.createObject(apply ? "Applied" : "Waiting");
    auto* a = o->addComponent<pc::Animator>();
    a->controller = machine(kTwoStates);
    // The two animators differ only in this flag, so whatever the reader sees differently comes
    // from it.
    a->applyOnStart = apply;
  }
  // Both have their pose by the end of the first frame, only one of them before the starts of
  // the components after it.
  struct Reader : pc::Component {
    std::vector<float> seen;
    void start() override {
      for (const char* n : {"Applied", "Waiting"}) seen.push_back(world().find(n)->localPosition().y);
    }
  };
  // Created last, so its start() runs after the two animators have had theirs, yet before the
  // first frame's animation has been written.
  auto* reader = world.createObject("Reader")->addComponent<Reader>();
  frames(1);
  // The machine's default state puts y at 500. "Applied" has it already, and "Waiting" is still at
  // 0, until the end of the same frame.
  EXPECT_EQ(reader->seen, (std::vector<float>{500, 0}));
  EXPECT_EQ(world.find("Waiting")->localPosition().y, 500);
}

// --- names ---

TEST_F(AnimatorTest, UnknownNamesAreLoggedWithTheObjectAndChangeNothing) {
  make(kTwoStates);
  frames(1);
  // One wrong call and a part of the message it must log. The cases mix names that do not exist
  // with names of another type: "Open" is a bool, "Counter" an int and "Go" a trigger.
  struct Call {
    const char* name;
    std::function<void(pc::Animator&)> call;
    const char* mentions;
  };
  const std::vector<Call> calls = {
      {"play", [](pc::Animator& a) { a.play("Nope"); }, "'Nope'"},
      {"play on another layer", [](pc::Animator& a) { a.play("A", 1); }, "layer 1"},
      {"setTrigger", [](pc::Animator& a) { a.setTrigger("Nope"); }, "'Nope'"},
      {"resetTrigger", [](pc::Animator& a) { a.resetTrigger("Open"); }, "of type bool, not trigger"},
      {"setBool", [](pc::Animator& a) { a.setBool("Nope", true); }, "'Nope'"},
      {"setBool on an int", [](pc::Animator& a) { a.setBool("Counter", true); }, "of type int, not bool"},
      {"setInteger", [](pc::Animator& a) { a.setInteger("Nope", 1); }, "'Nope'"},
      {"setInteger on a trigger", [](pc::Animator& a) { a.setInteger("Go", 1); }, "of type trigger, not int"},
      {"getInteger", [](pc::Animator& a) { (void)a.getInteger("Nope"); }, "'Nope'"},
      {"isInState", [](pc::Animator& a) { (void)a.isInState("Nope"); }, "'Nope'"},
  };
  for (const Call& c : calls) {
    // Cleared on each pass, so an earlier call's message cannot satisfy this one's check.
    log.errors.clear();
    c.call(*anim);
    EXPECT_TRUE(log.hasError("'Pet'", c.mentions)) << c.name << ": " << (log.errors.empty() ? "" : log.errors.front());
    // A refused call must leave everything as it was, so the playing state and two parameters are
    // compared with their defaults after each one.
    EXPECT_EQ(anim->currentStateName(), "B") << c.name;
    EXPECT_TRUE(anim->getBool("Open")) << c.name;
    EXPECT_EQ(anim->getInteger("Counter"), 3) << c.name;
  }
  log.errors.clear();
  // An animator that was never given a machine logs the call and reports an empty state name.
  auto* bare = world.createObject("Bare")->addComponent<pc::Animator>();
  bare->play("A");
  EXPECT_TRUE(log.hasError("'Bare'", "no state machine"));
  EXPECT_EQ(bare->currentStateName(), "");
}

TEST_F(AnimatorTest, OperationsAreCallableByName) {
  make(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "transitions": [{"from": "B", "to": "C", "conditions": [{"param": "Go"}]}]})");
  // The route a message sent to the object takes: the operation is found by its registered name,
  // here capitalised, and its argument travels as a pc::Arg.
  EXPECT_TRUE(pet->sendMessage("Play", pc::Arg("B")));
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "B");
  // Set and reset come before the next frame, so B -> C never sees the trigger. The same message
  // without the reset then moves on to C.
  EXPECT_TRUE(pet->sendMessage("SetTrigger", pc::Arg("Go")));
  EXPECT_TRUE(pet->sendMessage("ResetTrigger", pc::Arg("Go")));
  frames(2);
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_TRUE(pet->sendMessage("SetTrigger", pc::Arg("Go")));
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "C");
}

// --- loading ---

struct BadMachine {
  const char* name;
  const char* json;
  // Matched as a substring, so a case ties down the part that leads to the mistake and leaves the
  // rest of the wording free.
  const char* message;  // a part of the error
};

class BadMachines : public AnimatorTest, public ::testing::WithParamInterface<BadMachine> {};

TEST_P(BadMachines, AreRefusedWithAMessageThatSaysWhere) {
  // The path is only a label here, since the text is passed in directly. It must show up in each
  // message so that a bad machine can be traced to its file.
  auto m = pc::StateMachineAsset::parse(GetParam().json, "pets/bunny.json", world.assets());
  ASSERT_FALSE(m.ok());
  EXPECT_NE(m.error().find("state machine 'pets/bunny.json'"), std::string::npos) << m.error();
  EXPECT_NE(m.error().find(GetParam().message), std::string::npos) << m.error();
}

// Each machine breaks one rule of the format and is otherwise as small as possible. Some of them
// could be read but would misbehave: an "any" transition without a condition would fire in every
// frame, and a state leading to itself without one would restart in every frame. A misspelt key
// such as "defaultstate" is refused too, since ignoring it would quietly choose another default
// state.
INSTANTIATE_TEST_SUITE_P(
    Animator, BadMachines,
    ::testing::Values(
        BadMachine{"NotJson", R"({"states": [)", "syntax error at byte"},
        BadMachine{"NoStates", R"({"parameters": []})", "needs \"states\""},
        BadMachine{"EmptyStates", R"({"states": []})", "non-empty"},
        BadMachine{"UnknownMember", R"({"states": [{"name": "A"}], "defaultstate": "A"})",
                   "unknown key 'defaultstate' in a state machine"},
        BadMachine{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A': defined twice"},
        BadMachine{"ReservedName", R"({"states": [{"name": "any"}]})", "reserved"},
        BadMachine{"UnknownDefault", R"({"states": [{"name": "A"}], "defaultState": "B"})", "\"defaultState\" \"B\""},
        BadMachine{"NegativeSpeed", R"({"states": [{"name": "A", "speed": -1}]})", "state 'A': \"speed\""},
        BadMachine{"BadParameterType", R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}]})",
                   "parameter 'P': \"type\""},
        BadMachine{"IntDefaultNotWhole",
                   R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
                   "parameter 'P': \"default\""},
        BadMachine{"TransitionToUnknown", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
                   "transition 0 (A -> B): \"to\" 'B'"},
        BadMachine{
            "UnknownConditionParam",
            R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "P"}]}]})",
            "condition 0: \"param\" \"P\""},
        BadMachine{"ModeOfAnotherType",
                   R"({"parameters": [{"name": "P", "type": "bool"}], "states": [{"name": "A"}, {"name": "B"}],
                      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "P", "mode": "greater", "value": 1}]}]})",
                   "does not apply to 'P', a bool"},
        BadMachine{"IntModeWithoutValue",
                   R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
                      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "P", "mode": "equals"}]}]})",
                   "needs a \"value\""},
        BadMachine{"AnyWithoutCondition", R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A"}]})",
                   "every frame"},
        BadMachine{"SelfLoopWithoutCondition",
                   R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "restart every frame"},
        BadMachine{"TrackWithoutProperty",
                   R"({"states": [{"name": "A", "clip": {"tracks": [{"path": "Head", "keys": [{"t": 0, "v": 1}]}]}}]})",
                   "state 'A': clip: track 0 (path 'Head'): needs a \"property\""},
        BadMachine{
            "UnknownProperty",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [{"t": 0, "v": 1}]}]}}]})",
            "track 0: \"property\" must be one of"},
        BadMachine{"NoKeys", R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "alpha", "keys": []}]}}]})",
                   "non-empty list"},
        BadMachine{
            "KeysOutOfOrder",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "alpha", "keys": [{"t": 1, "v": 1}, {"t": 0.5, "v": 0}]}]}}]})",
            "key 1: time 0.5 comes before"},
        BadMachine{
            "PositionOfOneNumber",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [{"t": 0, "v": 1}]}]}}]})",
            "key 0: expected [x, y] or [x, y, z]"},
        BadMachine{
            "MixedComponentCounts",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 1, "v": [1, 1, 1]}]}]}}]})",
            "key 1: sets other components"},
        BadMachine{
            "ColourOutOfRange",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "color", "keys": [{"t": 0, "v": [2, 0, 0, 1]}]}]}}]})",
            "within 0 and 1"},
        BadMachine{
            "ActiveNotBool",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "active", "keys": [{"t": 0, "v": 1}]}]}}]})",
            "expected true or false"},
        BadMachine{
            "SpriteWithoutFile",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "sprite", "keys": [{"t": 0, "v": "nowhere/none.svg"}]}]}}]})",
            "sprite 'nowhere/none.svg'"},
        BadMachine{"EventAfterTheEnd",
                   R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"t": 2, "operation": "Ping"}]}}]})",
                   "event 0: time 2 is after the clip's length"},
        BadMachine{"EventWithoutOperation",
                   R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"t": 0.5}]}}]})",
                   "needs \"operation\""},
        BadMachine{
            "EventArgList",
            R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"t": 0.5, "operation": "Ping", "arg": [1]}]}}]})",
            "\"arg\" must be a number, text or bool"},
        BadMachine{"TooDeep",
                   "{\"states\": [{\"name\": \"A\", \"clip\": {\"tracks\": [{\"keys\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]"
                   "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]}}]}",
                   "deeper than the limit of 64"}),
    [](const ::testing::TestParamInfo<BadMachine>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AnimatorTest, ClipLengthDefaultsToItsLastKeyOrEvent) {
  auto m = machine(R"({"states": [
    {"name": "Keys", "clip": {"tracks": [{"property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 0.75, "v": 1}]}]}},
    {"name": "Events", "clip": {"tracks": [{"property": "alpha", "keys": [{"t": 0.2, "v": 0}]}],
                                "events": [{"t": 1.25, "operation": "Ping"}]}},
    {"name": "Empty"}]})");
  // machine() returns null after a failed parse, and the lines below read through the pointer.
  ASSERT_TRUE(m);
  // Without a "length" the latest key or event decides: 0.75 from the last key, then 1.25 from an
  // event that lies beyond the only key at 0.2. A state with no clip has no content to measure and
  // counts as 1 long.
  EXPECT_FLOAT_EQ(m->states()[0].length(), 0.75f);
  EXPECT_FLOAT_EQ(m->states()[1].length(), 1.25f);
  EXPECT_FLOAT_EQ(m->states()[2].length(), 1.0f);
  EXPECT_FALSE(m->states()[2].clip);
}

// Files under a temporary assets folder.
class AnimatorFiles : public ::testing::Test {
 protected:
  pc::test::TempDir temp;
  // Taken from temp and therefore declared after it, as members are initialised in order of
  // declaration.
  std::filesystem::path root = temp.path();
  LogCapture log{true};

  void SetUp() override { std::filesystem::create_directories(root / "anim"); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a world reads it.
  void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
  // Points the world's asset root at the temporary folder, so that "anim/pet.json" in a test means
  // a file written by write().
  pc::WorldServices services() {
    pc::WorldServices s;
    s.assetRoot = root.string();
    return s;
  }
};

TEST_F(AnimatorFiles, MachinesLoadThroughTheAssetCacheAndShareClipFiles) {
  write("anim/wave.json", R"({"length": 0.5, "loop": true, "tracks": [
    {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 90}]}]})");
  write("anim/pet.json", R"({"states": [{"name": "Wave", "clip": "anim/wave.json"},
                                         {"name": "SlowWave", "clip": "anim/wave.json", "speed": 0.5, "loop": false}]})");
  pc::World world(services());
  auto m = world.assets().get<pc::StateMachineAsset>("anim/pet.json");
  ASSERT_TRUE(m.ok()) << m.error();
  EXPECT_EQ(m.value()->name(), "anim/pet.json");
  ASSERT_EQ(m.value()->states().size(), 2u);
  // The same pointer twice: both states name one clip file and share what was loaded from it. A
  // state's own "loop" must therefore be kept with the state, as the next two checks show, and
  // must not change the clip.
  EXPECT_EQ(m.value()->states()[0].clip, m.value()->states()[1].clip);
  EXPECT_TRUE(m.value()->states()[0].loop);
  EXPECT_FALSE(m.value()->states()[1].loop);
  auto again = world.assets().get<pc::StateMachineAsset>("anim/pet.json");
  ASSERT_TRUE(again.ok());
  // Asking for the same path again gives the very same machine from the cache, not an equal copy.
  EXPECT_EQ(again.value(), m.value());
}

TEST_F(AnimatorFiles, ErrorsInAClipFileNameTheMachineTheStateAndTheClip) {
  write("anim/broken.json",
        R"({"length": 1, "tracks": [{"path": "Ear", "property": "alpha", "keys": [{"t": 0, "v": 3}]}]})");
  write("anim/pet.json", R"({"states": [{"name": "Idle", "clip": "anim/broken.json"}]})");
  write("anim/missing.json", R"({"states": [{"name": "Idle", "clip": "anim/none.json"}]})");
  pc::World world(services());
  auto m = world.assets().get<pc::StateMachineAsset>("anim/pet.json");
  ASSERT_FALSE(m.ok());
  // Compared in full, because each level adds its own part: the machine, the state, the clip file,
  // the track with its path and the key. The mistake lies in the clip's file, but the message
  // starts from the machine that uses it.
  EXPECT_EQ(m.error(),
            "state machine 'anim/pet.json': state 'Idle': animation clip 'anim/broken.json': track 0 (path 'Ear'): "
            "key 0: expected an opacity from 0 to 1, got 3");
  // A clip file that does not exist makes the whole machine fail to load, with the same chain of
  // names in the message.
  auto missing = world.assets().get<pc::StateMachineAsset>("anim/missing.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("state 'Idle': animation clip 'anim/none.json'"), std::string::npos)
      << missing.error();
}

TEST_F(AnimatorFiles, SpriteTracksStepThroughSpriteAssets) {
  write("open.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)");
  write("shut.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10"></svg>)");
  pc::World world(services());
  auto m = pc::StateMachineAsset::parse(R"({"states": [{"name": "Blink", "clip": {"length": 1, "tracks": [
    {"path": "Eye", "property": "sprite", "keys": [{"t": 0, "v": "open.svg"}, {"t": 0.5, "v": "shut.svg"}, {"t": 0.9, "v": null}]}]}}]})",
                                        "blink.json", world.assets());
  ASSERT_TRUE(m.ok()) << m.error();
  auto* pet = world.createObject("Pet");
  auto* eye = world.createObject("Eye", pet)->addComponent<pc::Graphic>();
  auto* anim = pet->addComponent<pc::Animator>();
  anim->controller = m.value();
  struct Case {
    float at;
    const char* sprite;  // nullptr: none
  };
  // Sprites cannot be blended, so the latest key at or before the time applies: 0.2 still shows
  // the first, 0.7 the one from 0.5, and 0.95 the null key from 0.9, which takes the sprite away.
  for (const Case& c : {Case{0.2f, "open.svg"}, Case{0.7f, "shut.svg"}, Case{0.95f, nullptr}}) {
    anim->play("Blink", 0, c.at);
    world.step(kFrame);
    // The null case ends here, since the checks below read through the sprite.
    if (!c.sprite) {
      EXPECT_FALSE(eye->sprite) << c.at;
      continue;
    }
    ASSERT_TRUE(eye->sprite) << c.at;
    EXPECT_EQ(eye->sprite->path, c.sprite);
  }
  // The size comes from the SVG's width and height, 40 by 10 for "shut.svg", so the file was
  // really read and not only its path kept.
  EXPECT_EQ(m.value()->states()[0].clip->tracks[0].keys[1].value.sprite->size, (pc::Vec2{40, 10}));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(AnimatorFiles, FilesOverTheSizeLimitAreRefused) {
  // The padding alone is as long as the limit, so the JSON around it takes the file over. "pad" is
  // also a key the format does not know; looking for "limit" in the message makes sure that the
  // size was the reason.
  write("anim/huge.json",
        R"({"states": [{"name": "A"}], "pad": ")" + std::string(pc::StateMachineAsset::kMaxFileBytes, 'x') + "\"}");
  pc::World world(services());
  auto m = world.assets().get<pc::StateMachineAsset>("anim/huge.json");
  ASSERT_FALSE(m.ok());
  EXPECT_NE(m.error().find("state machine 'anim/huge.json'"), std::string::npos) << m.error();
  EXPECT_NE(m.error().find("limit"), std::string::npos) << m.error();
}

// The scene loader sets the controller by asset path through the registered field.
class FileContext : public pc::LoadContext {
 public:
  explicit FileContext(pc::World& w) : world_(w) {}
  pc::World& world() override { return world_; }
  pc::AssetCache& assets() override { return world_.assets(); }
  // Drops the request: the controller is an asset path, and reading it needs no other scene object
  // to be resolved later.
  void deferObject(const pc::Json&, std::function<pc::Status(pc::Handle<pc::SceneObject>)>) override {}
  std::string where() const override { return "test"; }

 private:
  pc::World& world_;
};

TEST_F(AnimatorFiles, TheControllerFieldTakesAnAssetPathAndIsCopiedWithTheObject) {
  write("anim/pet.json", R"({"states": [{"name": "Idle"}, {"name": "Jump"}], "defaultState": "Jump"})");
  pc::World world(services());
  auto* o = world.createObject("Pet");
  auto* a = o->addComponent<pc::Animator>();
  // Looks the field up by its registered name and reads JSON into it, which sets the controller
  // the way a scene file does and not by assignment in C++.
  const pc::FieldInfo* field = a->typeInfo().findField("controller");
  ASSERT_NE(field, nullptr);
  FileContext ctx(world);
  auto json = pc::Json::parse(R"("anim/pet.json")");
  ASSERT_TRUE(json.ok());
  ASSERT_TRUE(field->read(*a, json.value(), ctx).ok());
  // Readable straight after the field was set, with no frame run: the machine's default state is
  // already in place.
  EXPECT_EQ(a->currentStateName(), "Jump");

  auto bad = pc::Json::parse(R"("anim/none.json")");
  ASSERT_TRUE(bad.ok());
  // A path with no file behind it has to come back as a failed status, so that whoever loads the
  // scene can report it.
  EXPECT_FALSE(field->read(*a, bad.value(), ctx).ok());

  // Moves the original away from its default state, so the copy's state tells whether running
  // state was copied along.
  a->play("Idle");
  auto* copy = world.instantiate(*o);
  auto* b = copy->getComponent<pc::Animator>();
  ASSERT_NE(b, nullptr);
  // The copy points to the same machine as the original; only the progress through it is its own.
  EXPECT_EQ(b->controller, a->controller);
  EXPECT_EQ(b->currentStateName(), "Jump");  // the copy starts afresh
}

}  // namespace
