// Item pop-ups reached the way a child reaches them: the thermometer tool dropped on its place
// opens the pop-up, and the choices are tapped; a locked choice goes through the ad facade and
// the rewarded video's answer from the native side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HoldItemFixture.h"
#include "app/GateAnswer.h"
#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "interaction/PlasterTimerHost.h"
#include "interaction/PopupItem.h"
#include "platform/ui/Image.h"
#include "sdk/ClickObject.h"
#include "support/RecordingNativeBridge.h"

namespace game::test {
namespace {

using Request = pc::test::RecordingNativeBridge::Request;

// Stands in for the first-aid manager: it takes "NextPhase" and the plaster timer.
class PlasterManagerProbe : public pc::Component, public PlasterTimerHost {
 public:
  // Kept as a count and not a flag, so a choice that moved the phase on twice would show as 2.
  int nextPhases = 0;
  pc::Handle<pc::SceneObject> cut;
  float time = 0;
  int timers = 0;
  void NextPhase() { ++nextPhases; }
  // Records the call and does nothing else: the last arguments are kept and the calls counted. It
  // never raises nextPhases itself, so an advance seen in a plaster test came through the
  // "NextPhase" operation and not from this timer.
  void StartPlasterRemovalTimer(pc::Handle<pc::SceneObject> c, float t) override {
    cut = std::move(c);
    time = t;
    ++timers;
  }
};

// The scene text refers to the component and its operation by these strings, so the type must be
// registered under the name that loadWith puts into the scene.
PC_REGISTER_TYPE(PlasterManagerProbe,
                 [](pc::TypeBuilder<PlasterManagerProbe>& t) { t.op("NextPhase", &PlasterManagerProbe::NextPhase); });

// Builds the JSON of one choice, without a comma around it; the caller joins the pieces. The tests
// use type 1 for a thermometer and 0 for a plaster. The name is used twice, for the object and
// inside the path its own button calls, so both have to agree. A float x of -200 is written as
// -200.000000, which is still a valid JSON number. LockImage lies over the button but is no
// raycast target, so it does not take the tap.
std::string choice(std::string_view name, int type, bool locked, int lockIndex, std::string_view sprite, float x) {
  return R"({"name": ")" + std::string(name) + R"(", "rect": {"size": [200, 200], "anchoredPosition": [)" +
         std::to_string(x) + R"(, 0]}, "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Canvas/PopUps/Choice/AnimationHolder/)" +
         std::string(name) +
         R"(", "component": "PopupItem", "operation": "PopupItemClicked"}]}},
      {"type": "PopupItem", "fields": {"itemForThisPopup": "Canvas/Tray/Tool", "type": )" +
         std::to_string(type) + R"(, "popupItemSprite": ")" + std::string(sprite) + R"(", "locked": )" +
         (locked ? "true" : "false") + R"(, "lockIndex": )" + std::to_string(lockIndex) +
         R"(, "popup": "Canvas/PopUps/Choice"}}],
    "children": [{"name": "LockImage", "rect": {"size": [60, 60]}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]})";
}

// A thermometer place: its first child "AnimationHolder" plays "ThermometerPlaceActive" and
// holds the picture "ItemHolder/ThermometerImage"; a cut: "Cut/Plaster" hidden.
constexpr const char* kPlaceChildren = R"(,
  {"name": "ThermometerPlace", "rect": {"size": [150, 150], "anchoredPosition": [340, -300]},
   "components": [{"type": "BoxCollider2D", "fields": {"useRectSize": true}}],
   "children": [
     {"name": "AnimationHolder", "components": [{"type": "Animator", "fields": {"controller": "animations/interaction_thermometer_place.json"}}],
      "children": [{"name": "ItemHolder", "children": [{"name": "ThermometerImage", "components": [{"type": "Image"}]}]}]},
     {"name": "Cut", "children": [{"name": "Plaster", "active": false, "components": [{"type": "Image"}]}]}]})";

// A look: no tool; its onChosen sets the fill of "Canvas/Dirt0" to a quarter, which shows it ran.
constexpr const char* kLookChoice = R"({"name": "Look", "rect": {"size": [200, 200], "anchoredPosition": [400, 0]},
  "components": [
    {"type": "Image"},
    {"type": "Button", "fields": {"onClick": [{"target": "Canvas/PopUps/Choice/AnimationHolder/Look",
                                               "component": "PopupItem", "operation": "PopupItemClicked"}]}},
    {"type": "PopupItem", "fields": {"type": 2, "popup": "Canvas/PopUps/Choice", "onChosen": [
      {"target": "Canvas/Dirt0", "component": "Image", "operation": "SetFillAmount", "arg": 0.25}]}}],
  "children": [{"name": "LockImage", "rect": {"size": [60, 60]}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]})";

