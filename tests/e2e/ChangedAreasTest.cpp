// The window on SDL's software renderer draws again only the areas where a frame's drawing
// differs from the last one's. Real scenes drawn frame after frame that way must show, pixel for
// pixel, what drawing the same frame whole shows, and an idle scene must mostly redraw little.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/GlobalVariables.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/QuietStatics.h"
#include "support/SceneCamera.h"

namespace game {
namespace {

struct Play {
  const char* name;
  const char* start;
  const char* scene;
  int pet;
  // Of the drawn frames, at least this share redraws less than half the canvas.
  double smallShare;
};

void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }

const std::array<Play, 4> kPlays = {{
    {"Home", "Splash", "HomeScene", 0, 0.7},
    {"Dentist", "Dentist", "Dentist", 1, 0.0},
    {"Nails", "Nails", "Nails", 3, 0.5},
    {"Bath", "Bath", "Bath", 2, 0.0},
}};

// Output pixels whose colours differ between two frames of the same size.
int differingPixels(const pc::SdlVideo::Frame& a, const pc::SdlVideo::Frame& b) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++n;
  return n;
}

class ChangedAreas : public pc::test::QuietStatics<::testing::TestWithParam<Play>> {};

TEST_P(ChangedAreas, DrawingOnlyWhatChangedShowsTheWholeFrame) {
  const Play& p = GetParam();
  GlobalVariables::selectedPetIndex = p.pet;
  // Two copies of the game in step, one drawing every frame whole.
  pc::test::SceneCamera cam, whole;
  ASSERT_NE(cam.renderer, nullptr);
  ASSERT_NE(whole.renderer, nullptr);
  ASSERT_TRUE(cam.arriveAt(p.start, p.scene));
  ASSERT_TRUE(whole.arriveAt(p.start, p.scene));
  ASSERT_EQ(cam.arrivedAt, whole.arrivedAt);
  cam.renderer->setSkipDrawing(false);
  whole.renderer->setSkipDrawing(false);
  whole.renderer->setDrawChangedOnly(false);
  constexpr int kFrames = 150, kEvery = 5;
  constexpr long long kCanvas = static_cast<long long>(pc::test::SceneCamera::kWidth) * pc::test::SceneCamera::kHeight;
  int small = 0;
  for (int i = 1; i <= kFrames; ++i) {
    cam.t.frames(1);
    whole.t.frames(1);
    if (cam.renderer->lastFrame().redrawn < kCanvas / 2) ++small;
    ASSERT_EQ(whole.renderer->lastFrame().redrawn, kCanvas);
    if (i % kEvery != 0) continue;
    auto a = cam.frontEnd->readFrame();
    auto b = whole.frontEnd->readFrame();
    ASSERT_TRUE(a.ok() && b.ok());
    ASSERT_EQ(differingPixels(a.value(), b.value()), 0) << "frame " << i;
  }
  EXPECT_GE(small, static_cast<int>(p.smallShare * kFrames)) << small << " of " << kFrames << " frames";
  EXPECT_EQ(cam.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChangedAreas, ::testing::ValuesIn(kPlays),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace game
