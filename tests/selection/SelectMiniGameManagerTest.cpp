/*
 * Drives the selection screen as a player would: scenes are built as JSON, loaded into a test
 * world, and tapped while simulated time runs. On its first frame the manager takes the offer from
 * the store, repairs bad indices, writes it back, and places pets and icons. A tap on a slot or
 * the home button starts a timed transition that ends in another scene. Stored values therefore
 * have to be set before the scene opens, and the process-wide selection is reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "app/GlobalVariables.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineAsset.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "selection/SelectMiniGameManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// The position in this array is the game index kept in the store, so index 4 is "Feeding". The
// stub scenes and the screen's default list are both made from it.
constexpr std::array<const char*, 6> kGames = {"FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"};
// Runs parallel to kGames: entry i is the picture for game i, so the two must be reordered
// together.
constexpr std::array<const char*, 6> kIcons = {"icon_first_aid.svg", "icon_dentist.svg", "icon_bath.svg",
                                               "icon_nails.svg",     "icon_feeding.svg", "icon_checkup.svg"};

// The button passes its own holder as the argument, and that is how the manager learns which slot
// was tapped. The image has zero alpha, so it gives the slot a tap area without being seen. The
// scene must hold an object "Manager" and place the holder directly under "Canvas", since both are
// addressed by path.
std::string holder(const std::string& name, int x) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         R"(, -100], "rect": {"size": [400, 500]}, "components": [
            {"type": "Image", "fields": {"color": "#FFFFFF00"}},
            {"type": "Button", "fields": {"onClick": [{"target": "Manager", "component": "SelectMiniGameManager",
              "operation": "SelectPetAndLoadMiniGame", "arg": {"object": "Canvas/)" +
         name + R"("}}]}}]})";
}

// The image has no sprite of its own, so a picture found on it later was put there by the manager.
std::string icon(const std::string& name, int x) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 300], "rect": {"size": [200, 200]}, "components": [{"type": "Image"}]})";
}

// Begins with a comma because it is appended after the home button in the canvas's list of
// children. Leaving the whole text out still gives valid JSON.
constexpr const char* kCover = R"(,
  {"name": "LoadingPetHolder", "children": [{"name": "Cover", "rect": {"size": [1920, 1080]},
    "components": [{"type": "Animator", "fields": {"controller": "animations/loading_holder.json"}}],
    "children": [{"name": "Paw"}]}]})";

// Gives the names quoted and separated by commas but without brackets, which selectionScene adds.
// An empty string is therefore an empty list.
std::string allGames() {
  std::string games;
  for (const char* g : kGames) games += std::string(games.empty() ? "" : ", ") + "\"" + g + "\"";
  return games;
}

// Three slots (holders with tap targets, icons), a home button and, unless left out, the
// transition cover; the selection data is the game's own. `games` is the screen's own list.
std::string selectionScene(bool withCover = true, const std::string& games = allGames()) {
  // The holders are 400 wide and stand 600 apart, which leaves gaps of 200, so a tap within one
  // slot cannot land on another.
  return R"({"objects": [
    {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [)" +
         holder("FirstPetHolder", -600) + "," + holder("SecondPetHolder", 0) + "," + holder("ThirdPetHolder", 600) +
         "," + icon("FirstPetIcon", -600) + "," + icon("SecondPetIcon", 0) + "," + icon("ThirdPetIcon", 600) + R"(,
      {"name": "ButtonHome", "position": [-830, 410], "rect": {"size": [180, 180]}, "components": [
        {"type": "Image"}, {"type": "Button", "fields": {"onClick": [
          {"target": "Manager", "component": "SelectMiniGameManager", "operation": "LoadHome"}]}}]})" +
         (withCover ? kCover : "") + R"(]},
    {"name": "Manager", "components": [{"type": "SelectMiniGameManager", "fields": {
      "data": "data/PetsData.json",
      "firstPetHolder": "Canvas/FirstPetHolder", "secondPetHolder": "Canvas/SecondPetHolder",
      "thirdPetHolder": "Canvas/ThirdPetHolder", "firstPetIcon": "Canvas/FirstPetIcon",
      "secondPetIcon": "Canvas/SecondPetIcon", "thirdPetIcon": "Canvas/ThirdPetIcon",
      "orderOfMiniGames": [)" +
         games + R"(]}}]}]})";
}

class SelectMiniGameManagerTest : public ::testing::Test {
 protected:
  // GlobalVariables outlives a single test, so it is cleared here and again at the end. The empty
  // scenes give each transition something real to load.
  SelectMiniGameManagerTest() {
    GlobalVariables::resetForTests();
    pc::Log::setStderrEcho(false);
    for (const char* g : kGames) t.addScene(g, R"({"objects": []})");
    t.addScene("HomeScene", R"({"objects": []})");
  }
  ~SelectMiniGameManagerTest() override {
    GlobalVariables::resetForTests();
    pc::Log::setStderrEcho(true);
  }

  // Loads the selection scene and runs its first frame.
  void open(const std::string& json = selectionScene()) {
    t.addScene("SelectMinigame", json);
    const pc::Status s = t.loadScene("SelectMinigame");
    // A failed ASSERT leaves this function but not the test that called it, which would go on with
    // a null manager.
    ASSERT_TRUE(s.ok()) << s.error();
    t.frames(1);
    manager = t.find("Manager")->getComponent<SelectMiniGameManager>();
    ASSERT_NE(manager, nullptr);
  }

  // The pet placed in a slot's holder (its last child), or null.
  pc::SceneObject* petIn(const char* holderName) {
    // Holders have no children in the scene text, so a last child is one added at run time. A
    // missing holder and an empty one both give null.
    pc::SceneObject* h = t.find(std::string("Canvas/") + holderName);
    return h && h->childCount() > 0 ? h->child(h->childCount() - 1) : nullptr;
  }
  std::string iconOf(const char* iconName) {
    // An image without a sprite gives an empty path. The icon object itself must exist, as the
    // result of the lookup is used unchecked.
    auto* image = t.find(std::string("Canvas/") + iconName)->getComponent<pc::Image>();
    return image->sprite ? image->sprite->path : "";
  }
  pc::Animator* cover() { return t.find("Canvas/LoadingPetHolder/Cover")->getComponent<pc::Animator>(); }
  // A point on the slot away from the pet's centre: anywhere on the slot chooses it.
  void tapSlot(const char* holderName) {
    // Half the holder is 200 by 250, so this offset stays 50 inside its edges.
    const pc::Vec2 c = TestWorld::centreOf(*t.find(std::string("Canvas/") + holderName));
    t.tap(c + pc::Vec2{150, 200});
  }

  TestWorld t;
  SelectMiniGameManager* manager = nullptr;
};

TEST_F(SelectMiniGameManagerTest, AFreshInstallOffersPets012WithGames012AndStoresThem) {
  open();
  EXPECT_EQ(t.store().getInt("FirstPetIndex"), 0);
  EXPECT_EQ(t.store().getInt("SecondPetIndex"), 1);
  EXPECT_EQ(t.store().getInt("ThirdPetIndex"), 2);
  EXPECT_EQ(t.store().getInt("FirstPetMiniGameIndex"), 0);
  EXPECT_EQ(t.store().getInt("SecondPetMiniGameIndex"), 1);
  EXPECT_EQ(t.store().getInt("ThirdPetMiniGameIndex"), 2);
  // An absent key reads as 0, so the value checks above would pass for the first slot even if
  // nothing had been stored. Only hasKey tells the two apart.
  for (const char* key : {"FirstPetIndex", "SecondPetIndex", "ThirdPetIndex", "FirstPetMiniGameIndex",
                          "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"})
    EXPECT_TRUE(t.store().hasKey(key)) << key;
  EXPECT_EQ(t.store().pendingCount(), 0u) << "flushed";
  // The chosen slot is written when a pet is picked, not when the offer is shown.
  EXPECT_FALSE(t.store().hasKey("PetOnSelectScene"));

  ASSERT_NE(petIn("FirstPetHolder"), nullptr);
  EXPECT_EQ(petIn("FirstPetHolder")->name(), "Bunny");
  EXPECT_EQ(petIn("SecondPetHolder")->name(), "Cat");
  EXPECT_EQ(petIn("ThirdPetHolder")->name(), "Monkey");
  EXPECT_EQ(iconOf("FirstPetIcon"), "sprites/ui/icon_first_aid.svg");
  EXPECT_EQ(iconOf("SecondPetIcon"), "sprites/ui/icon_dentist.svg");
  EXPECT_EQ(iconOf("ThirdPetIcon"), "sprites/ui/icon_bath.svg");
}

// The state is named after the pet, not the slot: the prefix changes with the template placed in
// each holder.
TEST_F(SelectMiniGameManagerTest, PetsStandAtTheirHoldersAndPlayTheirSelectionIdle) {
  open();
  for (auto [holderName, state] :
       {std::pair{"FirstPetHolder", "BunnyIdle3Screen"}, std::pair{"SecondPetHolder", "CatIdle3Screen"},
        std::pair{"ThirdPetHolder", "MonkeyIdle3Screen"}}) {
    pc::SceneObject* pet = petIn(holderName);
    ASSERT_NE(pet, nullptr) << holderName;
    EXPECT_EQ(pet->position().xy(), t.find(std::string("Canvas/") + holderName)->position().xy()) << holderName;
    EXPECT_EQ(pet->getComponent<pc::Animator>()->currentStateName(), state);
  }
}

// None of these values equals the fresh-install value for its slot, so an offer that ignored the
// store would fail on each line.
TEST_F(SelectMiniGameManagerTest, TheStoredOfferIsShown) {
  t.store().setInt("FirstPetIndex", 3);
  t.store().setInt("SecondPetIndex", 0);
  t.store().setInt("ThirdPetIndex", 1);
  t.store().setInt("FirstPetMiniGameIndex", 4);
  t.store().setInt("SecondPetMiniGameIndex", 5);
  t.store().setInt("ThirdPetMiniGameIndex", 3);
  open();
  EXPECT_EQ(petIn("FirstPetHolder")->name(), "Dog");
  EXPECT_EQ(petIn("SecondPetHolder")->name(), "Bunny");
  EXPECT_EQ(petIn("ThirdPetHolder")->name(), "Cat");
  EXPECT_EQ(iconOf("FirstPetIcon"), "sprites/ui/icon_feeding.svg");
  EXPECT_EQ(iconOf("SecondPetIcon"), "sprites/ui/icon_checkup.svg");
  EXPECT_EQ(iconOf("ThirdPetIcon"), "sprites/ui/icon_nails.svg");
}

// A stored index outside the list (written by an older version, another tool or a damaged
// file) is read as its remainder by the list's length, never negative, and stored back.
TEST_F(SelectMiniGameManagerTest, StoredGameIndicesAreBroughtIntoTheListsRange) {
  struct Case {
    int stored, used;
  };
  // The list has six games. C++ gives -7 % 6 as -1, and adding 6 makes it 5. INT_MIN leaves -2,
  // which becomes 4, and INT_MAX leaves 1. The value 5 is already in range and must come through
  // unchanged.
  for (const Case& c : {Case{7, 1}, Case{6, 0}, Case{5, 5}, Case{13, 1}, Case{-1, 5}, Case{-7, 5}, Case{INT_MAX, 1},
                        Case{INT_MIN, 4}}) {
    // Each case has a world of its own, so the index repaired in one round is not what the next
    // one reads.
    TestWorld w;
    for (const char* g : kGames) w.addScene(g, R"({"objects": []})");
    w.store().setInt("FirstPetMiniGameIndex", c.stored);
    w.addScene("SelectMinigame", selectionScene());
    ASSERT_TRUE(w.loadScene("SelectMinigame").ok());
    w.frames(1);
    auto* m = w.find("Manager")->getComponent<SelectMiniGameManager>();
    EXPECT_EQ(m->firstPetMiniGameIndex, c.used) << "stored " << c.stored;
    EXPECT_EQ(w.store().getInt("FirstPetMiniGameIndex"), c.used) << "stored " << c.stored;
    // The warning is expected exactly when the value had to change, so 5 must load without it.
    EXPECT_EQ(w.hasLog("\"FirstPetMiniGameIndex\" held " + std::to_string(c.stored), pc::LogLevel::Warning),
              c.stored != c.used)
        << "stored " << c.stored;
    const std::string expected = std::string("sprites/ui/") + kIcons[static_cast<std::size_t>(c.used)];
    EXPECT_EQ(w.find("Canvas/FirstPetIcon")->getComponent<pc::Image>()->sprite->path, expected);
  }
}

// Follows a repaired index through to the end: -1 becomes 5, which gives the check-up icon and,
// after the tap, the "CheckUp" scene. Three seconds is well beyond the length of the transition.
TEST_F(SelectMiniGameManagerTest, ANegativeOrTextGameIndexStillOpensAGame) {
  t.store().setInt("FirstPetMiniGameIndex", -1);
  t.store().setString("SecondPetMiniGameIndex", "four");
  open();
  EXPECT_EQ(iconOf("FirstPetIcon"), "sprites/ui/icon_checkup.svg");
  EXPECT_EQ(iconOf("SecondPetIcon"), "sprites/ui/icon_first_aid.svg") << "a text reads as 0";
  tapSlot("FirstPetHolder");
  t.seconds(3);
  EXPECT_EQ(t->sceneName(), "CheckUp");
}

TEST_F(SelectMiniGameManagerTest, WithAnEmptyListTheStoredIndexIsUsedUnchanged) {
  t.store().setInt("SecondPetMiniGameIndex", 9);
  t.store().setInt("ThirdPetMiniGameIndex", 4);
  // An empty list has no length to take a remainder by, so 9 stays 9. The icon for index 4 still
  // appears, which shows that icons do not come from this list.
  open(selectionScene(true, ""));
  EXPECT_EQ(manager->secondPetMiniGameIndex, 9);
  EXPECT_EQ(manager->thirdPetMiniGameIndex, 4);
  EXPECT_EQ(iconOf("ThirdPetIcon"), "sprites/ui/icon_feeding.svg");
  EXPECT_EQ(iconOf("SecondPetIcon"), "") << "nothing at index 9";
}

// A pet index outside 0 to 3 becomes the pet no other slot offers, as the rotation would give.
TEST_F(SelectMiniGameManagerTest, ADamagedPetIndexBecomesThePetNoOtherSlotOffers) {
  // Slots 1 and 3 have nothing stored and offer 0 and 2, which leaves 1 and 3 free. The higher one
  // wins, so the slot gets 3 and not its fresh-install pet 1.
  for (int stored : {9, -1, 4, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(stored);
    TestWorld w;
    w.addScene("SelectMinigame", selectionScene());
    w.store().setInt("SecondPetIndex", stored);
    ASSERT_TRUE(w.loadScene("SelectMinigame").ok());
    w.frames(1);
    pc::SceneObject* second = w.find("Canvas/SecondPetHolder");
    ASSERT_GT(second->childCount(), 0u);
    EXPECT_EQ(second->child(second->childCount() - 1)->name(), "Dog") << "pets 0 and 2 are on offer beside it";
    EXPECT_EQ(w.store().getInt("SecondPetIndex"), 3);
    EXPECT_TRUE(w.hasLog("\"SecondPetIndex\" held " + std::to_string(stored), pc::LogLevel::Warning));
    // No template error means that the index was repaired before it was used to look up a pet.
    EXPECT_FALSE(w.hasLog("no pet template", pc::LogLevel::Error));
  }
}

// "CatBunny" contains two pet names and gets the bunny's state, so Bunny is tested before Cat, and
// likewise Monkey before Dog. A name needs only to contain the pet's, as "Dog(Copy)" shows.
// "Turtle" matches none and stays in the machine's default state.
TEST_F(SelectMiniGameManagerTest, TheIdleStateFollowsTheFirstNameThatMatches) {
  open();
  // Objects whose machines have the states of every pet: only the names decide.
  auto machine = pc::StateMachineAsset::parse(R"({"states": [{"name": "Start"}, {"name": "BunnyIdle3Screen"},
      {"name": "CatIdle3Screen"}, {"name": "MonkeyIdle3Screen"}, {"name": "DogIdle3Screen"}]})",
                                              "names", t->assets());
  ASSERT_TRUE(machine.ok()) << machine.error();
  struct Case {
    const char* name;
    const char* state;
  };
  for (const Case& c : {Case{"CatBunny", "BunnyIdle3Screen"}, Case{"MonkeyDog", "MonkeyIdle3Screen"},
                        Case{"Dog(Copy)", "DogIdle3Screen"}, Case{"Turtle", "Start"}}) {
    pc::SceneObject* o = t->createObject(c.name);
    auto* animator = o->addComponent<pc::Animator>();
    animator->controller = machine.value();
    t.frames(1);
    // Called directly on an object outside the holders, so the offer plays no part in the result.
    manager->PlayCorrectAnimation(o->handle());
    t.frames(1);
    EXPECT_EQ(animator->currentStateName(), c.state) << c.name;
  }
}

TEST_F(SelectMiniGameManagerTest, TheCoverDepartsOnArrival) {
  // Does not use open, because the controller has to be replaced after the load but before the
  // first frame, in which the departure is played.
  t.addScene("SelectMinigame", selectionScene());
  ASSERT_TRUE(t.loadScene("SelectMinigame").ok());
  // A machine whose default is not the departure, so the play shows.
  auto machine = pc::StateMachineAsset::parse(
      R"({"states": [{"name": "Covered"}, {"name": "LoadingArrive"}, {"name": "LoadingDepart"}]})", "cover",
      t->assets());
  ASSERT_TRUE(machine.ok());
  cover()->controller = machine.value();
  t.frames(1);
  EXPECT_EQ(cover()->currentStateName(), "LoadingDepart");
  EXPECT_NE(petIn("ThirdPetHolder"), nullptr);
}

TEST_F(SelectMiniGameManagerTest, WithoutATransitionHolderThePetsAreStillPlaced) {
  // Drops what was logged before this scene opened, so that the last check concerns this screen
  // alone.
  t.clearLog();
  open(selectionScene(false));
  EXPECT_EQ(petIn("FirstPetHolder")->name(), "Bunny");
  EXPECT_EQ(petIn("ThirdPetHolder")->name(), "Monkey");
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

TEST_F(SelectMiniGameManagerTest, TappingTheThirdSlotStoresItAndOpensItsGameAfterTheTransition) {
  // The third slot gets a pet and a game that differ from its defaults, so the scene opened at the
  // end must come from the stored index.
  t.store().setInt("ThirdPetIndex", 3);
  t.store().setInt("ThirdPetMiniGameIndex", 4);
  open();
  tapSlot("ThirdPetHolder");
  EXPECT_EQ(t.store().getInt("PetOnSelectScene"), 3);
  EXPECT_EQ(t.store().pendingCount(), 0u);
  // This is the index of the pet, while "PetOnSelectScene" above is the number of the slot. They
  // are equal here only because slot 3 offers pet 3.
  EXPECT_EQ(GlobalVariables::selectedPetIndex, 3);
  EXPECT_FALSE(manager->showInterstitial);
  EXPECT_TRUE(t.find("Canvas/LoadingPetHolder")->activeSelf());
  EXPECT_EQ(cover()->currentStateName(), "LoadingArrive") << "the cover moves in before the wait";

  // The two waits add up to 0.8 s. The checks at 0.78 s and 0.83 s lie on either side, so a change
  // to either wait shows up here.
  t.seconds(0.78);  // 0.5 s, then 0.3 s
  EXPECT_EQ(t->sceneName(), "SelectMinigame");
  t.seconds(0.05);
  EXPECT_EQ(t->sceneName(), "Feeding");
  EXPECT_EQ(t.scenesLoaded().back(), "Feeding");
}

TEST_F(SelectMiniGameManagerTest, EachSlotOpensItsOwnGame) {
  // Each slot needs its own world, since opening a game leaves the selection scene.
  for (auto [slot, game] : {std::pair{"FirstPetHolder", "FirstAid"}, std::pair{"SecondPetHolder", "Dentist"},
                            std::pair{"ThirdPetHolder", "Bath"}}) {
    TestWorld w;
    for (const char* g : kGames) w.addScene(g, R"({"objects": []})");
    w.addScene("SelectMinigame", selectionScene());
    ASSERT_TRUE(w.loadScene("SelectMinigame").ok());
    w.frames(1);
    // Taps the middle, where the pet stands, so this also shows that the pet does not keep the tap
    // from its holder.
    w.tap(TestWorld::centreOf(*w.find(std::string("Canvas/") + slot)));
    w.seconds(1);
    EXPECT_EQ(w->sceneName(), game) << slot;
  }
}

TEST_F(SelectMiniGameManagerTest, TapsAfterTheTransitionStartedAreIgnored) {
  open();
  tapSlot("SecondPetHolder");
  // Still within the first wait of 0.5 s, so the selection scene and its buttons are there to
  // receive the next taps.
  t.seconds(0.2);
  tapSlot("FirstPetHolder");
  t.tapObject("Canvas/ButtonHome");
  // The second slot offers pet 1, so slot number 2 and pet index 1 both still belong to the first
  // tap.
  EXPECT_EQ(t.store().getInt("PetOnSelectScene"), 2);
  EXPECT_EQ(GlobalVariables::selectedPetIndex, 1);
  t.seconds(1.5);
  EXPECT_EQ(t->sceneName(), "Dentist");
  for (const char* other : {"FirstAid", "HomeScene"})
    EXPECT_EQ(std::count(t.scenesLoaded().begin(), t.scenesLoaded().end(), other), 0) << other;
}

// Covers a live object that is none of the three holders and an empty handle. Neither may start
// the transition, because once started it would make the screen ignore real taps.
TEST_F(SelectMiniGameManagerTest, AHolderThatMatchesNoSlotDoesNothing) {
  open();
  pc::SceneObject* stranger = t->createObject("SomeOtherHolder");
  manager->SelectPetAndLoadMiniGame(stranger->handle());
  manager->SelectPetAndLoadMiniGame({});
  EXPECT_FALSE(t.store().hasKey("PetOnSelectScene"));
  EXPECT_FALSE(manager->transitionStarted());
}

TEST_F(SelectMiniGameManagerTest, HomeGoesToTheHomeSceneBehindTheTransition) {
  open();
  // Cleared first so that the true value below can only come from the home button. Choosing a pet
  // leaves it false instead.
  manager->showInterstitial = false;
  t.tapObject("Canvas/ButtonHome");
  EXPECT_TRUE(manager->showInterstitial);
  EXPECT_FALSE(t.store().hasKey("PetOnSelectScene"));
  // Going home takes the same 0.8 s as opening a game, so it is checked just before and just after
  // that moment.
  t.seconds(0.78);
  EXPECT_EQ(t->sceneName(), "SelectMinigame");
  t.seconds(0.05);
  EXPECT_EQ(t->sceneName(), "HomeScene");
}

}  // namespace
}  // namespace game
