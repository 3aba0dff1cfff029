// The character helpers driven by real pointer input and contacts: the eyes that follow the
// finger, the X-ray plate, the bone puzzle, the tooth pop-up and the thermometer display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "InteractionFixture.h"
#include "interaction/AnimEvents.h"
#include "interaction/EyesFollowFinger.h"
#include "interaction/ItemDragScript.h"
#include "interaction/ToothSelectPopUp.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

namespace game::test {
namespace {

// Each test builds its own scene from JSON text in a fresh world. Process-wide state is reset both
// before and after a test, because values such as ToothSelectPopUp::tooth are static and could
// otherwise carry over into the next one. The world t is constructed before SetUp and destroyed
// after TearDown, so it still exists during both resets.
struct CharacterHelpersTest : ::testing::Test {
  pc::test::TestWorld t{fiftyFps()};
  void SetUp() override { pc::ProcessStatics::resetAll(); }
  void TearDown() override { pc::ProcessStatics::resetAll(); }
  // canvasChildren is pasted straight after the comma that follows TopLimit, so it needs at least
  // one object and no leading comma; roots stands before Canvas and has to end with a comma of its
  // own. A failed ASSERT here only returns from load, not from the calling test. Anchored
  // positions count from the canvas centre: (300, -100) directly under it is (1260, 440) in world
  // units, which is what the pointer calls use.
  void load(const std::string& canvasChildren, const std::string& roots = "") {
    t.addScene("Helpers", R"({"objects": [)" + roots + R"(
      {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "components": [{"type": "MenuManager"}],
       "children": [{"name": "TopLimit", "rect": {"size": [10, 10], "anchoredPosition": [0, 400]}},)" +
                              canvasChildren + "]}]}");
    const pc::Status s = t.loadScene("Helpers");
    ASSERT_TRUE(s.ok()) << s.error();
    t.frames(1);
  }
  // Only an event that matches both action and source adds 1, since the conditional operator binds
  // more loosely than == and &&.
  int plays(std::string_view source) const {
    int n = 0;
    for (const auto& e : t.soundEvents()) n += e.action == "play" && e.source == source ? 1 : 0;
    return n;
  }
};

// Builds one eye as the nested chain that the test's lookup paths walk. The inner name is a
// separate argument because it does not follow from the side: the right eye uses "Eye_Rigth", and
// that spelling has to match the path given to find.
std::string eye(std::string_view side, std::string_view inner, float x) {
  return R"({"name": ")" + std::string(side) + R"(", "position": [)" + std::to_string(x) + R"(, 0], "children": [
      {"name": ")" +
         std::string(inner) + R"(", "children": [{"name": "EyeWhite", "children": [
        {"name": "EyeBallHolder", "children": [{"name": "EyeBall"}]}]}]}]})";
}

TEST_F(CharacterHelpersTest, EyesLookAtMostTenPixelsTowardsTheFingerAndEaseBackForTwoSeconds) {
  load(R"({"name": "Pet", "components": [{"type": "EyesFollowFinger"}], "children": [)" +
       eye("EyeLeft", "Eye_Left", -60) + "," + eye("EyeRight", "Eye_Rigth", 60) + "]}");
  pc::SceneObject* left = t.find("Canvas/Pet/EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall");
  pc::SceneObject* right = t.find("Canvas/Pet/EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall");
  t.press(1900, 1000);  // far up and to the right: hundreds of pixels away
  float largest = 0;
  for (int k = 0; k < 150; ++k) {
    // Both offsets are sampled in every one of the 150 frames (3 s at 50 frames a second), so an
    // overshoot on the way out shows in largest even if the eye settles at 10 later.
    t.frames(1);
    largest = std::max({largest, left->localPosition().magnitude(), right->localPosition().magnitude()});
  }
  EXPECT_LE(largest, 10.0001f) << "never further than 10 from the centre";
  EXPECT_NEAR(right->localPosition().magnitude(), 10, 0.01f);
  EXPECT_GT(right->localPosition().x, 0) << "the right eye looks right";
  EXPECT_GT(right->localPosition().y, 0) << "and up";
  EXPECT_LT(left->localPosition().x, 0) << "the left offset is mirrored on x (its holder is mirrored in the scene)";
  t.move(1000, 545);  // close to the eyes: still a full 10 pixels
  t.seconds(3);
  EXPECT_NEAR(right->localPosition().magnitude(), 10, 0.01f);

  t.release();
  t.seconds(1);
  EXPECT_LT(right->localPosition().magnitude(), 1) << "easing back";
  EXPECT_GT(right->localPosition().magnitude(), 0);
  // With the second above this makes 2.1 s since the release, just past the two seconds of easing.
  // The position read next must then stay exactly equal for another second, so that comparison has
  // no tolerance.
  t.seconds(1.1);
  const pc::Vec3 settled = right->localPosition();
  t.seconds(1);
  EXPECT_EQ(right->localPosition(), settled) << "left alone after 2 s, even if not centred";
  EXPECT_GT(settled.magnitude(), 0);
}

