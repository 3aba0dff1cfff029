/*
 * Drags one tool over targets and checks parenting, position, counting and callbacks. A grab moves
 * the tool under the canvas, a contact with a listed target makes that target's condition current
 * and registers the tool on its done event, and each counted completion is compared with the
 * required number. When the two are equal the tool turns inert and raises `itemDone` a second
 * later. In a test `load` comes first and `grab` next, since `dragTo` moves only a drag that has
 * begun. The world runs one physics step per frame, so call counts can be exact.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InteractionFixture.h"
#include "interaction/ItemDrag.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game::test {
namespace {

// The tool is 160 wide and follows the finger with its centre. On A it spans x 1080 to 1240,
// inside A's 1060 to 1260.
constexpr pc::Vec2 kOnA{1160, 540};
// Spans 1180 to 1340, across the edge at 1260 that A and B share.
constexpr pc::Vec2 kOnAandB{1260, 540};
// 40 to the right of B's centre: the tool spans 1320 to 1480 and is clear of A, which ends at
// 1260.
constexpr pc::Vec2 kOnB{1400, 540};
constexpr pc::Vec2 kOnStranger{760, 540};
// Here the tool covers y 720 to 880, above the targets, which end at 640, so contact ends wherever
// it was.
constexpr pc::Vec2 kOpenSpace{700, 800};

std::string note(std::string_view what) {
  return R"([{"target": "Canvas/Probe", "component": "InteractionProbe", "operation": "Note", "arg": ")" +
         std::string(what) + R"("}])";
}
std::string condition(std::string_view type, std::string_view fields) {
  return R"({"type": ")" + std::string(type) + R"(", "fields": {)" + std::string(fields) + "}}";
}
// `mode` 1 drives the condition while the tool dwells, 2 while the finger rubs, and 7 is used as
// an unknown mode. `extra` holds further JSON fields without a leading comma.
std::string probeCondition(int mode, std::string_view extra = "") {
  std::string fields = R"("effectTriggerEnum": )" + std::to_string(mode);
  if (!extra.empty()) fields += ", " + std::string(extra);
  return condition("ProbeCondition", fields);
}

struct ItemDragTest : ::testing::Test {
  pc::test::TestWorld t{fiftyFps()};
  ItemDrag* item = nullptr;
  InteractionProbe* probe = nullptr;

  void load(const std::string& scene) {
    t.addScene("Drag", scene);
    ASSERT_TRUE(t.loadScene("Drag").ok());
    // One frame for start-up, so that the start parent and the top limit are recorded before the
    // first press.
    t.frames(1);
    item = t.find("Canvas/Shelf/Tool")->getComponent<ItemDrag>();
    probe = t.find("Canvas/Probe")->getComponent<InteractionProbe>();
    ASSERT_NE(item, nullptr);
  }
  pc::SceneObject& tool() { return item->object(); }
  ProbeCondition* probeOn(std::string_view target) {
    return t.find("Canvas/" + std::string(target))->getComponent<ProbeCondition>();
  }
  // Presses on the tool and moves the finger past the drag threshold, so the drag has begun.
  void grab() {
    const pc::Vec2 at = pc::test::TestWorld::centreOf(tool());
    t.press(at);
    t.move(at + pc::Vec2{0, 20});
  }
  // Moves the dragged tool and lets one physics step see where it is now.
  void dragTo(pc::Vec2 p) {
    t.move(p);
    t.frames(1);
  }
};

// --- grab, follow, drop ---

TEST_F(ItemDragTest, GrabPutsTheItemUnderTheCanvasWithItsGrabTransformations) {
  load(dragScene(R"("scaleWhenGrabbed": true, "scaleVector": [1.5, 1.5, 1], "resizeWhenGrabbed": true,
                    "resizeVector": [220, 120], "rotateWenGrabbed": true, "rotationVector": [0, 0, 30],
                    "onBeginDrag": )" +
                     note("begin"),
                 ""));
  grab();
  EXPECT_EQ(tool().parent(), t.find("Canvas"));
  EXPECT_EQ(tool().localScale(), (pc::Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(tool().sizeDelta(), (pc::Vec2{220, 120}));
  EXPECT_FLOAT_EQ(tool().eulerAngles().z, 30);
  // The tool has no anchored offset, so its local position on the shelf is zero. This is the home
  // that a glide later returns to, although the parent has changed.
  EXPECT_EQ(item->startPos, pc::Vec3{}) << "the local values carried over from the shelf";
  EXPECT_EQ(probe->count("begin"), 1);
}

TEST_F(ItemDragTest, FollowsTheFingerAtDepth90AndNeverAboveTheTopLine) {
  load(dragScene("", ""));
  grab();
  t.move(700, 500);
  EXPECT_EQ(tool().position(), (pc::Vec3{700, 500, 90}));
  t.move(1500, 1070);
  EXPECT_EQ(tool().position(), (pc::Vec3{1500, 940, 90})) << "x follows, y stays on the line";
}

TEST_F(ItemDragTest, SmoothFollowingGrowsWithThePhysicsClock) {
  load(dragScene(R"("lepring": true, "draggingSpeed": 1)", ""));
  grab();  // about 0.06 s into the game: the factor is tiny
  const pc::Vec3 before = tool().position();
  t.move(700, 500);
  const pc::Vec3 early = tool().position();
  // Both bounds look at a single move: the tool is still over 100 away from the finger and has
  // moved by less than a fifth of the starting distance.
  EXPECT_GT(pc::Vec3::distance(early, {700, 500, 90}), 100.0f);
  EXPECT_LT(pc::Vec3::distance(early, before), pc::Vec3::distance(before, {700, 500, 90}) * 0.2f);
  t.seconds(2);  // from 1.5 s on the factor is clamped to 1
  t.move(900, 300);
  EXPECT_EQ(tool().position(), (pc::Vec3{900, 300, 90}));
}

TEST_F(ItemDragTest, DropWithoutGlideStaysWhereLetGoWithItsGrabTransformations) {
  load(dragScene(R"("scaleWhenGrabbed": true, "scaleVector": [2, 2, 1], "rotateWenGrabbed": true,
                    "rotationVector": [0, 0, 30], "onEndDrag": )" +
                     note("end"),
                 ""));
  grab();
  t.move(800, 600);
  t.release();
  EXPECT_EQ(tool().parent(), t.find("Canvas/Shelf"));
  // World position survives the change of parent: under the shelf at (360, 240) the local x and y
  // become 440 and 360.
  EXPECT_EQ(tool().position(), (pc::Vec3{800, 600, 90})) << "back under the shelf, where the finger let go";
  // Without `backToStartPosition` the drop leaves the scale and rotation of the grab in place.
  EXPECT_EQ(tool().localScale(), (pc::Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(tool().eulerAngles().z, 30);
  t.seconds(1);
  EXPECT_EQ(tool().position(), (pc::Vec3{800, 600, 90})) << "and it stays there";
  EXPECT_EQ(probe->count("end"), 1);
}

TEST_F(ItemDragTest, DropWithGlideRestoresTheGrabTransformationsAndGlidesHome) {
  load(dragScene(R"("backToStartPosition": true, "scaleWhenGrabbed": true, "scaleVector": [2, 2, 1],
                    "resizeWhenGrabbed": true, "resizeVector": [50, 50], "rotateWenGrabbed": true,
                    "rotationVector": [0, 0, 45])",
                 ""));
  grab();
  t.move(1500, 800);
  t.release();
  EXPECT_EQ(tool().parent(), t.find("Canvas/Shelf"));
  EXPECT_EQ(tool().position(), (pc::Vec3{1500, 800, 90})) << "re-parented where it was dropped";
  EXPECT_EQ(tool().localScale(), pc::Vec3::one());
  EXPECT_EQ(tool().sizeDelta(), (pc::Vec2{160, 160}));
  EXPECT_FLOAT_EQ(tool().eulerAngles().z, 0);
  t.frames(5);
  // Distance from home. The drop is (1140, 560) from the shelf, about 1270 away, so below 1140
  // means real progress after five frames and above 1 means it has not arrived.
  const float partWay = pc::Vec3::distance(tool().localPosition(), {});
  EXPECT_GT(partWay, 1.0f) << "it glides, it does not jump";
  EXPECT_LT(partWay, 1140.0f);
  t.seconds(1);
  EXPECT_EQ(tool().localPosition(), pc::Vec3{}) << "arrived exactly";
}

TEST_F(ItemDragTest, ForcedDropDuringALiveDragIgnoresTheRestOfThatDrag) {
  load(dragScene(R"("onEndDrag": )" + note("end"), ""));
  grab();
  t.move(800, 600);
  item->OnEndDrag();  // what a manager does to take the tool away from the finger
  EXPECT_EQ(tool().parent(), t.find("Canvas/Shelf"));
  EXPECT_EQ(probe->count("end"), 1);
  const pc::Vec3 dropped = tool().position();
  // The finger is still down, so moves of the old gesture keep coming; the tool must neither
  // rejoin the canvas nor follow them.
  t.move(900, 700);
  t.move(1000, 800);
  EXPECT_EQ(tool().position(), dropped) << "moves of the same drag are ignored";
  // Ends the gesture that was cut short, so that the next press starts a new one.
  t.release();

  grab();  // the next drag works again
  EXPECT_EQ(tool().parent(), t.find("Canvas"));
  t.move(1200, 300);
  EXPECT_EQ(tool().position(), (pc::Vec3{1200, 300, 90}));
}

TEST_F(ItemDragTest, NotDraggableIgnoresTheWholeGesture) {
  load(dragScene(R"("isDraggable": false, "onBeginDrag": )" + note("begin"), ""));
  const pc::Vec3 home = tool().position();
  grab();
  t.move(900, 700);
  t.release();
  EXPECT_EQ(tool().parent(), t.find("Canvas/Shelf"));
  EXPECT_EQ(tool().position(), home);
  EXPECT_EQ(probe->count("begin"), 0);
}

// --- targets ---

TEST_F(ItemDragTest, OnlyListedTargetsAreWorkedOn) {
  load(dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"])", "", "",
                 condition("TargetCondition_DragToPlace", R"("event_TargetDone": )" + note("stranger"))));
  grab();
  dragTo(kOnStranger);
  t.frames(3);
  EXPECT_EQ(probe->count("stranger"), 0);
  EXPECT_FALSE(item->currentTarget);
  EXPECT_EQ(item->targetsDone, 0);
  EXPECT_TRUE(item->isDraggable);
}

TEST_F(ItemDragTest, OnContactModeDoesTheTargetOnEveryEntryAndCountsToEquality) {
  load(dragScene(R"("targetsToBeDone": 2, "targets": ["Canvas/TargetA"], "itemDone": )" + note("itemDone"),
                 condition("TargetCondition_DragToPlace", R"("event_TargetDone": )" + note("doneA"))));
  grab();
  dragTo(kOnA);
  t.frames(2);
  EXPECT_EQ(probe->count("doneA"), 1);
  EXPECT_EQ(item->targetsDone, 1);
  EXPECT_FALSE(item->currentTarget) << "disconnected once done";
  // Contact has to end first: a fresh entry then connects the target again and does it a second
  // time, taking the count from 1 to 2.
  dragTo(kOpenSpace);
  dragTo(kOnA);
  t.frames(1);
  EXPECT_EQ(probe->count("doneA"), 2);
  EXPECT_EQ(item->targetsDone, 2);
  EXPECT_FALSE(item->isDraggable) << "two of two: the item is done";
}

struct CountCase {
  const char* name;
  bool countTarget;
  int targetsToBeDone;
  int hits;
  int expectedDone;
  bool itemDone;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ItemDragCounting : public ItemDragTest, public ::testing::WithParamInterface<CountCase> {};

// The count is compared for equality after it has been raised. With 3 required, the hits give 1,
// 2, 3 and the third finishes the item; with 0 required they give 1 and 2, which never equal 0.
TEST_P(ItemDragCounting, OnlyEqualityFinishesTheItem) {
  const CountCase& c = GetParam();
  load(dragScene(
      R"("targetsToBeDone": )" + std::to_string(c.targetsToBeDone) + R"(, "targets": ["Canvas/TargetA"])",
      condition("TargetCondition_DragToPlace", std::string(R"("countTarget": )") + (c.countTarget ? "true" : "false") +
                                                   R"(, "event_TargetDone": )" + note("doneA"))));
  grab();
  for (int i = 0; i < c.hits; ++i) {
    dragTo(kOnA);
    t.frames(1);
    dragTo(kOpenSpace);
  }
  EXPECT_EQ(probe->count("doneA"), c.hits) << "the target itself is done on every entry";
  EXPECT_EQ(item->targetsDone, c.expectedDone);
  EXPECT_EQ(!item->isDraggable, c.itemDone);
}

// `NotCountedTargetNeverFinishes` has its target done three times with `countTarget` off, so the
// count stays 0 and does not reach 1.
INSTANTIATE_TEST_SUITE_P(Cases, ItemDragCounting,
                         ::testing::Values(CountCase{"NotCountedTargetNeverFinishes", false, 1, 3, 0, false},
                                           CountCase{"ZeroRequiredIsNeverReached", true, 0, 2, 2, false},
                                           CountCase{"OneOfThreeIsNotEnough", true, 3, 1, 1, false},
                                           CountCase{"ExactCountFinishes", true, 3, 3, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDragTest, DecreasingTheRequiredCountToTheDoneCountFinishesAtOnce) {
  load(dragScene(R"("targetsToBeDone": 3, "targets": ["Canvas/TargetA"], "itemDone": )" + note("itemDone"),
                 condition("TargetCondition_DragToPlace", "")));
  grab();
  dragTo(kOnA);
  t.frames(1);
  // The state the rest depends on: 1 done of 3 required. The two decreases below give 2 and then
  // 1, and the second one meets the done count without a new contact.
  ASSERT_EQ(item->targetsDone, 1);
  ASSERT_TRUE(tool().sendMessage("DecreseTargetsToBeDone"));  // as a scene binding calls it
  EXPECT_EQ(item->targetsToBeDone, 2);
  EXPECT_TRUE(item->isDraggable) << "2 required, 1 done";
  ASSERT_TRUE(tool().sendMessage("DecreseTargetsToBeDone"));
  EXPECT_FALSE(item->isDraggable) << "1 required, 1 done: done at once";
  t.seconds(1.05);
  EXPECT_EQ(probe->count("itemDone"), 1);
}

TEST_F(ItemDragTest, ItemDoneTurnsInertGlidesHomeAndRaisesItemDoneOneSecondLater) {
  load(dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"], "backToStartPosition": true,
                    "itemDone": )" +
                     note("itemDone"),
                 condition("TargetCondition_DragToPlace", R"("event_TargetDone": )" + note("doneA"))));
  grab();
  dragTo(kOnA);
  ASSERT_NE(probe->first("doneA"), nullptr);
  // The probe's time stamp of the completion is the reference for the delay. The loop below gives
  // up about 3 s after it, so a callback that stays out fails the assert instead of hanging the
  // test.
  const double doneAt = probe->first("doneA")->time;
  EXPECT_FALSE(item->isDraggable);
  EXPECT_FALSE(tool().getComponent<pc::BoxCollider2D>()->enabled());
  EXPECT_FALSE(tool().getComponent<pc::Rigidbody2D>()->isSimulated());
  EXPECT_EQ(tool().parent(), t.find("Canvas/Shelf")) << "glides home although the finger still holds it";

  while (probe->count("itemDone") == 0 && t->time().time < doneAt + 3) t.frames(1);
  const InteractionProbe::Mark* raised = probe->first("itemDone");
  ASSERT_NE(raised, nullptr);
  // The tolerance absorbs rounding in the summed game time; the upper bound allows one frame, 0.02
  // s, since the callback has to wait for a frame to run in.
  EXPECT_GE(raised->time - doneAt, 1.0 - 1e-6);
  EXPECT_LT(raised->time - doneAt, 1.0 + t.frameTime());
  EXPECT_EQ(tool().localPosition(), pc::Vec3{}) << "the glide home finished meanwhile";

  t.move(900, 900);
  t.release();
  grab();
  t.move(600, 600);
  EXPECT_EQ(tool().parent(), t.find("Canvas/Shelf")) << "an inert item cannot be grabbed again";
  EXPECT_EQ(probe->count("itemDone"), 1);
}

TEST_F(ItemDragTest, DwellModeDrivesTheConditionEveryPhysicsStepUntilContactEnds) {
  load(dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"])", probeCondition(1)));
  ProbeCondition* a = probeOn("TargetA");
  grab();
  dragTo(kOnA);
  ASSERT_TRUE(item->currentTarget);
  EXPECT_TRUE(item->onTargetPlace);
  // Taken after the contact, so the exact number of calls at entry does not matter. From here five
  // frames at 50 a second mean five physics steps and five calls.
  const int atEntry = a->calls;
  EXPECT_GE(atEntry, 1) << "the first call comes with the contact";
  t.frames(5);
  EXPECT_EQ(a->calls, atEntry + 5) << "one call per physics step";
  EXPECT_EQ(a->event_TargetDone.listenerCount(item), 1u);

  dragTo(kOpenSpace);
  t.frames(1);
  EXPECT_EQ(a->stops, 1);
  EXPECT_FALSE(item->currentTarget);
  EXPECT_FALSE(item->onTargetPlace);
  // The registration goes with the contact, so a completion raised later no longer reaches the
  // item.
  EXPECT_EQ(a->event_TargetDone.listenerCount(item), 0u);
  const int afterExit = a->calls;
  t.frames(5);
  EXPECT_EQ(a->calls, afterExit);
}

TEST_F(ItemDragTest, DwellThatFinishesTheTargetStopsItsOwnRoutine) {
  load(dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"], "itemDone": )" + note("itemDone"),
                 probeCondition(1, R"("doneAtCall": 4, "event_TargetDone": )" + note("doneA"))));
  ProbeCondition* a = probeOn("TargetA");
  grab();
  dragTo(kOnA);
  // Contact lasts for more steps than the four calls needed, so a routine that outlived the
  // completion would raise the count to 5 or more.
  t.frames(6);
  EXPECT_EQ(a->calls, 4) << "no call after the one that finished the target";
  EXPECT_EQ(probe->count("doneA"), 1);
  EXPECT_FALSE(item->isDraggable);
  // The completion arrives from within the routine's own call of the condition, so the routine has
  // to end while it is itself running.
  EXPECT_FALSE(item->lastCoroutine.running());
}

TEST_F(ItemDragTest, RubbingCountsOnlyWhenTheFingerMovedAtMostOncePerSample) {
  load(dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"])", probeCondition(2)));
  ProbeCondition* a = probeOn("TargetA");
  grab();
  dragTo(kOnA);
  EXPECT_EQ(a->calls, 1) << "the first sample compares with where the finger was at the grab";
  // Five sample periods of 0.3 s with the finger at rest, none of which may add a call.
  t.seconds(1.5);
  EXPECT_EQ(a->calls, 1) << "a finger held still does not rub";

  // 60 frames of wiggling are 1.2 s: exactly four samples of 0.3 s, every one of them moved.
  for (int i = 0; i < 60; ++i) t.move(kOnA + pc::Vec2{i % 2 == 0 ? 6.0f : -6.0f, 0});
  // 0.3 s is 15 frames, an odd number, so successive samples see the finger on opposite sides, 12
  // px apart. The first call plus four samples gives 5.
  EXPECT_EQ(a->calls, 5);
  EXPECT_TRUE(t.hasLog("rubbing TargetA"));
}

TEST_F(ItemDragTest, SecondTargetBecomesCurrentWithoutDisconnectingTheFirst) {
  load(dragScene(R"("targetsToBeDone": 2, "targets": ["Canvas/TargetA", "Canvas/TargetB"])", probeCondition(1),
                 probeCondition(1)));
  ProbeCondition* a = probeOn("TargetA");
  ProbeCondition* b = probeOn("TargetB");
  grab();
  dragTo(kOnA);
  EXPECT_EQ(item->GetCurrentTargetIndex(), 0);
  dragTo(kOnAandB);
  EXPECT_EQ(item->GetCurrentTargetIndex(), 1);
  EXPECT_EQ(item->currentTarget.get(), b);
  // Taking over B changes the current target but does not detach A, so A's done event can still
  // reach the item.
  EXPECT_EQ(a->event_TargetDone.listenerCount(item), 1u) << "the first keeps the registration";
  EXPECT_EQ(b->event_TargetDone.listenerCount(item), 1u);

  const int aCalls = a->calls;
  dragTo(kOnB);  // leaves A: ignored, A is no longer at currentTargetIndex
  const int bCalls = b->calls;
  t.frames(3);
  EXPECT_EQ(a->stops, 0);
  EXPECT_EQ(a->calls, aCalls) << "only the current target's routine runs";
  EXPECT_EQ(b->calls, bCalls + 3);
  EXPECT_EQ(item->currentTarget.get(), b);

  dragTo(kOpenSpace);
  t.frames(1);
  EXPECT_EQ(b->stops, 1);
  // Leaving B is handled because B is the current one; A, left earlier while not current, still
  // has its listener.
  EXPECT_EQ(b->event_TargetDone.listenerCount(item), 0u);
  EXPECT_EQ(a->event_TargetDone.listenerCount(item), 1u);
}

TEST_F(ItemDragTest, UnknownTriggerModeIsLoggedAndIgnored) {
  load(dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA"])", probeCondition(7)));
  grab();
  dragTo(kOnA);
  t.frames(3);
  EXPECT_TRUE(t.hasLog("EffectTriggerEnum type not handeled"));
  EXPECT_EQ(probeOn("TargetA")->calls, 0);
}

// --- configuration errors ---

TEST_F(ItemDragTest, ListedTargetWithoutAConditionIsAConfigurationError) {
  load(dragScene(R"("targetsToBeDone": 1, "targets": ["Canvas/TargetA", "Canvas/TargetB"])", "", ""));
  grab();
  // `kOnB` keeps the tool clear of A, which has no condition either, so the single error comes
  // from B.
  dragTo(kOnB);
  t.frames(2);
  EXPECT_EQ(errorCount(t, "You are missing a TargetCondition component"), 1);
  EXPECT_FALSE(item->currentTarget);
  dragTo(kOpenSpace);
  t.frames(2);
  EXPECT_TRUE(item->isDraggable);
}

TEST_F(ItemDragTest, MissingTopLimitIsAConfigurationErrorAndTheLimitStaysAtZero) {
  load(dragScene("", "", "", "", false));
  EXPECT_EQ(errorCount(t, "There is no 'TopLimit' game object on the scene!"), 1);
  EXPECT_EQ(item->topLimit, pc::Vec3{});
  EXPECT_EQ(item->startParent.get(), t.find("Canvas/Shelf")) << "what comes before the limit is recorded";
  grab();
  t.move(700, 500);
  // The limit at 0 acts as the top line: the finger's y of 500 is cut to 0 while x and depth
  // follow as usual.
  EXPECT_EQ(tool().position(), (pc::Vec3{700, 0, 90}));
}

}  // namespace
}  // namespace game::test
