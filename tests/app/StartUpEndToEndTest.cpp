// The real scene files from the intro to the selection screen, as a child starts the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/MenuManager.h"
#include "app/SplashScene.h"
#include "platform/animation/Animator.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

// Plays the game's own scene files in a test world from "Intro" to the home scene, then taps
// objects and looks at scenes, store, sounds and logged errors. A test that needs an earlier run's
// state writes it to the store first, because the scenes read it while startAtIntro brings them
// up. A test that taps on the home screen next lets waitForTheCover pass, then gives animations
// their time before it checks the outcome.
class StartUpTest : public apptest::AppTest {
 protected:
  // No scene is loaded here, so a test can still fill the store before startAtIntro.
  void SetUp() override { t().useAssetScenes(); }

  // Runs from the intro until the home scene has had its first frame.
  void startAtIntro() {
    // A failed ASSERT in this helper ends only the helper; the calling test goes on to its next
    // line.
    ASSERT_TRUE(t().loadScene("Intro").ok());
    // The bound of 600 frames, ten seconds at 60 frames a second, turns a start-up that hangs into
    // a failure instead of an endless loop.
    for (int i = 0; i < 60 * 10 && t()->sceneName() != "HomeScene"; ++i) t().frames(1);
    ASSERT_EQ(t()->sceneName(), "HomeScene");
    t().frames(1);
  }
  // The home scene uncovers itself (the loading cover's departure) before it takes taps.
  void waitForTheCover() { t().seconds(0.7); }
  // Returns the texts rather than a count, so that comparing with an empty vector prints what was
  // logged when a test fails.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& l : t_const().logLines())
      if (l.level == pc::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  // errors() is const but t() is not, hence the cast. It is well defined because the fixture
  // object itself is never created const.
  const pc::test::TestWorld& t_const() const { return const_cast<StartUpTest*>(this)->t(); }
  // Also false when there is no manager or no music source, so only a true answer shows that both
  // exist.
  bool menuMusicPlaying() {
    SoundManager* m = SoundManager::Instance();
    return m && m->menuMusic && m->menuMusic->isPlaying();
  }
};

TEST_F(StartUpTest, FromTheIntroWithAnEmptyStoreToTheSelectionScreen) {
  startAtIntro();
  // The whole list is compared, so a scene loaded twice or in another order fails too.
  EXPECT_EQ(t().scenesLoaded(), (std::vector<std::string>{"Intro", "Splash", "HomeScene"}));
  // An empty store reads as 0 launches and the splash adds one; Rate's static must hold the same
  // number as the store.
  EXPECT_EQ(t().store().getInt("appStartedNumber"), 1);
  EXPECT_EQ(Rate::appStartedNumber, 1);
  EXPECT_TRUE(menuMusicPlaying());
  EXPECT_TRUE(GlobalVariables::unlockables.has_value());
  // The persistent objects exist once each.
  for (const char* name : {"SoundManager", "KobReceive", "ClickObject", "GlobalVariables", "SystemBack"}) {
    int count = 0;
    // Destroyed roots are skipped: a duplicate that removed itself does not count, while a second
    // live one does.
    for (const auto& root : t()->roots())
      if (root->alive() && root->name() == name) ++count;
    EXPECT_EQ(count, 1) << name;
  }
  // First run: no daily reward, no rate prompt.
  EXPECT_EQ(stateOf("Canvas/PopUps/DailyReward"), "DailyRewardWaiting");
  EXPECT_FALSE(active("Canvas/PopUps/PopUpRate"));
  EXPECT_FALSE(active("Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon"));
  EXPECT_EQ(errors(), std::vector<std::string>{});

  waitForTheCover();
  ASSERT_TRUE(t().tapObject("Canvas/Menus/ButtonPlay"));
  // The cover comes in first and the scene changes behind it, so at this point the home scene is
  // still the current one.
  EXPECT_TRUE(active("Canvas/LoadingPetHolder"));
  EXPECT_EQ(stateOf("Canvas/LoadingPetHolder/LoadingPet"), "LoadingArrive");
  t().seconds(0.7);
  EXPECT_EQ(t().scenesLoaded().back(), "SelectMinigame");
  EXPECT_EQ(t()->sceneName(), "SelectMinigame");
}

TEST_F(StartUpTest, TheHomeSceneHasTheObjectsOtherPartsRelyOn) {
  startAtIntro();
  for (const char* path : {"Canvas/Menus/ButtonPlay", "Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon",
                           "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader",
                           "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage",
                           "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks",
                           "Canvas/PopUps/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text",
                           "Canvas/HuTui", "Canvas/LoadingPetHolder"})
    EXPECT_NE(t().find(path), nullptr) << path;
  // Both parts of the path carry the same number: k = 3 looks for "StarBG3/Star3".
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_NE(
        t().find("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n + "/Star" + n),
        nullptr);
  }
  // These are searched by bare name through the world, not by path, so renaming one breaks the
  // lookup wherever it sits.
  for (int d = 1; d <= 6; ++d) EXPECT_NE(t()->find("Day" + std::to_string(d)), nullptr) << d;
  EXPECT_NE(t()->find("DayOne"), nullptr);
  // The animator is taken from the holder's first child by position, so the order of the children
  // matters here.
  auto* cover = t().find("Canvas/LoadingPetHolder")->child(0)->getComponent<pc::Animator>();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->hasState("LoadingArrive"));
  EXPECT_TRUE(cover->hasState("LoadingDepart"));
  EXPECT_NE(t().find("Canvas/HuTui")->getComponent<HuTui>(), nullptr);
}

