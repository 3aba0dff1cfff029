#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/WindowCoordinates.h"
#include "platform/ui/Viewport.h"

namespace {

using pc::Vec2;

struct MouseCase {
  Vec2 windowPoints, outputPixels;
  Vec2 mouse;  // SDL window point, y down
  Vec2 world;  // where it lands on the canvas (1920 x 1080, y up)
};

// Worked by hand: screen = ((x + 0.5) * px/pt, outH - (y + 0.5) * px/pt); the letterbox scale is
// min(w / 1920, h / 1080) with the canvas centred.
const MouseCase kMouseCases[] = {
    // Same size as the canvas: only the flip.
    {{1920, 1080}, {1920, 1080}, {0, 0}, {0.5f, 1079.5f}},
    {{1920, 1080}, {1920, 1080}, {1919, 1079}, {1919.5f, 0.5f}},
    // 2/3 scale, no bars.
    {{1280, 720}, {1280, 720}, {639.5f, 359.5f}, {960, 540}},
    {{1280, 720}, {1280, 720}, {0, 719}, {0.75f, 0.75f}},
    // A square window: bars above and below (canvas 1000 x 562.5, from y 218.75).
    {{1000, 1000}, {1000, 1000}, {499.5f, 499.5f}, {960, 540}},
    {{1000, 1000}, {1000, 1000}, {0, 780.75f}, {0.96f, 0}},
    // A wide window: bars left and right (canvas from x 320).
    {{2560, 1080}, {2560, 1080}, {320, 1079}, {0.5f, 0.5f}},
    {{2560, 1080}, {2560, 1080}, {2239, 0}, {1919.5f, 1079.5f}},
    // High density: two pixels per point.
    {{640, 360}, {1280, 720}, {10, 20}, {31.5f, 1018.5f}},
};

TEST(WindowCoordinates, MouseLandsOnTheCanvasThroughTheLetterbox) {
  for (const MouseCase& c : kMouseCases) {
    pc::Viewport vp;
    vp.setWindowSize(c.outputPixels);
    const Vec2 screen = pc::WindowCoordinates::mouseToScreen(c.mouse, c.windowPoints, c.outputPixels);
    const Vec2 world = vp.screenToWorld(screen);
    EXPECT_NEAR(world.x, c.world.x, 0.02f)
        << "window " << c.windowPoints.x << "x" << c.windowPoints.y << " point " << c.mouse.x << "," << c.mouse.y;
    EXPECT_NEAR(world.y, c.world.y, 0.02f)
        << "window " << c.windowPoints.x << "x" << c.windowPoints.y << " point " << c.mouse.x << "," << c.mouse.y;
  }
}

TEST(WindowCoordinates, FingerFractionsFlipToScreenPixels) {
  struct Case {
    Vec2 fraction, output, screen;
  };
  const Case cases[] = {
      {{0, 0}, {1280, 720}, {0, 720}}, {{1, 1}, {1280, 720}, {1280, 0}}, {{0.25f, 0.75f}, {800, 400}, {200, 100}}};
  for (const Case& c : cases) {
    const Vec2 s = pc::WindowCoordinates::touchToScreen(c.fraction, c.output);
    EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.fraction.x << "," << c.fraction.y;
    EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.fraction.x << "," << c.fraction.y;
  }
}

// The same mapping end to end: an SDL mouse press in a real (dummy-driver) window reaches the
// world's input at the screen position that the viewport puts on that canvas point.
TEST(WindowCoordinates, PressInAWindowReachesTheWorldAtTheCanvasPoint) {
  struct Case {
    int w, h;
    int x, y;
    Vec2 world;
  };
  const Case cases[] = {{1280, 720, 0, 719, {0.75f, 0.75f}}, {1000, 1000, 500, 500, {960.96f, 539.04f}}};
  for (const Case& c : cases) {
    pc::World world;
    pc::FrontEndOptions o;
    o.width = c.w;
    o.height = c.h;
    o.headless = true;
    auto fe = pc::SdlFrontEnd::create(world, o);
    ASSERT_TRUE(fe.ok()) << fe.error();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = c.x;
    e.button.y = c.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    fe.value()->pumpEvents();
    world.step(1.0f / 60);
    ASSERT_TRUE(world.input().pointerHeld());
    const Vec2 at = world.viewport().screenToWorld(world.input().pointerPosition());
    EXPECT_NEAR(at.x, c.world.x, 0.02f) << c.w << "x" << c.h;
    EXPECT_NEAR(at.y, c.world.y, 0.02f) << c.w << "x" << c.h;
  }
}

}  // namespace
