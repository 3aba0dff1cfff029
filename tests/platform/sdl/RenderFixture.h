#pragma once
// A world drawn by the SDL front end on the dummy video driver (software renderer), with a
// canvas root of the reference size and an assets folder of its own for sprites written by the
// test. Pixels are read back from the last presented frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Sprite.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/ui/Image.h"
#include "support/TempDir.h"

namespace sdltest {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class RenderFixture {
 public:
  explicit RenderFixture(int width = 960, int height = 600, bool offscreen = false) {
    pc::WorldServices services;
    services.assetRoot = assets.path().string();
    world = std::make_unique<pc::World>(std::move(services));
    pc::FrontEndOptions o;
    o.width = width;
    o.height = height;
    o.headless = true;
    o.offscreen = offscreen;
    auto fe = pc::SdlFrontEnd::create(*world, o);
    if (!fe.ok())
      ADD_FAILURE() << fe.error();
    else
      frontEnd = std::move(fe.value());
    canvas = world->createObject("Canvas");
    canvas->rect().sizeDelta = {1920, 1080};
    canvas->setLocalPosition({960, 540});
  }

  // A sprite from SVG text written into the assets folder.
  pc::SpriteRef svg(const std::string& name, std::string_view text, pc::Vec2 size) {
    assets.write(name, text);
    return std::make_shared<pc::Sprite>(pc::Sprite{name, size});
  }

  // A rectangle centred at `centre` (canvas pixels) under `parent` (the canvas when null).
  pc::SceneObject* box(const std::string& name, pc::Vec2 centre, pc::Vec2 size, pc::SceneObject* parent = nullptr,
                       bool withImage = true) {
    pc::SceneObject* o = world->createObject(name, parent ? parent : canvas);
    o->rect().sizeDelta = size;
    o->setPosition(pc::Vec3(centre));
    if (withImage) o->addComponent<pc::Image>();
    return o;
  }
  pc::Image& image(pc::SceneObject* o) { return *o->getComponent<pc::Image>(); }

  // Steps one frame (which draws it) and reads it back.
  bool render() {
    world->step(1.0f / 60.0f);
    if (!frontEnd) return false;
    auto f = frontEnd->readFrame();
    if (!f.ok()) {
      ADD_FAILURE() << f.error();
      return false;
    }
    frame = std::move(f.value());
    return true;
  }

  // The output pixel that shows a canvas point.
  std::array<int, 2> pixelOf(pc::Vec2 canvasPoint) const {
    const pc::Vec2 s = world->viewport().worldToScreen(canvasPoint);
    return {static_cast<int>(s.x), static_cast<int>(static_cast<float>(frame.height) - s.y)};
  }
  Rgb at(int x, int y) const {
    const auto* p = frame.at(x, y);
    return {p[0], p[1], p[2]};
  }
  Rgb atCanvas(pc::Vec2 canvasPoint) const {
    const auto px = pixelOf(canvasPoint);
    return at(px[0], px[1]);
  }

  pc::test::TempDir assets;
  std::unique_ptr<pc::World> world;
  std::unique_ptr<pc::SdlFrontEnd> frontEnd;
  pc::SceneObject* canvas = nullptr;
  pc::SdlVideo::Frame frame;
};

// An SVG of two halves: red on the left, blue on the right (100 x 100).
inline constexpr std::string_view kRedBlueSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>"
    "<rect x='50' y='0' width='50' height='100' fill='#0000ff'/></svg>";

// An SVG of two halves: green on top, red at the bottom (100 x 100).
inline constexpr std::string_view kGreenRedSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<rect x='0' y='0' width='100' height='50' fill='#00ff00'/>"
    "<rect x='0' y='50' width='100' height='50' fill='#ff0000'/></svg>";

}  // namespace sdltest