TEST_F(StartUpTest, TheBackKeyNeverChangesTheScene) {
  startAtIntro();
  t().back();
  t().frames(2);
  EXPECT_EQ(t()->sceneName(), "HomeScene");
}

TEST_F(StartUpTest, SoundOffFromAnEarlierRunShowsTheMarkAndKeepsTheMusicOff) {
  // Must come before startAtIntro, since the sound setting is read as the scenes start.
  t().store().setInt("SoundOn", 0);
  startAtIntro();
  EXPECT_TRUE(active("Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon"));
  EXPECT_FALSE(menuMusicPlaying());
  waitForTheCover();
  ASSERT_TRUE(t().tapObject("Canvas/Menus/ButtonHolder2/ButtonSound"));
  EXPECT_FALSE(active("Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon"));
  EXPECT_TRUE(menuMusicPlaying());  // the sound button starts the scene's music again
}

TEST_F(StartUpTest, TheNextDaysVisitBringsTheDailyRewardUp) {
  t().store().setString("VremeQuit", "2024-05-31 18:00:00");  // the harness's clock starts on 1 June
  // Two rewards already reached: this visit must move the level on to 3, and collecting then shows
  // 300.
  t().store().setInt("LevelReward", 2);
  startAtIntro();
  EXPECT_EQ(stateOf("Canvas/PopUps/DailyReward"), "DailyRewardArrival");
  EXPECT_EQ(t().store().getInt("LevelReward"), 3);
  // Lets the pop-up finish arriving before its button is tapped.
  t().seconds(1);
  ASSERT_TRUE(t().tapObject("Canvas/PopUps/DailyReward/AnimationHolder/Body/ButtonCollect"));
  t().seconds(1.5);
  EXPECT_EQ(
      component<pc::Text>("Canvas/PopUps/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->text,
      "300");
  EXPECT_EQ(stateOf("Canvas/PopUps/DailyReward"), "DailyRewardDeparting");
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(StartUpTest, ATappedPetHopsHappilyWithItsVoice) {
  startAtIntro();
  waitForTheCover();
  for (const char* pet :
       {"Canvas/Menus/PetBunny", "Canvas/Menus/PetCat", "Canvas/Menus/PetDog", "Canvas/Menus/PetMonkey"}) {
    SCOPED_TRACE(pet);
    // Sound events pile up over the whole run, so only those from this index on belong to this
    // pet's tap.
    const std::size_t before = t().soundEvents().size();
    ASSERT_TRUE(t().tapObject(pet));
    EXPECT_EQ(stateOf(pet), "PetHappy");
    // Its own voice: "Canvas/Menus/PetCat" says "CatHappy".
    const std::string voice = std::string(pet).substr(std::string("Canvas/Menus/Pet").size()) + "Happy";
    std::vector<std::string> played;
    for (std::size_t i = before; i < t().soundEvents().size(); ++i)
      if (t().soundEvents()[i].action == "play") played.push_back(t().soundEvents()[i].source);
    // Exactly one sound may start; a second one beside the voice would make the vectors differ.
    EXPECT_EQ(played, std::vector<std::string>{voice}) << "the pet's own happy voice";
    t().seconds(0.8);
    EXPECT_EQ(stateOf(pet), "PetIdle") << "a short hop, then the idle again";
  }
  EXPECT_EQ(t()->sceneName(), "HomeScene");
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(StartUpTest, AfterNoThanksAStarTapOpensNothing) {
  t().store().setInt("appStartedNumber", 5);  // the splash makes it the sixth launch: the prompt shows
  startAtIntro();
  waitForTheCover();
  ASSERT_TRUE(active("Canvas/PopUps/PopUpRate"));
  t().seconds(0.5);
  ASSERT_TRUE(t().tapObject("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks"));
  const std::string star = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG5";
  // The tap has to land on something, or the unlit star checked below would prove nothing.
  ASSERT_TRUE(t().tapObject(star));  // the pop-up is still closing
  t().seconds(1.5);
  EXPECT_FALSE(component<pc::Image>(star + "/Star5")->enabled());
  EXPECT_FALSE(active("Canvas/PopUps/PopUpRate"));
  // Declining is stored as 1 as well, although no star was given.
  EXPECT_EQ(t().store().getInt("alreadyRated"), 1);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(StartUpTest, AFirstSessionThatEndsOnTheSelectionScreenStillRecordsItsDay) {
  startAtIntro();
  waitForTheCover();
  ASSERT_TRUE(t().tapObject("Canvas/Menus/ButtonPlay"));
  t().seconds(1);
  ASSERT_EQ(t()->sceneName(), "SelectMinigame");
  // The quit comes while the selection screen is loaded, so the day has to be recorded without the
  // home scene being there.
  t().quit();
  ASSERT_TRUE(t().store().hasKey("VremeQuit"));
  const auto seen = pc::DateTime::parse(t().store().getString("VremeQuit"));
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->day, 1);  // the harness's clock starts on 1 June 2024
  EXPECT_EQ(seen->month, 6);
  EXPECT_EQ(seen->year, 2024);
  // Nothing may be left waiting, as no later flush follows a quit.
  EXPECT_EQ(t().store().pendingCount(), 0u);
}

}  // namespace
}  // namespace game
