// The window draws every frame, and on SDL's software renderer a sprite that stays the same on
// screen is then drawn from a picture made at its shown size and angle (a plain copy), where a
// headless screenshot, drawn once, stretches and turns the sized texture. Both must show the same
// picture: each scene drawn frame after frame up to the golden moment must match the golden
// picture within the scene tolerance, with shown pictures really used.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GoldenImage.h"
#include "support/QuietStatics.h"
#include "support/SceneCamera.h"

namespace game {
namespace {

using pc::test::kSceneTolerance;

struct Moment {
  const char* golden;  // under tests/golden/scenes/
  const char* start;
  const char* scene;
  double seconds;
  int pet;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.golden; }

const std::array<Moment, 9> kMoments = {{
    {"intro.png", "Intro", "Intro", 1.5, 0},
    {"home.png", "Splash", "HomeScene", 1.5, 0},
    {"select_fresh.png", "SelectMinigame", "SelectMinigame", 1.2, 0},
    {"first_aid_bunny.png", "FirstAid", "FirstAid", 2.5, 0},
    {"dentist_cat.png", "Dentist", "Dentist", 2.5, 1},
    {"bath_monkey.png", "Bath", "Bath", 2.5, 2},
    {"nails_dog.png", "Nails", "Nails", 2.5, 3},
    {"feeding_dog.png", "Feeding", "Feeding", 2.5, 3},
    {"check_up_monkey.png", "CheckUp", "CheckUp", 2.5, 2},
}};

class WindowPathGolden : public pc::test::QuietStatics<::testing::TestWithParam<Moment>> {};

TEST_P(WindowPathGolden, EveryFrameDrawnShowsTheHeadlessPicture) {
  const Moment& m = GetParam();
  pc::test::SceneCamera cam;
  ASSERT_NE(cam.renderer, nullptr);
  GlobalVariables::selectedPetIndex = m.pet;
  ASSERT_TRUE(cam.arriveAt(m.start, m.scene));
  cam.renderer->setSkipDrawing(false);
  const double target = cam.arrivedAt + m.seconds - 1e-6;
  while (cam.t->time().time + cam.t.frameTime() < target) cam.t.frames(1);
  cam.t.frames(1);
  EXPECT_GT(cam.renderer->lastFrame().shown, 0) << "no sprite was drawn from its shown form";
  auto frame = cam.frontEnd->readFrame();
  ASSERT_TRUE(frame.ok()) << frame.error();
  EXPECT_EQ(cam.errors(), std::vector<std::string>{});
  const auto golden = pc::test::readPng(pc::test::goldenDir() / "scenes" / m.golden);
  ASSERT_TRUE(golden.ok()) << golden.error();
  const auto d = pc::test::compareFrames(frame.value(), golden.value());
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_LE(d->meanPerChannel, kSceneTolerance.meanPerChannel);
  EXPECT_LE(d->farPixelsFraction, kSceneTolerance.farPixelsFraction);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowPathGolden, ::testing::ValuesIn(kMoments),
                         [](const auto& testInfo) { return pc::test::goldenCaseName(testInfo.param.golden); });

}  // namespace
}  // namespace game