// Takes the hold-item scene as text and edits it into one tool with one place that opens a pop-up
// of four choices: two thermometers (the first one locked), a plaster and a look. The tests then
// read the outcome from the scene objects and from the manager component.
struct PopupItemTest : HoldItemTest {
  // `managerType` is the component on "MiniGameManager".
  void loadWith(std::string_view toolFields, std::string_view managerType = "NextPhaseRelay") {
    // The first argument adds fields to the tool and the last one lists the choices. `toolFields`
    // is a bare list of JSON fields; the comma in front is added here, and only when there is
    // something to add.
    std::string scene =
        holdScene(std::string(R"("targetItemsCountMin": 1, "targetItemsCountMax": 1, "justDragToAppropriatePlace": true,
                       "opensPopup": true, "itemPopup": "Canvas/PopUps/Choice", "needSpriteSetAndAnimationPlay": true)") +
                      (toolFields.empty() ? "" : ", " + std::string(toolFields)),
                  R"({"template": "templates/KobReceive.json"}, {"template": "templates/ClickObject.json"},)",
                  "," + choice("Thermometer6", 1, true, 6, "sprites/tools/brush.svg", -200) + "," +
                      choice("Thermometer7", 1, false, 7, "sprites/tools/sponge.svg", 0) + "," +
                      choice("Plaster2", 0, false, 1, "sprites/tools/sponge.svg", 200) + "," + kLookChoice);
    // The place replaces the four spots as the tool's only candidate.
    const std::string spots = R"("allTargetItems": ["Canvas/Spot0", "Canvas/Spot1", "Canvas/Spot2", "Canvas/Spot3"])";
    // These edits depend on the exact text that holdScene produces. If a pattern is no longer
    // found, find gives npos and replace, erase or insert throws std::out_of_range, so a changed
    // scene stops the test at once and does not run it half edited.
    scene.replace(scene.find(spots), spots.size(), R"("allTargetItems": ["Canvas/ThermometerPlace"])");
    // Both lists hold four entries, numbered like the four spots, and have no counterpart for the
    // single place. The comma at the end of each pattern goes with it, which keeps the remaining
    // JSON valid.
    for (const char* list :
         {R"("allFadeoutImages": ["Canvas/Dirt0", "Canvas/Dirt1", "Canvas/Dirt2", "Canvas/Dirt3"],)",
          R"("allIndicatorImagesObjectHolders": ["Canvas/Mark0", "Canvas/Mark1", "Canvas/Mark2", "Canvas/Mark3"],)"})
      scene.erase(scene.find(list), std::string(list).size());
    // The pattern starts with the comma before the Tray object, and kPlaceChildren starts with a
    // comma as well. Inserting in front of it therefore gives ", place, Tray" with no comma
    // missing or doubled.
    const std::string tray = R"(,
      {"name": "Tray")";
    scene.insert(scene.find(tray), kPlaceChildren);
    // Swaps the first mention of the relay for the requested component; later mentions, if there
    // were any, would keep the old name.
    if (managerType != "NextPhaseRelay")
      scene.replace(scene.find("NextPhaseRelay"), std::string("NextPhaseRelay").size(), managerType);
    load(scene);
  }
  void loadWithRelay(std::string_view toolFields = "") { loadWith(toolFields); }
  // Drops the tool on the place and waits for the pop-up's opening animation.
  void openPopUp() {
    // With the canvas centred on (960, 540), the place's offset (340, -300) puts it at (1300,
    // 240). The first move stops 40 below that, already inside the 150 high box, and the second
    // goes to its centre. The finger is not lifted here: the drag alone opens the pop-up.
    t.pressObject("Canvas/Tray/Tool");
    t.move(1300, 200);
    t.seconds(0.4);
    t.move(1300, 240);
    t.seconds(0.6);
    // A failed ASSERT leaves this helper but not the test that called it, so the expectations
    // after it still run and may fail as well.
    ASSERT_TRUE(shown("Canvas/PopUps/Choice"));
  }
  void tapChoice(std::string_view name) { t.tapObject("Canvas/PopUps/Choice/AnimationHolder/" + std::string(name)); }
  // The name has to be one of the choices built in loadWith, since the result is dereferenced
  // directly.
  PopupItem& item(std::string_view name) {
    return *t.find("Canvas/PopUps/Choice/AnimationHolder/" + std::string(name))->getComponent<PopupItem>();
  }
  // Reads the enabled state of the lock's Image component, not whether its object is active.
  bool lockShown(std::string_view name) {
    return t.find("Canvas/PopUps/Choice/AnimationHolder/" + std::string(name) + "/LockImage")
        ->getComponent<pc::Image>()
        ->enabled();
  }
  // Counts over all requests recorded so far, so the number adds up within a test: a second
  // attempt is expected to give 2, not 1.
  int videoRequests() {
    int n = 0;
    for (const Request& r : t.nativeRequests()) n += r.code == 5 ? 1 : 0;
    return n;
  }
  // The scene gives this image no sprite, so a null sprite means that no thermometer has been
  // applied yet.
  pc::Image& thermometerImage() {
    return *t.find("Canvas/ThermometerPlace/AnimationHolder/ItemHolder/ThermometerImage")->getComponent<pc::Image>();
  }
  // Plays the native side's answer: rewardVideo("1") posts {"type":7,"msg":"1"} to the KobReceive
  // object, which loadWith adds to the scene from its template. The tests use "1" for a watched
  // video and "0" for a failed one. The frame afterwards lets the message take effect.
  void rewardVideo(const char* code) {
    t->postNativeMessage("KobReceive", "recieveMessageFromAndroid", std::string(R"({"type":7,"msg":")") + code + "\"}");
    t.frames(1);
  }
};

