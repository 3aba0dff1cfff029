/*
 * Drives MenuManager through small scenes written as JSON strings and reads the result back from
 * the objects, the log, the store and the static fields of SoundManager and Rate. Menu, pop-up and
 * scene-change tests start in a scene that is already loaded. Home scene tests first put values in
 * the store or the statics and only then load, because the manager acts on them as the scene
 * starts. The last two tests build their own TestWorld and so reset the statics themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Menu.h"
#include "app/MenuManager.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace game {
namespace {

using apptest::AppTest;
using apptest::popUp;
using Ref = MenuManager::ObjectRef;

// A scene that is not the home scene: two panels, the message pop-up, the transition holder.
std::string menusScene() {
  // The nesting here has to match the long title and body paths in
  // MessageOperationsFillTheMessagePopUp. The old texts are markers: a test can tell a field that
  // was left alone from one that was filled.
  const std::string message = popUp("PopUpMessage", false, R"(
    {"name": "AnimationHolder", "children": [{"name": "Body", "children": [
      {"name": "HeaderHolder", "children": [{"name": "TextHeader", "components": [{"type": "Text", "fields": {"text": "old title"}}]}]},
      {"name": "ContentHolder", "children": [{"name": "TextBG", "children": [
        {"name": "TextMessage", "components": [{"type": "Text", "fields": {"text": "old message"}}]}]}]}
    ]}]})");
  // Other is left out of disabledObjects on purpose, as the object that must stay visible.
  return R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
    "components": [{"type": "MenuManager", "fields": {"disabledObjects": ["Canvas/HideMe", "Canvas/HideMeToo"]}}],
    "children": [
      {"name": "HideMe"}, {"name": "HideMeToo"}, {"name": "Other"},
      )" +
         popUp("PanelA", true) + "," + popUp("PanelB") + R"(,
      {"name": "PopUps", "children": [)" +
         message + R"(]},
      )" +
         std::string(apptest::kLoadingHolder) + R"(
    ]}]})";
}

// Each test gets the Menus scene after one frame, with Next registered as somewhere to go.
class MenuManagerTest : public AppTest {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, which is why the tests use menus
  // without checking it.
  void SetUp() override {
    t().addScene("Menus", menusScene());
    t().addScene("Next", R"({"objects": [{"name": "NextRoot"}]})");
    ASSERT_TRUE(t().loadScene("Menus").ok());
    t().frames(1);
    menus = component<MenuManager>("Canvas");
    ASSERT_NE(menus, nullptr);
  }
  // A path that finds nothing gives an empty reference, the same value the tests pass when they
  // want a missing object.
  Ref ref(std::string_view path) {
    pc::SceneObject* o = t().find(path);
    return o ? o->handle() : Ref{};
  }
  // The component is used straight away, so the path must name an object that carries a Menu;
  // textAt needs a Text in the same way.
  bool isOpen(std::string_view path) { return component<Menu>(path)->IsOpen(); }
  std::string textAt(std::string_view path) { return component<pc::Text>(path)->text; }

  // Belongs to the Menus scene, so no test touches it once another scene has replaced that one.
  MenuManager* menus = nullptr;
};

// Two listed objects show that the whole list is handled, and Other shows that nothing beyond it
// is hidden.
TEST_F(MenuManagerTest, HidesTheListedObjectsBeforeTheFirstFrame) {
  EXPECT_FALSE(active("Canvas/HideMe"));
  EXPECT_FALSE(active("Canvas/HideMeToo"));
  EXPECT_TRUE(active("Canvas/Other"));
}

// With both offsets at zero the panel's corners lie exactly on its anchors, so the anchors alone
// decide its size.
TEST_F(MenuManagerTest, AMenuStretchesOverItsAnchors) {
  const pc::SceneObject* panel = t().find("Canvas/PanelA");
  EXPECT_EQ(panel->offsetMin(), (pc::Vec2{0, 0}));
  EXPECT_EQ(panel->offsetMax(), (pc::Vec2{0, 0}));
}

// No frame runs between the calls and the first checks: PanelA is hidden and marked closed inside
// the second ShowMenu. Only the animation state needs frames before it reads Open.
TEST_F(MenuManagerTest, ShowMenuKeepsOneMenuOpen) {
  menus->ShowMenu(ref("Canvas/PanelA"));
  EXPECT_TRUE(isOpen("Canvas/PanelA"));
  menus->ShowMenu(ref("Canvas/PanelB"));
  EXPECT_FALSE(active("Canvas/PanelA"));
  EXPECT_FALSE(isOpen("Canvas/PanelA"));
  EXPECT_TRUE(active("Canvas/PanelB"));
  EXPECT_TRUE(isOpen("Canvas/PanelB"));
  EXPECT_EQ(menus->currentMenu.get(), component<Menu>("Canvas/PanelB"));
  t().frames(2);
  EXPECT_EQ(stateOf("Canvas/PanelB"), "Open");
}

// Unlike ClosePopUpMenu, this close waits for no animation; the object is inactive before another
// frame runs.
TEST_F(MenuManagerTest, CloseMenuHidesAtOnceAndIgnoresAMissingObject) {
  menus->ShowMenu(ref("Canvas/PanelA"));
  menus->CloseMenu(ref("Canvas/PanelA"));
  EXPECT_FALSE(active("Canvas/PanelA"));
  EXPECT_FALSE(isOpen("Canvas/PanelA"));
  menus->CloseMenu(Ref{});  // nothing to close, nothing happens
}

// IsOpen turns false at the call, but the object stays active while it animates. One frame plus 13
// makes 14, still visible; the next is the 15th, which is 0.25 s, and it is gone.
TEST_F(MenuManagerTest, APopUpClosesAfterItsAnimation) {
  menus->ShowPopUpMenu(ref("Canvas/PanelB"));
  EXPECT_TRUE(t().hasLog("PanelB"));
  EXPECT_TRUE(active("Canvas/PanelB"));
  t().frames(30);
  menus->ClosePopUpMenu(ref("Canvas/PanelB"));
  EXPECT_FALSE(isOpen("Canvas/PanelB"));
  t().frames(1);
  EXPECT_EQ(stateOf("Canvas/PanelB"), "Close");
  t().frames(13);  // 0.25 s is 15 frames at 60 a second
  EXPECT_TRUE(active("Canvas/PanelB"));
  t().frames(1);
  EXPECT_FALSE(active("Canvas/PanelB"));
}

// Setting the title alone leaves the pop-up hidden and the body untouched. Setting the message
// shows it, and the dialog call does both texts and shows it.
TEST_F(MenuManagerTest, MessageOperationsFillTheMessagePopUp) {
  const std::string title = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
  const std::string body = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

  menus->ShowPopUpMessageTitleText("Only the title");
  EXPECT_EQ(textAt(title), "Only the title");
  EXPECT_EQ(textAt(body), "old message");
  EXPECT_FALSE(active("Canvas/PopUps/PopUpMessage"));

  menus->ShowPopUpMessageCustomMessageText("A message");
  EXPECT_EQ(textAt(body), "A message");
  EXPECT_TRUE(active("Canvas/PopUps/PopUpMessage"));
  EXPECT_TRUE(isOpen("Canvas/PopUps/PopUpMessage"));

  // Closed first, so that the last check proves ShowPopUpDialog opens the pop-up by itself.
  menus->CloseMenu(ref("Canvas/PopUps/PopUpMessage"));
  menus->ShowPopUpDialog("Dialog title", "Dialog text");
  EXPECT_EQ(textAt(title), "Dialog title");
  EXPECT_EQ(textAt(body), "Dialog text");
  EXPECT_TRUE(active("Canvas/PopUps/PopUpMessage"));
}

// HideMe starts hidden by the manager's list and Other starts visible, so both calls make a real
// change. The two calls with an empty reference have no expectation after them: they only have to
// return.
TEST_F(MenuManagerTest, EnableAndDisableObject) {
  menus->EnableObject(ref("Canvas/HideMe"));
  EXPECT_TRUE(active("Canvas/HideMe"));
  menus->DisableObject(ref("Canvas/Other"));
  EXPECT_FALSE(active("Canvas/Other"));
  EXPECT_TRUE(t().hasLog("MenuManager.DisableObject Other"));
  menus->EnableObject(Ref{});
  menus->DisableObject(Ref{});
}

// An empty name and an unknown one are reported with different messages, and neither leaves the
// current scene. The frame before the name check matters, since a load that had been accepted
// would show up by then.
TEST_F(MenuManagerTest, PlainLoadsCheckTheNameAndReportFailures) {
  menus->LoadScene("");
  EXPECT_TRUE(t().hasLog("Can't load scene: Level name to set"));
  menus->LoadScene("NoSuchScene");
  EXPECT_TRUE(t().hasLog("Can't load scene: there is no scene named 'NoSuchScene'"));
  t().frames(1);
  EXPECT_EQ(t()->sceneName(), "Menus");

  menus->LoadScene("Next");
  t().frames(1);
  EXPECT_EQ(t()->sceneName(), "Next");
}

// A plain LoadScene has arrived after one frame; here the first frame still belongs to Menus and
// the second to Next.
TEST_F(MenuManagerTest, ABackgroundLoadReplacesTheSceneOneFrameLater) {
  menus->LoadSceneAsync("");
  EXPECT_TRUE(t().hasLog("Can't load scene: Level name to set"));
  menus->LoadSceneAsync("Next");
  t().frames(1);
  EXPECT_EQ(t()->sceneName(), "Menus");
  t().frames(1);
  EXPECT_EQ(t()->sceneName(), "Next");
}

// The operation is called by name first, the way a button in a scene refers to it. At 60 frames a
// second 0.7 s is 42 frames, so frame 41 must still show Menus. The further 60 frames leave time
// for the ignored second request to load Menus late, which the last check would catch.
TEST_F(MenuManagerTest, TheTransitionCoversTheSceneThenLoadsAfterSevenTenths) {
  ASSERT_TRUE(menus->call("LoadSceneWithTransition", pc::Arg("Next")));
  EXPECT_TRUE(active("Canvas/LoadingPetHolder"));
  EXPECT_EQ(stateOf("Canvas/LoadingPetHolder/Cover"), "LoadingArrive");
  menus->LoadSceneWithTransition("Menus");  // a second tap while leaving is ignored
  t().frames(41);
  EXPECT_EQ(t()->sceneName(), "Menus");
  t().frames(1);  // 42 frames: 0.7 s
  EXPECT_EQ(t()->sceneName(), "Next");
  t().frames(60);
  EXPECT_EQ(t().scenesLoaded().back(), "Next");
}

// The holder is looked up by name, so renaming it is enough to make it missing. The error is
// logged, yet the load keeps its 0.7 s delay and still happens.
TEST_F(MenuManagerTest, TheTransitionStillLoadsWithoutAHolder) {
  t().find("Canvas/LoadingPetHolder")->setName("Renamed");
  menus->LoadSceneWithTransition("Next");
  EXPECT_TRUE(t().hasLog("Canvas: MenuManager wanted child \"LoadingPetHolder\" (not found)", pc::LogLevel::Error));
  t().seconds(0.7);
  EXPECT_EQ(t()->sceneName(), "Next");
}

// Other stands in for the sound mark: without a manager there is no state to show, so it must not
// be toggled.
TEST_F(MenuManagerTest, SoundOperationsWithoutASoundManagerOnlyReport) {
  menus->MuteUnmute(ref("Canvas/Other"));
  menus->ButtonClickSound();
  EXPECT_TRUE(t().hasLog("MenuManager.MuteUnmute: there is no sound manager", pc::LogLevel::Error));
  EXPECT_TRUE(active("Canvas/Other"));
}

// --- the home scene ---

std::string homeScene(bool withSoundManager, bool showRate = true) {
  // The optional SoundManager template goes ahead of the Canvas in the object list. showRate ends
  // up in the field showRatePopUpAtReset.
  std::string s = R"({"objects": [)";
  if (withSoundManager) s += R"({"template": "templates/SoundManager.json"},)";
  // The button's onClick names MuteUnmute and hands it the icon, so tapping it in a test takes the
  // route from touch to operation that the scene describes. The icon starts inactive, meaning
  // sound is on.
  s += R"({"name": "Canvas", "rect": {"size": [1920, 1080]}, "position": [960, 540],
      "components": [{"type": "MenuManager", "fields": {"showRatePopUpAtReset": )" +
       std::string(showRate ? "true" : "false") + R"(}}],
      "children": [
        {"name": "Menus", "children": [{"name": "ButtonHolder2", "children": [
          {"name": "ButtonSound", "rect": {"size": [180, 180], "anchoredPosition": [700, 350]},
           "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
             {"target": "Canvas", "component": "MenuManager", "operation": "MuteUnmute",
              "arg": {"object": "Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon"}}]}}],
           "children": [{"name": "SoundOffIcon", "active": false}]}]}]},
        {"name": "PopUps", "children": [)" +
       popUp("PopUpRate") + R"(]}
      ]}]})";
  return s;
}

// There is no SetUp that loads the scene: a test calls load() itself, after preparing what the
// scene should find.
class HomeMenuTest : public AppTest {
 protected:
  // The one frame lets the scene's components start before anything is checked.
  void load(bool withSoundManager = false, bool showRate = true) {
    t().addScene("HomeScene", homeScene(withSoundManager, showRate));
    ASSERT_TRUE(t().loadScene("HomeScene").ok());
    t().frames(1);
  }
  static constexpr const char* kIcon = "Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon";
};

// The mark follows the static soundOn, so it is right even in a scene without a SoundManager.
TEST_F(HomeMenuTest, ShowsTheSoundOffMarkOnlyWhenSoundIsOff) {
  SoundManager::soundOn = 0;
  load();
  EXPECT_TRUE(active(kIcon));
}

// The icon is inactive in the scene, so this only shows that starting up does not switch it on.
TEST_F(HomeMenuTest, LeavesTheSoundMarkAsTheSceneHasItWhenSoundIsOn) {
  load();
  EXPECT_FALSE(active(kIcon));
}

// A manager is needed here, or the press would only log an error. Each press has to change three
// things together: the static, the icon and the stored value. The default of -1 tells a stored 0
// from a missing key.
TEST_F(HomeMenuTest, TheSoundButtonTogglesSoundAndTheMarkAndTwoPressesRestoreIt) {
  load(true);
  ASSERT_EQ(SoundManager::soundOn, 1);
  ASSERT_TRUE(t().tapObject("Canvas/Menus/ButtonHolder2/ButtonSound"));
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(active(kIcon));
  EXPECT_EQ(t().store().getInt("SoundOn", -1), 0);
  ASSERT_TRUE(t().tapObject("Canvas/Menus/ButtonHolder2/ButtonSound"));
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(active(kIcon));
  EXPECT_EQ(t().store().getInt("SoundOn", -1), 1);
}

// 42 differs from both the stored 6 and the reset value 0, so finding it unchanged rules out a
// read as well as a reset.
TEST_F(HomeMenuTest, AfterRatingTheLaunchCountIsNeitherReadNorReset) {
  t().store().setInt("alreadyRated", 1);
  t().store().setInt("appStartedNumber", 6);
  Rate::appStartedNumber = 42;
  load();
  EXPECT_EQ(Rate::alreadyRated, 1);
  EXPECT_EQ(Rate::appStartedNumber, 42);
  EXPECT_EQ(t().store().getInt("appStartedNumber"), 6);
  EXPECT_FALSE(active("Canvas/PopUps/PopUpRate"));
}

// The log keeps the count as it was before the reset. A pendingCount of 0 means the new value has
// been written out and is not waiting for a later flush.
TEST_F(HomeMenuTest, TheSixthLaunchResetsTheCountAndFlushes) {
  t().store().setInt("appStartedNumber", 6);
  load();
  EXPECT_EQ(Rate::alreadyRated, 0);
  EXPECT_EQ(Rate::appStartedNumber, 0);
  EXPECT_EQ(t().store().getInt("appStartedNumber", -1), 0);
  EXPECT_EQ(t().store().pendingCount(), 0u);
  EXPECT_TRUE(t().hasLog("appStartedNumber 6"));
  EXPECT_EQ(component<MenuManager>("Canvas")->ratePopUp.get(), t().find("Canvas/PopUps/PopUpRate"));
  EXPECT_TRUE(active("Canvas/PopUps/PopUpRate"));
  EXPECT_TRUE(component<Menu>("Canvas/PopUps/PopUpRate")->IsOpen());
}

// A count of 7 shows that the reset does not need exactly six, and the switch stops only the
// pop-up, not the reset.
TEST_F(HomeMenuTest, TheRatePopUpAtTheResetCanBeSwitchedOff) {
  t().store().setInt("appStartedNumber", 7);
  load(false, false);
  EXPECT_EQ(t().store().getInt("appStartedNumber", -1), 0);
  EXPECT_FALSE(active("Canvas/PopUps/PopUpRate"));
}

// The sixth launch on a new day: the daily reward comes first, and the rate prompt waits until it
// has gone, so the child never sees the two on top of each other.
TEST(OnePromptAtATime, TheRatePromptWaitsForTheDailyRewardToLeave) {
  apptest::resetStatics();
  pc::test::TestWorld t;
  t.useAssetScenes();
  t.store().setString("VremeQuit", "2024-05-31 18:00:00");  // the day before the clock's
  t.store().setInt("appStartedNumber", 6);
  ASSERT_TRUE(t.loadScene("HomeScene").ok());
  // Long enough for the daily reward to be up. The count is already 0 by now, so only the pop-up
  // is held back, not the bookkeeping.
  t.seconds(1.5);
  auto* daily = t.find("Canvas/PopUps/DailyReward")->getComponent<DailyRewards>();
  ASSERT_NE(daily, nullptr);
  EXPECT_TRUE(daily->Showing());
  EXPECT_FALSE(t.find("Canvas/PopUps/PopUpRate")->activeSelf()) << "not over the daily reward";
  EXPECT_EQ(t.store().getInt("appStartedNumber", -1), 0) << "the count is reset on this visit all the same";
  // Five idle seconds show that the prompt waits for the reward to leave and does not run on a
  // timer of its own.
  t.seconds(5);
  EXPECT_FALSE(t.find("Canvas/PopUps/PopUpRate")->activeSelf()) << "it waits as long as the reward is up";

  ASSERT_TRUE(t.tapObject("Canvas/PopUps/DailyReward/AnimationHolder/Body/ButtonCollect"));
  EXPECT_TRUE(daily->rewardCompleted) << "the child collected";
  // Ten steps and the pause take at least 0.9 s, or about 1.03 s if each step is rounded up to 5
  // frames. So 1.2 s falls inside the departure and the further 0.5 s gets past its end.
  t.seconds(1.2);  // the coins count up (ten steps of 0.07 s a frame-rounded), 0.2 s, then it leaves
  EXPECT_FALSE(t.find("Canvas/PopUps/PopUpRate")->activeSelf()) << "still departing";
  t.seconds(0.5);
  EXPECT_FALSE(daily->Showing());
  EXPECT_TRUE(t.find("Canvas/PopUps/PopUpRate")->activeSelf()) << "then the rate prompt";
  apptest::resetStatics();
}

// Launches of the whole app on one store file: the splash counts, the home scene resets on the
// sixth, and only that visit asks for a rating.
TEST(LaunchCount, RunsOneToSixThenStartsAgain) {
  pc::test::TempDir dir;
  const auto file = dir.path() / "store.sqlite3";
  // The count left after each launch. On the sixth (index 5) the splash brings it to 6 and the
  // home scene sets it back to 0, so the seventh launch stores 1.
  const std::vector<int> stored = {1, 2, 3, 4, 5, 0, 1, 2};
  for (std::size_t launch = 0; launch < stored.size(); ++launch) {
    // Clearing the statics imitates a new process; only the store file carries the count from one
    // launch to the next.
    apptest::resetStatics();
    pc::test::TestWorldOptions o;
    o.store = pc::KeyValueStore::openFile(file);
    pc::test::TestWorld t(std::move(o));
    t.addScene("Splash", R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScene"}]}]})");
    t.addScene("HomeScene", homeScene(false));
    ASSERT_TRUE(t.loadScene("Splash").ok());
    // Leaves the splash time to count the launch and move on to HomeScene by itself.
    t.seconds(3.5);
    ASSERT_EQ(t->sceneName(), "HomeScene") << "launch " << launch + 1;
    t.frames(1);
    EXPECT_EQ(Rate::appStartedNumber, stored[launch]) << "launch " << launch + 1;
    pc::SceneObject* rate = t.find("Canvas/PopUps/PopUpRate");
    EXPECT_EQ(rate && rate->activeSelf(), launch == 5) << "launch " << launch + 1;
    // The stored count is read after quitting, so quitting must not change it either.
    t.quit();
    EXPECT_EQ(t.store().getInt("appStartedNumber", -1), stored[launch]) << "launch " << launch + 1;
  }
}

}  // namespace
}  // namespace game