// Bones is a child of Plate, so a moving plate would carry it along; Rendgen has to put it back at
// the same world position each time. The plate rests at (1260, 440) and the bones start at (960,
// 540), so their offset from the plate is already non-zero before the first drag.
TEST_F(CharacterHelpersTest, XRayBonesStayFixedWhileThePlateMoves) {
  load(R"({"name": "Station", "rect": {"size": [600, 600]}, "children": [
      {"name": "Plate", "rect": {"size": [300, 300], "anchoredPosition": [300, -100]}, "components": [
        {"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}},
        {"type": "ItemDragScript", "fields": {"draggingSpeed": 30, "returnToStartPosition": true,
                                              "liftWhenGrabbed": false}},
        {"type": "Rendgen", "fields": {"bonesImage": "Canvas/Station/Plate/Bones"}}],
       "children": [{"name": "Bones", "rect": {"size": [500, 500]}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]}]})");
  pc::SceneObject* plate = t.find("Canvas/Station/Plate");
  pc::SceneObject* bones = t.find("Canvas/Station/Plate/Bones");
  const pc::Vec3 fixed = bones->position();
  EXPECT_EQ(fixed.xy(), (pc::Vec2{960, 540})) << "over the station's origin from the start";
  t.press(1260, 440);
  for (int k = 1; k <= 40; ++k) {
    // The finger goes from (1260, 440) to (860, 640) in 40 steps. The scene binds nothing to
    // MoveRendgen, so the test sends it after each step, before it reads the position.
    t.move(1260 - 10 * static_cast<float>(k), 440 + 5 * static_cast<float>(k));
    ASSERT_TRUE(plate->sendMessage("MoveRendgen"));
    EXPECT_NEAR(bones->position().x, fixed.x, 1e-3f) << k;
    EXPECT_NEAR(bones->position().y, fixed.y, 1e-3f) << k;
  }
  // The finger travels about 447 units (400 left, 200 up); asking for 200 leaves room for a plate
  // that trails behind it. Without this check a plate that stood still would pass the loop above.
  EXPECT_GT(pc::Vec2::distance(plate->position().xy(), {1260, 440}), 200) << "the plate did move";
  t.release();
  // The message has to put the plate back at once, with no wait for a glide. No further
  // MoveRendgen is sent, so the bones must also be in place when it returns.
  ASSERT_TRUE(plate->sendMessage("SetStartPosition"));
  EXPECT_EQ(plate->position().xy(), (pc::Vec2{1260, 440}));
  EXPECT_EQ(bones->position().xy(), fixed.xy());
}

// The slot path is derived from the piece's name: substr(5) drops "Piece", so "PieceA" points at
// Canvas/Slots/SlotA. A name shorter than five characters makes substr throw. An x of -560 with a
// y of 160 is world (400, 700), where the test presses.
std::string piece(std::string_view name, std::string_view sprite, float y) {
  return R"({"name": ")" + std::string(name) + R"(", "rect": {"size": [150, 150], "anchoredPosition": [-560, )" +
         std::to_string(y) + R"(]}, "components": [
      {"type": "Image", "fields": {"sprite": ")" +
         std::string(sprite) + R"("}}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}},
      {"type": "Rigidbody2D"}, {"type": "ItemDragScript", "fields": {"draggingSpeed": 30, "returnToStartPosition": true}},
      {"type": "BonePart", "fields": {"bonePartSlot": "Canvas/Slots/Slot)" +
         std::string(name.substr(5)) + R"("}}]})";
}

// Starts out empty: an Image without a sprite and a hidden Placed child, the two things the test
// reads to tell whether a bone has arrived. The x of 440 is world 1400, and the y values 160 and
// -140 are world 700 and 400, the same rows as the pieces.
std::string slot(std::string_view suffix, float y) {
  return R"({"name": "Slot)" + std::string(suffix) + R"(", "rect": {"size": [150, 150], "anchoredPosition": [440, )" +
         std::to_string(y) +
         R"(]}, "components": [{"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}}],
      "children": [{"name": "Placed", "active": false}]})";
}

