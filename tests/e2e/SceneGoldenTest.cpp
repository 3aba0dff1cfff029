// Golden pictures of the real scenes: each scene file drawn by the software renderer at a moment
// after its entrance animations have settled, compared with tests/golden/scenes/ within a
// tolerance, to catch a scene that stopped drawing (missing art, a broken path, an object that
// no longer shows). Pets keep moving in their idle states, but the harness world is repeatable
// (fixed frame time, seeded random source, simulated clock), so the same moment gives the same
// picture every run. PETCARE_UPDATE_GOLDEN=1 rewrites the pictures; look at them before
// committing.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "book/StickerAlbum.h"
#include "platform/core/SceneObject.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GoldenImage.h"
#include "support/QuietStatics.h"
#include "support/SceneCamera.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

using pc::test::kSceneTolerance;

using pc::test::SceneCamera;

class SceneGoldenBase : public pc::test::QuietStatics<> {};

// --- the moments -----------------------------------------------------------------------------

struct SceneShot {
  const char* golden;  // file under tests/golden/scenes/
  const char* start;   // the scene loaded first (as at process start)
  const char* scene;   // the scene the picture shows, reached from `start` by the game itself
  double seconds;      // game time after arriving in `scene`
  int pet = 0;         // GlobalVariables::selectedPetIndex, for the mini-game scenes
  void (*earlierRuns)(pc::KeyValueStore&) = nullptr;  // what the store kept from earlier runs
  void (*child)(TestWorld&) = nullptr;                // what the child did after arriving
};

void PrintTo(const SceneShot& s, std::ostream* os) { *os << s.golden; }

void soundOff(pc::KeyValueStore& s) { s.setInt("SoundOn", 0); }

void playedYesterday(pc::KeyValueStore& s) {
  s.setString("VremeQuit", "2024-05-31 18:00:00");  // the harness's clock starts on 1 June
  s.setInt("LevelReward", 2);
}

// Pets 3, 0, 1 (Dog, Bunny, Cat) with mini-games 3, 4, 5 (nails, feeding, check-up).
void offerMovedOn(pc::KeyValueStore& s) {
  const char* keys[] = {"FirstPetIndex",         "SecondPetIndex",         "ThirdPetIndex",
                        "FirstPetMiniGameIndex", "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"};
  const int values[] = {3, 0, 1, 3, 4, 5};
  for (int i = 0; i < 6; ++i) s.setInt(keys[i], values[i]);
  s.setInt("PetOnSelectScene", 1);
}