TEST_F(PopupItemTest, LockedChoiceAsksForAVideoAndIsUsableOnceTheVideoSucceeds) {
  t.native().setFlag("getVideoFlag", true);
  loadWith("");
  openPopUp();  // the choices are created when the pop-up first opens
  EXPECT_TRUE(lockShown("Thermometer6"));
  EXPECT_FALSE(lockShown("Thermometer7"));
  tapChoice("Thermometer6");
  EXPECT_EQ(videoRequests(), 0) << "the video waits behind the parental gate";
  ASSERT_TRUE(gatetest::answerGate(t));
  EXPECT_EQ(videoRequests(), 1);
  // This is the lockIndex of Thermometer6, noted while the choice itself is still locked.
  EXPECT_EQ(ClickObject::unlockID, 6);
  EXPECT_TRUE(item("Thermometer6").locked);
  EXPECT_EQ(thermometerImage().sprite, nullptr) << "a locked choice changes nothing";
  EXPECT_TRUE(shown("Canvas/PopUps/Choice"));

  // The reward takes the lock away but does not apply the choice. That needs the second tap below,
  // so the phase has not moved yet.
  rewardVideo("1");
  EXPECT_FALSE(item("Thermometer6").locked);
  EXPECT_FALSE(lockShown("Thermometer6"));
  EXPECT_EQ(nextPhases(), 0);

  tapChoice("Thermometer6");
  EXPECT_EQ(videoRequests(), 1) << "unlocked: no second video";
  ASSERT_NE(thermometerImage().sprite, nullptr);
  EXPECT_EQ(thermometerImage().sprite->path, "sprites/tools/brush.svg");
  EXPECT_EQ(t.find("Canvas/ThermometerPlace/AnimationHolder")->getComponent<pc::Animator>()->currentStateName(),
            "ThermometerPlaceActive");
  EXPECT_EQ(nextPhases(), 1);
  EXPECT_TRUE(ds->enabled()) << "a thermometer leaves the tool movable";
  t.seconds(0.3);
  EXPECT_FALSE(shown("Canvas/PopUps/Choice")) << "closed after its animation";
  EXPECT_EQ(errorCount(t, ""), 0);
}

// A failed video must leave nothing behind that blocks another try: the second tap has to bring up
// the parental gate again and lead to a second request.
TEST_F(PopupItemTest, FailedVideoLeavesTheChoiceLockedAndItCanBeTriedAgain) {
  t.native().setFlag("getVideoFlag", true);
  loadWith("");
  openPopUp();
  tapChoice("Thermometer6");
  ASSERT_TRUE(gatetest::answerGate(t));
  rewardVideo("0");
  EXPECT_TRUE(item("Thermometer6").locked);
  EXPECT_TRUE(lockShown("Thermometer6"));
  tapChoice("Thermometer6");
  ASSERT_TRUE(gatetest::answerGate(t));
  EXPECT_EQ(videoRequests(), 2);
  EXPECT_EQ(thermometerImage().sprite, nullptr);
  EXPECT_EQ(nextPhases(), 0);
}