// Two pieces are enough to tell a placement that must not finish the puzzle from the one that
// must. ButtonClose starts hidden and, with SuccessBigSound, is the sign of completion.
TEST_F(CharacterHelpersTest, BoneSnapsOnlyIntoItsOwnSlotAndTheLastOneCompletesThePuzzle) {
  load(R"({"name": "Puzzle", "rect": {"size": [10, 10]}, "children": [)" +
           piece("PieceA", "sprites/tools/brush.svg", 160) + "," + piece("PieceB", "sprites/tools/sponge.svg", -140) +
           R"(]},
       {"name": "Slots", "rect": {"size": [10, 10]}, "children": [)" +
           slot("A", 160) + "," + slot("B", -140) + R"(]},
       {"name": "ButtonClose", "active": false, "rect": {"size": [150, 150]}})",
       R"({"template": "templates/SoundManager.json"},)");
  pc::SceneObject* a = t.find("Canvas/Puzzle/PieceA");
  // Piece A over B's slot: nothing happens; it goes home after the release.
  t.press(400, 700);
  // The finger drops to the lower row before it nears the slots. A piece centred on that row spans
  // y 325 to 475, clear of SlotA, whose lower edge is at 625.
  t.move(900, 400);
  t.move(1400, 400);
  // The piece trails the finger, so it gets a second to come to rest over SlotB; an earlier
  // release could leave the wrong slot untried.
  t.seconds(1);
  t.release();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(t.find("Canvas/Slots/SlotB/Placed")->activeSelf());
  EXPECT_EQ(t.find("Canvas/Slots/SlotB")->getComponent<pc::Image>()->sprite, nullptr);
  // Leaves time for the glide home, because the next press at (400, 700) relies on the piece being
  // there again.
  t.seconds(2);

  // Piece A into its own slot: twenty snapping steps, then the slot shows it.
  t.press(400, 700);
  t.move(900, 700);
  t.move(1400, 700);
  while (a->getComponent<ItemDragScript>()->enabled() && t->time().time < 10) t.frames(1);
  // The snap is timed from the frame in which the drag script is found disabled. The loops before
  // and after this line both have a time limit, so a piece that never snaps fails the checks below
  // instead of hanging the test.
  const double snapStart = t->time().time;
  t.move(600, 300);  // the finger wanders off: the piece no longer follows
  while (a->activeSelf() && t->time().time < snapStart + 2) t.frames(1);
  // Twenty waits of 0.025 s; at 50 frames a second each ends on the second frame (0.04 s).
  EXPECT_NEAR(t->time().time - snapStart, 20 * 0.04, 0.03);
  EXPECT_TRUE(t.find("Canvas/Slots/SlotA/Placed")->activeSelf());
  EXPECT_EQ(t.find("Canvas/Slots/SlotA")->getComponent<pc::Image>()->sprite->path, "sprites/tools/brush.svg");
  EXPECT_EQ(a->position().xy(), t.find("Canvas/Slots/SlotA")->position().xy()) << "ended exactly on the slot";
  EXPECT_FALSE(t.find("Canvas/ButtonClose")->activeSelf()) << "the second-to-last piece does not complete it";
  EXPECT_EQ(plays("SuccessBigSound"), 0);
  // The finger has been down since before the snap; lifting it lets the press on PieceB start a
  // new drag.
  t.release();

  t.press(400, 400);
  t.move(900, 400);
  t.move(1400, 400);
  // Has to cover the rest of the carry and the snap of about 0.8 s after it.
  t.seconds(1.5);
  EXPECT_FALSE(t.find("Canvas/Puzzle/PieceB")->activeSelf());
  EXPECT_TRUE(t.find("Canvas/ButtonClose")->activeSelf());
  EXPECT_EQ(plays("SuccessBigSound"), 1);
  // One for each piece placed. The count runs over the whole test, so the try on the wrong slot
  // must have added none.
  EXPECT_EQ(plays("SmallParticleSound"), 2);
}

