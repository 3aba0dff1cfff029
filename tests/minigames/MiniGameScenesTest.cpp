// The six mini-game scene files: each loads cleanly with its manager, places the chosen pet, and
// leaves through its Next control once, however often the child taps it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/GlobalVariables.h"
#include "minigames/bath/MiniGame3Manager.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "minigames/first_aid/MiniGame1Manager.h"
#include "minigames/framework/PersistentInvoker.h"
#include "minigames/stations/MiniGame2Manager.h"
#include "minigames/stations/MiniGame4Manager.h"
#include "minigames/stations/MiniGame6Manager.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

struct SceneCase {
  const char* scene;
  const char* manager;
  const char* petHolder;
  const char* next;  // the Next control
  // Counts the NextPhase messages sent from phase 0 until the Next control has to be showing: 4
  // for FirstAid, 5 for the other scenes. A change in a game's number of phases has to be matched
  // in its row.
  int phasesToFinale;
};

constexpr std::array<SceneCase, 6> kScenes = {{
    {"FirstAid", "MiniGame1Manager", "Canvas/CharacterHolder", "Canvas/Menus/ButtonNextHolder/ButtonNext", 4},
    {"Dentist", "MiniGame2Manager", "Canvas/MainPanel/CharacterHolder", "Canvas/MainPanel/ButtonNextHolder/ButtonNext",
     5},
    {"Bath", "MiniGame3Manager", "Canvas/CharacterHolder", "Canvas/Menus/ButtonNextHolder/ButtonNext", 5},
    {"Nails", "MiniGame4Manager", "Canvas/PawHolder", "Canvas/Menus/ButtonNextHolder/ButtonNext", 5},
    {"Feeding", "MiniGame5Manager", "Canvas/CharacterHolder", "Canvas/Menus/ButtonNextHolder/ButtonNext", 5},
    {"CheckUp", "MiniGame6Manager", "Canvas/MainPanel/CharacterHolder", "Canvas/Menus/ButtonNextHolder/ButtonNext", 5},
}};

void resetStatics() { pc::ProcessStatics::resetAll(); }

class MiniGameSceneTest : public ::testing::TestWithParam<SceneCase> {
 protected:
  // The member t is already built when this body runs and is destroyed after the destructor's
  // body, so both resets happen while the world exists. Resetting on both sides keeps process-wide
  // state from passing between cases, and the destructor also turns the log echo back on for
  // whatever runs next.
  MiniGameSceneTest() {
    resetStatics();
    pc::Log::setStderrEcho(false);
    t.useAssetScenes();
  }
  ~MiniGameSceneTest() override {
    resetStatics();
    pc::Log::setStderrEcho(true);
  }
  void open() {
    // The pet has to be chosen before the load, because the scene places it while starting up.
    // Index 1 is the pet the first test expects to find as "Cat".
    GlobalVariables::selectedPetIndex = 1;
    const pc::Status s = t.loadScene(GetParam().scene);
    ASSERT_TRUE(s.ok()) << s.error();
    t.seconds(2.5);  // the cover has gone and every game has loaded its first phase
  }

  TestWorld t;
};

TEST_P(MiniGameSceneTest, ItLoadsCleanlyWithItsManagerAndTheChosenPet) {
  open();
  pc::SceneObject* m = t.find("MiniGameManager");
  ASSERT_NE(m, nullptr);
  ASSERT_FALSE(m->components().empty());
  // Only the first component is looked at, so the manager has to come first on its object in the
  // scene file.
  EXPECT_EQ(m->components().front()->typeInfo().name(), GetParam().manager);
  pc::SceneObject* holder = t.find(GetParam().petHolder);
  ASSERT_NE(holder, nullptr);
  ASSERT_GE(holder->childCount(), 1u);
  EXPECT_EQ(pc::test::requireChild(holder, 0).name(), "Cat");
  EXPECT_FALSE(t.object(GetParam().next).activeInHierarchy());
  EXPECT_TRUE(t.object("Canvas/Menus/ButtonHome").activeInHierarchy());
  EXPECT_TRUE(t.hasLog(std::string(GetParam().manager) + " loads phase 0"));
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

TEST_P(MiniGameSceneTest, TheNextControlLeavesOnceHoweverOftenItIsTapped) {
  // The second slot is being played and holds game 1, while its neighbours hold 0 and 2. Leaving
  // steps 1 to 2, finds that held by the third slot and settles on 3. An advance for every tap
  // would end on another number.
  t.store().setInt("PetOnSelectScene", 2);
  t.store().setInt("FirstPetMiniGameIndex", 0);
  t.store().setInt("SecondPetMiniGameIndex", 1);
  t.store().setInt("ThirdPetMiniGameIndex", 2);
  open();
  for (int i = 0; i < GetParam().phasesToFinale; ++i) {
    ASSERT_TRUE(t.object("MiniGameManager").sendMessage("NextPhase"));
    t.seconds(1.3);  // the feeding game loads some phases 1.2 s later
  }
  ASSERT_TRUE(t.object(GetParam().next).activeInHierarchy());
  EXPECT_FALSE(t.object("Canvas/Menus/ButtonHome").activeInHierarchy());
  t.seconds(1.2);  // the Next control pulses in
  t.tapObject(GetParam().next);
  // This tap follows the first at once and the third comes 0.1 s later, so both a double tap and a
  // tap while the scene is already leaving are covered.
  t.tapObject(GetParam().next);
  t.seconds(0.1);
  t.tapObject(GetParam().next);
  EXPECT_EQ(t.store().getInt("SecondPetMiniGameIndex"), 3) << "1 -> 2 is taken, 3 is free: one advance";
  t.seconds(0.7);
  EXPECT_EQ(t->sceneName(), "SelectMinigame");
  EXPECT_NE(t.find(PersistentInvoker::kObjectName), nullptr) << "the delayed interstitial outlives the scene";
}

TEST_P(MiniGameSceneTest, HomeGoesBackToTheSelectionWithoutMovingTheOffer) {
  t.store().setInt("PetOnSelectScene", 1);
  const char* keys[] = {"FirstPetIndex",         "SecondPetIndex",         "ThirdPetIndex",
                        "FirstPetMiniGameIndex", "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"};
  // Values pair with the keys by position: the slots hold pets 2, 0, 1 and games 4, 0, 1. The
  // first slot is current, so its 2 and 4 are read back at the end.
  const int values[] = {2, 0, 1, 4, 0, 1};
  for (int i = 0; i < 6; ++i) t.store().setInt(keys[i], values[i]);
  open();
  t.tapObject("Canvas/Menus/ButtonHome");
  t.tapObject("Canvas/Menus/ButtonHome");
  t.seconds(0.8);
  EXPECT_EQ(t->sceneName(), "SelectMinigame");
  EXPECT_EQ(t.store().getInt("FirstPetIndex"), 2);
  EXPECT_EQ(t.store().getInt("FirstPetMiniGameIndex"), 4);
}

// Each case is named after its scene, which GoogleTest requires to be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Scenes, MiniGameSceneTest, ::testing::ValuesIn(kScenes),
                         [](const auto& testInfo) { return std::string(testInfo.param.scene); });

}  // namespace
}  // namespace game