// The video flag is left unset here, unlike in the tests above. The free choice is tapped in the
// same pop-up afterwards, to show that the refused tap neither closed nor blocked it.
TEST_F(PopupItemTest, WithoutVideosALockedChoiceDoesNothingVisible) {
  loadWith("");
  openPopUp();
  tapChoice("Thermometer6");
  EXPECT_EQ(videoRequests(), 0);
  EXPECT_EQ(ParentalGate::Open(t.world()), nullptr) << "no video to ask a grown-up for";
  EXPECT_TRUE(item("Thermometer6").locked);
  EXPECT_TRUE(shown("Canvas/PopUps/Choice"));
  EXPECT_EQ(nextPhases(), 0);
  tapChoice("Thermometer7");
  EXPECT_EQ(thermometerImage().sprite->path, "sprites/tools/sponge.svg") << "the free choices still work";
  EXPECT_EQ(nextPhases(), 1);
}

TEST_F(PopupItemTest, ATapOnALockedChoiceWigglesItAndSoundsLockedAtOnce) {
  // Each pass loads the scene again, so the choice starts locked and at rest. The sound events are
  // compared from an index taken just before the tap, which keeps earlier sounds out of the check.
  for (const bool videos : {false, true}) {
    SCOPED_TRACE(videos ? "with videos" : "without videos");
    t.native().setFlag("getVideoFlag", videos);
    loadWith("");
    openPopUp();
    pc::SceneObject& choice = *t.find("Canvas/PopUps/Choice/AnimationHolder/Thermometer6");
    const std::size_t soundsBefore = t.soundEvents().size();
    tapChoice("Thermometer6");  // press and release: the click lands on the second frame
    const std::vector<pc::test::SoundEvent> after(t.soundEvents().begin() + static_cast<long>(soundsBefore),
                                                  t.soundEvents().end());
    EXPECT_NE(std::find(after.begin(), after.end(), pc::test::SoundEvent{"play", "Thermometer6"}), after.end())
        << "the locked sound within the tap's frames";
    t.frames(2);
    EXPECT_GT(std::abs(choice.localEulerAngles().z), 1.0f) << "wiggling";
    EXPECT_EQ(ParentalGate::Open(t.world()) != nullptr, videos) << "a grown-up is asked only where a video exists";
    // The gate is closed without an answer, so the request count stays at 0 in the pass with
    // videos too.
    if (ParentalGate* gate = ParentalGate::Open(t.world())) gate->Close();
    t.seconds(LockableItem::kWiggleSeconds + 0.1);
    EXPECT_EQ(choice.localEulerAngles().z, 0.0f) << "back at rest";
    EXPECT_TRUE(item("Thermometer6").locked);
    EXPECT_EQ(videoRequests(), 0);
  }
}

TEST_F(PopupItemTest, ChoiceAlreadyInTheUnlockedListStartsUnlocked) {
  // The list has to be in place before the pop-up opens, because that is when the choices are
  // created. Its 6 matches the lockIndex of Thermometer6, which the scene itself marks as locked.
  GlobalVariables::unlockables = std::vector<int>{6, 8};
  loadWith("");
  openPopUp();
  // Reset only after the choices exist, so that the list does not reach later tests. The
  // expectations below also show that the choice stays unlocked without it.
  GlobalVariables::resetForTests();
  EXPECT_FALSE(item("Thermometer6").locked);
  EXPECT_FALSE(lockShown("Thermometer6"));
}

TEST_F(PopupItemTest, PlasterOnAWaitingToolStartsTheTimerFreezesTheToolAndLeavesNextPhaseToTheWait) {
  // The tool finishes after a wait of 1 s, which is where the phase's advance should come from;
  // the 1.1 s further down lets that wait run out.
  loadWith(R"("needsWaitTime": true, "waitTime": 1)", "PlasterManagerProbe");
  openPopUp();
  auto* probe = t.find("MiniGameManager")->getComponent<PlasterManagerProbe>();
  tapChoice("Plaster2");
  EXPECT_EQ(probe->timers, 1);
  EXPECT_EQ(probe->cut.get(), t.find("Canvas/ThermometerPlace")) << "the tool's active target";
  EXPECT_EQ(probe->time, 3);
  EXPECT_TRUE(shown("Canvas/ThermometerPlace/Cut/Plaster"));
  EXPECT_EQ(t.find("Canvas/ThermometerPlace/Cut/Plaster")->getComponent<pc::Image>()->sprite->path,
            "sprites/tools/sponge.svg");
  EXPECT_FALSE(ds->enabled()) << "the plaster tool can no longer be moved";
  EXPECT_EQ(probe->nextPhases, 0) << "not from the click";
  t.seconds(1.1);
  EXPECT_EQ(probe->nextPhases, 1) << "from the timed finishing";
}