// The choice travels through the static ToothSelectPopUp::tooth. OpenToothPopUp, sent to Pliers,
// stores its parent ToothSpot there; the button's onClick then calls SelectTooth with a sprite,
// which shows that spot's NewTooth and puts the sprite on its Picture.
TEST_F(CharacterHelpersTest, ToothPopUpPutsTheChosenToothOnTheSpotThatOpenedIt) {
  load(R"({"name": "MainPanel", "children": [{"name": "CharacterInjuriesHolder", "active": false}]},
       {"name": "Mouth", "rect": {"size": [300, 200], "anchoredPosition": [0, -200]}, "children": [
         {"name": "ToothSpot", "children": [
           {"name": "NewTooth", "active": false, "children": [
             {"name": "Gum"}, {"name": "Picture", "components": [{"type": "Image", "fields": {"color": [0.5, 0.5, 0.5, 0.2]}}]}]},
           {"name": "Pliers", "components": [{"type": "AnimEvents"}]}]}]},
       {"name": "PopUps", "rect": {"size": [800, 600]}, "children": [
         {"name": "ToothSelect", "active": false, "rect": {"size": [800, 600]},
          "components": [{"type": "Menu"}, {"type": "Animator", "fields": {"controller": "animations/menus_popup.json"}}, {"type": "ToothSelectPopUp"}],
          "children": [{"name": "Dim", "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
            {"name": "AnimationHolder", "rect": {"size": [800, 600]}, "children": [
              {"name": "Body", "rect": {"size": [10, 10]}},
              {"name": "ToothButton", "rect": {"size": [200, 200]}, "components": [{"type": "Image"},
                {"type": "Button", "fields": {"onClick": [{"target": "Canvas/PopUps/ToothSelect", "component": "ToothSelectPopUp",
                  "operation": "SelectTooth", "arg": {"sprite": "sprites/tools/brush.svg"}}]}}]}]}]}]})");
  pc::SceneObject* pliers = t.find("Canvas/Mouth/ToothSpot/Pliers");
  ASSERT_TRUE(pliers->sendMessage("MouthOpened"));  // as the pet's clip fires it
  EXPECT_TRUE(t.find("Canvas/MainPanel/CharacterInjuriesHolder")->activeSelf());
  ASSERT_TRUE(pliers->sendMessage("OpenToothPopUp"));
  EXPECT_TRUE(t.find("Canvas/PopUps/ToothSelect")->activeSelf());
  EXPECT_EQ(ToothSelectPopUp::tooth.get(), t.find("Canvas/Mouth/ToothSpot"));
  t.seconds(0.5);
  t.tapObject("Canvas/PopUps/ToothSelect/AnimationHolder/ToothButton");
  // Picture begins with no sprite and a grey, mostly transparent colour (0.5 with alpha 0.2), so
  // the white expected below proves that the choice resets the colour as well as setting the
  // sprite.
  auto* picture = t.find("Canvas/Mouth/ToothSpot/NewTooth/Picture")->getComponent<pc::Image>();
  EXPECT_TRUE(t.find("Canvas/Mouth/ToothSpot/NewTooth")->activeSelf());
  ASSERT_NE(picture->sprite, nullptr);
  EXPECT_EQ(picture->sprite->path, "sprites/tools/brush.svg");
  EXPECT_EQ(picture->color, pc::Color::white());
  EXPECT_FALSE(t.find("Canvas/PopUps/ToothSelect")->activeSelf());

  // Without a remembered spot a choice only closes the pop-up.
  ToothSelectPopUp::resetForTests();
  ASSERT_TRUE(pliers->sendMessage("OpenToothPopUp"));
  // Opening the pop-up has just stored the spot again, so it is cleared a second time; otherwise
  // the tap would act on ToothSpot as before.
  ToothSelectPopUp::resetForTests();
  t.seconds(0.5);
  t.tapObject("Canvas/PopUps/ToothSelect/AnimationHolder/ToothButton");
  EXPECT_FALSE(t.find("Canvas/PopUps/ToothSelect")->activeSelf());
  EXPECT_EQ(errorCount(t, ""), 0);
}

// From 36.0 the first message moves the counter to 36.2 but shows 36.4, and the second moves it on
// and shows 36.6: the display is the new counter plus one more step of 0.2. The message name is
// looked up as text, so its spelling here has to match the component's.
TEST_F(CharacterHelpersTest, ThermometerDisplayRunsOneStepAheadOfItsCounter) {
  load(R"({"name": "Display", "components": [{"type": "Text"}]},
       {"name": "Thermometer", "components": [{"type": "AnimEvents", "fields": {"thermometerValue": 36.0, "thermometerText": "Canvas/Display"}}]})");
  pc::SceneObject* thermometer = t.find("Canvas/Thermometer");
  auto* text = t.find("Canvas/Display")->getComponent<pc::Text>();
  ASSERT_TRUE(thermometer->sendMessage("AddValueToThemometer"));
  EXPECT_EQ(text->text, "36.4");
  // The narrow tolerance needs a counter kept in double: 36.2 held as a float would be off by
  // nearly 1e-6 and fail.
  EXPECT_NEAR(thermometer->getComponent<AnimEvents>()->thermometerValue, 36.2, 1e-9);
  ASSERT_TRUE(thermometer->sendMessage("AddValueToThemometer"));
  EXPECT_EQ(text->text, "36.6");
}

}  // namespace
}  // namespace game::test