// Every phase reported done at once, 2.5 s in (the cover gone, phase 0 loaded), as the tools
// report them; pictured 1.2 s later, the bar full, the finale's particles spread and its Next
// control in. Both games pictured finish after five calls (first aid after four).
void finishEveryPhase(TestWorld& t) {
  t.seconds(2.5);
  pc::SceneObject* manager = t.find("MiniGameManager");
  ASSERT_NE(manager, nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(manager->sendMessage("NextPhase"));
}

// The bunny has earned three stickers (first aid, bath, feeding); the child opens the book on
// the bunny's page once the home screen's cover has gone.
void bunnyStickers(pc::KeyValueStore& s) {
  for (int game : {0, 2, 4}) s.setInt(StickerAlbum::Key(0, game), 1);
}
void openBook(TestWorld& t) {
  t.seconds(1.0);
  ASSERT_TRUE(t.tapObject("Canvas/Menus/ButtonBook"));
}

const std::array<SceneShot, 17> kShots = {{
    {"intro.png", "Intro", "Intro", 1.5},
    {"splash_early.png", "Splash", "Splash", 1.0},
    {"splash_late.png", "Splash", "Splash", 3.0},
    {"home.png", "Splash", "HomeScene", 1.5},
    {"home_sound_off.png", "Splash", "HomeScene", 1.5, 0, soundOff},
    {"home_daily_reward.png", "Splash", "HomeScene", 2.5, 0, playedYesterday},
    {"home_sticker_book.png", "Splash", "HomeScene", 2.0, 0, bunnyStickers, openBook},
    {"select_fresh.png", "SelectMinigame", "SelectMinigame", 1.2},
    {"select_moved_on.png", "SelectMinigame", "SelectMinigame", 1.2, 0, offerMovedOn},
    {"first_aid_bunny.png", "FirstAid", "FirstAid", 2.5, 0},
    {"dentist_cat.png", "Dentist", "Dentist", 2.5, 1},
    {"bath_monkey.png", "Bath", "Bath", 2.5, 2},
    {"nails_dog.png", "Nails", "Nails", 2.5, 3},
    {"feeding_dog.png", "Feeding", "Feeding", 2.5, 3},
    {"check_up_monkey.png", "CheckUp", "CheckUp", 2.5, 2},
    {"bath_finale.png", "Bath", "Bath", 3.7, 1, nullptr, finishEveryPhase},
    {"dentist_finale.png", "Dentist", "Dentist", 3.7, 0, nullptr, finishEveryPhase},
}};

class SceneGoldenTest : public SceneGoldenBase, public ::testing::WithParamInterface<SceneShot> {};

TEST_P(SceneGoldenTest, DrawsAsTheGoldenPicture) {
  const SceneShot& shot = GetParam();
  pc::test::TestWorldOptions options;
  if (shot.earlierRuns) {
    options.store = pc::KeyValueStore::inMemory();
    shot.earlierRuns(*options.store);
  }
  SceneCamera cam(std::move(options));
  ASSERT_NE(cam.renderer, nullptr);
  GlobalVariables::selectedPetIndex = shot.pet;
  ASSERT_TRUE(cam.arriveAt(shot.start, shot.scene));
  if (shot.child) shot.child(cam.t);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(cam.drawAt(shot.seconds));
  EXPECT_EQ(cam.t->sceneName(), shot.scene) << "the picture shows another scene";
  EXPECT_EQ(cam.errors(), std::vector<std::string>{});
  pc::test::expectMatchesGolden(cam.frame, std::string("scenes/") + shot.golden, kSceneTolerance);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneGoldenTest, ::testing::ValuesIn(kShots),
                         [](const auto& testInfo) { return pc::test::goldenCaseName(testInfo.param.golden); });

// --- the tolerance is tight enough -------------------------------------------------------------

// The home picture with one object hidden or shown must fall outside the tolerance: a scene
// that stops drawing a pet or a button, or draws a mark it should not, is a failure, not noise.
struct Change {
  const char* path;
  bool active;  // what the object is switched to
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.path << (c.active ? " shown" : " hidden"); }

class OneObjectChangedIsCaught : public SceneGoldenBase, public ::testing::WithParamInterface<Change> {};

TEST_P(OneObjectChangedIsCaught, TheChangedPictureFallsOutsideTheTolerance) {
  if (pc::test::updatingGoldenImages()) GTEST_SKIP() << "the golden pictures are being rewritten";
  const auto golden = pc::test::readPng(pc::test::goldenDir() / "scenes/home.png");
  ASSERT_TRUE(golden.ok()) << golden.error();
  SceneCamera cam;
  ASSERT_TRUE(cam.arriveAt("Splash", "HomeScene"));
  pc::SceneObject* o = cam.t.find(GetParam().path);
  ASSERT_NE(o, nullptr) << GetParam().path;
  ASSERT_NE(o->activeSelf(), GetParam().active) << "no change to see";
  o->setActive(GetParam().active);
  ASSERT_TRUE(cam.drawAt(1.5));
  const auto d = pc::test::compareFrames(cam.frame, golden.value());
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_TRUE(d->meanPerChannel > kSceneTolerance.meanPerChannel ||
              d->farPixelsFraction > kSceneTolerance.farPixelsFraction)
      << (GetParam().active ? "with " : "without ") << GetParam().path << " the mean difference is only "
      << d->meanPerChannel << " and " << d->farPixelsFraction * 100 << "% of pixels are far off";
}

INSTANTIATE_TEST_SUITE_P(Home, OneObjectChangedIsCaught,
                         ::testing::Values(Change{"Canvas/Menus/PetCat", false},
                                           Change{"Canvas/Menus/ButtonPlay", false},
                                           Change{"Canvas/Menus/ButtonHolder2/ButtonSound", false},
                                           Change{"Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon", true}),
                         [](const auto& testInfo) {
                           std::string p = testInfo.param.path;
                           return (testInfo.param.active ? "Shown" : "Hidden") + p.substr(p.rfind('/') + 1);
                         });

}  // namespace
}  // namespace game