// A second tap within the pop-up's close animation, on the same choice or another one.
class PopupItemSecondTap : public PopupItemTest, public ::testing::WithParamInterface<const char*> {};

// The two parameters are caught by different checks: a second Plaster2 would raise timers to 2,
// while Thermometer7 would set the thermometer's sprite and advance the phase once more.
TEST_P(PopupItemSecondTap, WhileThePopUpClosesCountsForNothing) {
  loadWith(R"("needsWaitTime": true, "waitTime": 1)", "PlasterManagerProbe");
  openPopUp();
  auto* probe = t.find("MiniGameManager")->getComponent<PlasterManagerProbe>();
  tapChoice("Plaster2");
  // Short enough that the pop-up is still closing when the second tap lands.
  t.frames(2);
  tapChoice(GetParam());
  EXPECT_EQ(probe->timers, 1) << "one plaster, one healing";
  EXPECT_EQ(thermometerImage().sprite, nullptr) << "the second choice applied nothing";
  t.seconds(1.1);
  EXPECT_EQ(probe->nextPhases, 1);
  EXPECT_FALSE(shown("Canvas/PopUps/Choice"));
}

INSTANTIATE_TEST_SUITE_P(Choices, PopupItemSecondTap, ::testing::Values("Plaster2", "Thermometer7"),
                         [](const auto& choice) { return std::string(choice.param); });

TEST_F(PopupItemTest, AReopenedPopUpTakesAChoiceAgain) {
  loadWith("");
  openPopUp();
  tapChoice("Thermometer7");
  // Falls into the closing animation of the first tap and must not count, hence one NextPhase and
  // not two.
  tapChoice("Thermometer7");
  EXPECT_EQ(nextPhases(), 1);
  t.seconds(0.3);
  ASSERT_FALSE(shown("Canvas/PopUps/Choice"));
  // Opened through the menu manager this time, because the drop has already finished the tool's
  // only target. The reopened pop-up must accept a choice again, which brings the count to 2.
  t.find("Canvas")->getComponent<MenuManager>()->ShowPopUpMenu(t.find("Canvas/PopUps/Choice")->handle());
  t.seconds(0.5);
  tapChoice("Thermometer7");
  EXPECT_EQ(nextPhases(), 2);
}

// The tool's only target was finished by the drop, so a thermometer here sends "NextPhase"
// (WithoutVideosALockedChoiceDoesNothingVisible); a look leaves the tool and the phase alone.
TEST_F(PopupItemTest, ALookRaisesItsCallsAndClosesThePopUpButNeverTouchesTheTool) {
  loadWith("");
  openPopUp();
  tapChoice("Look");  // (its "Choose" is heard in the stations' look tests, which have a sound manager)
  // 0.25 has an exact binary form, so comparing the floats for equality is reliable here.
  EXPECT_EQ(t.find("Canvas/Dirt0")->getComponent<pc::Image>()->fillAmount, 0.25f) << "its onChosen ran";
  EXPECT_EQ(nextPhases(), 0);
  EXPECT_EQ(thermometerImage().sprite, nullptr);
  t.seconds(0.3);
  EXPECT_FALSE(shown("Canvas/PopUps/Choice"));
  EXPECT_EQ(errorCount(t, ""), 0);
}

TEST_F(PopupItemTest, PlasterWithoutTheFirstAidManagerIsAbandonedWithAnError) {
  // The default manager component is the relay, which does not offer PlasterTimerHost, so the
  // plaster finds nobody to start its timer.
  loadWith("");
  openPopUp();
  tapChoice("Plaster2");
  EXPECT_EQ(errorCount(t,
                       "MiniGameManager: PopupItem on Canvas/PopUps/Choice/AnimationHolder/Plaster2 wanted component "
                       "PlasterTimerHost (not found)"),
            1);
  // The choice is given up before it changes anything: the plaster stays hidden and the phase
  // stays where it was.
  EXPECT_FALSE(shown("Canvas/ThermometerPlace/Cut/Plaster"));
  EXPECT_EQ(nextPhases(), 0);
}

}  // namespace
}  // namespace game::test
