/*
 * Draws small scenes through the renderer, reads the finished pixels back and compares them with
 * expected colours. A table of cases, each pairing a scene builder with probe points, is run in a
 * fresh fixture per case and reused for plain, offscreen and long-steady drawing, so the three
 * ways are held to the same picture. Further tests cover what a table of single pictures cannot:
 * frame counters, PNG files, unreadable files, text placement and redrawing only what changed.
 * Scenes are laid out in canvas pixels with y pointing up, while the frame read back has y
 * pointing down. In each test the scene must be built before the first render, and pixels and
 * counters are read after it.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextureCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "tests/platform/sdl/RenderFixture.h"

namespace {

using pc::Image;
using pc::Vec2;
using sdltest::RenderFixture;
using sdltest::Rgb;

// Three of these are full-strength single channels, so any mix-up between them differs by 255 in
// two channels, far beyond the tolerance of expectNear.
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0}, kWhite{255, 255, 255};
constexpr pc::Color kGreenColor{0, 1, 0, 1};

// One point to look at and the colour it must have. The flag comes last so that a table entry of
// two values means canvas pixels.
struct Probe {
  Vec2 point;  // canvas pixels, or output pixels when `output` is set
  Rgb expected;
  bool output = false;
};

// A row of the table: build sets up the scene in an empty fixture, and the probes are read after
// the last render of that case. The name goes into each failure message, as the cases share one
// test body.
struct DrawCase {
  std::string name;
  std::function<void(RenderFixture&)> build;
  std::vector<Probe> probes;
};

// A square with a red left half and a blue right half, so that turning or mirroring it shows in
// the colours. At the default centre it covers 400 to 600 on both axes: x 440 is red, 560 is blue
// and 380 lies outside. The 100 x 100 sprite is stretched to 200 x 200.
pc::SceneObject* redBlue(RenderFixture& f, Vec2 centre = {500, 500}) {
  auto* o = f.box("Sprite", centre, {200, 200});
  f.image(o).sprite = f.svg("halves.svg", sdltest::kRedBlueSvg, {100, 100});
  return o;
}

// A plain green box at the canvas centre that shows only part of itself. The meaning of origin
// depends on the method: for Horizontal 0 is left and 1 right, for Vertical 0 is bottom and 1 top,
// for Radial360 0 is bottom and 2 top.
pc::SceneObject* filled(RenderFixture& f, Vec2 size, Image::FillMethod method, int origin, float amount) {
  auto* o = f.box("Fill", {960, 540}, size);
  Image& i = f.image(o);
  i.color = kGreenColor;
  i.type = Image::Type::Filled;
  i.fillMethod = method;
  i.fillOrigin = origin;
  i.fillAmount = amount;
  return o;
}

// Builds the table anew on each call. The builders capture nothing and reach the scene only
// through the fixture they are given, so cases cannot affect each other and can be run again in
// another mode.
std::vector<DrawCase> drawCases() {
  return {
      {"solid image without a sprite",
       [](RenderFixture& f) {
         // The box covers x 760 to 1160 and y 440 to 640, so x 710 and y 660 lie just outside it
         // and must keep the background.
         f.image(f.box("Box", {960, 540}, {400, 200})).color = {1, 0, 0, 1};
       },
       {{{960, 540}, kRed}, {{810, 540}, kRed}, {{710, 540}, kBlack}, {{960, 660}, kBlack}}},
      {"sprite drawn over its rectangle",
       [](RenderFixture& f) { redBlue(f); },
       {{{440, 500}, kRed}, {{560, 500}, kBlue}, {{380, 500}, kBlack}}},
      {"negative x scale mirrors",
       [](RenderFixture& f) {
         redBlue(f)->setLocalScale({-1, 1, 1});
       },
       {{{440, 500}, kBlue}, {{560, 500}, kRed}}},
      {"y rotation of 180 mirrors",
       [](RenderFixture& f) {
         // Half a turn about the vertical axis shows the picture from behind, so it must look like
         // the negative x scale above and must not be culled.
         redBlue(f)->setLocalEulerAngles({0, 180, 0});
       },
       {{{440, 500}, kBlue}, {{560, 500}, kRed}}},
      {"z rotation turns counter-clockwise",
       [](RenderFixture& f) {
         // Positive angles turn counter-clockwise with y up: the red left half moves to the
         // bottom, so y 440 is red and y 560 blue.
         redBlue(f)->setLocalEulerAngles({0, 0, 90});
       },
       {{{500, 440}, kRed}, {{500, 560}, kBlue}}},
      {"rotation of a parent carries its children",
       [](RenderFixture& f) {
         // The parent carries no image of its own and shares its centre with the child, so its
         // turn leaves the child in place and only swings the colours round: clockwise by 90, red
         // goes to the top.
         auto* parent = f.box("Parent", {500, 500}, {10, 10}, nullptr, false);
         parent->setLocalEulerAngles({0, 0, -90});
         auto* o = f.box("Sprite", {500, 500}, {200, 200}, parent);
         f.image(o).sprite = f.svg("halves.svg", sdltest::kRedBlueSvg, {100, 100});
       },
       {{{500, 560}, kRed}, {{500, 440}, kBlue}}},
      {"negative y scale flips upside down",
       [](RenderFixture& f) {
         auto* o = f.box("Sprite", {500, 500}, {200, 200});
         f.image(o).sprite = f.svg("updown.svg", sdltest::kGreenRedSvg, {100, 100});
         // Unflipped, the picture has green on top. The x scale stays 1, so only the vertical
         // order may change.
         o->setLocalScale({1, -1, 1});
       },
       {{{500, 560}, kRed}, {{500, 440}, kGreen}}},
      {"horizontal fill from the left",
       [](RenderFixture& f) {
         // The bar covers x 760 to 1160; half of it from the left ends at 960, which puts 860
         // inside the fill and 1060 outside.
         filled(f, {400, 100}, Image::FillMethod::Horizontal, 0, 0.5f);
       },
       {{{860, 540}, kGreen}, {{1060, 540}, kBlack}}},
      {"horizontal fill from the right",
       [](RenderFixture& f) {
         filled(f, {400, 100}, Image::FillMethod::Horizontal, 1, 0.5f);
       },
       {{{860, 540}, kBlack}, {{1060, 540}, kGreen}}},
      {"vertical fill from the bottom",
       [](RenderFixture& f) {
         // The bar covers y 340 to 740 and the fill ends at 540. Since y points up, the lower
         // probe at 440 is the filled one.
         filled(f, {100, 400}, Image::FillMethod::Vertical, 0, 0.5f);
       },
       {{{960, 440}, kGreen}, {{960, 640}, kBlack}}},
      {"vertical fill from the top",
       [](RenderFixture& f) {
         filled(f, {100, 400}, Image::FillMethod::Vertical, 1, 0.5f);
       },
       {{{960, 440}, kBlack}, {{960, 640}, kGreen}}},
      {"fill amount above 1 shows full",
       [](RenderFixture& f) {
         // An amount beyond 1 must be treated as 1: both probes sit 40 pixels inside the ends of
         // the bar at 760 and 1160.
         filled(f, {400, 100}, Image::FillMethod::Horizontal, 0, 1.6f);
       },
       {{{800, 540}, kGreen}, {{1120, 540}, kGreen}}},
      {"fill of a sprite cuts the picture instead of squeezing it",
       [](RenderFixture& f) {
         Image& i = f.image(redBlue(f));
         i.type = Image::Type::Filled;
         // The cut falls at x 500, so the whole red half stays. The probe at 480 tells cutting
         // from squeezing: the picture squeezed into 400 to 500 would turn blue at 450. Method and
         // origin are left at their defaults, which the probes show to be horizontal from the
         // left.
         i.fillAmount = 0.5f;
       },
       {{{440, 500}, kRed}, {{480, 500}, kRed}, {{560, 500}, kBlack}}},
      {"radial fill of a quarter from the top, clockwise",
       [](RenderFixture& f) {
         // Each probe lies in the middle of one quadrant of the square. A quarter turn clockwise
         // from the top sweeps exactly the upper right quadrant, so only the point at 1060, 640 is
         // lit.
         filled(f, {400, 400}, Image::FillMethod::Radial360, 2, 0.25f);
       },
       {{{1060, 640}, kGreen}, {{860, 640}, kBlack}, {{1060, 440}, kBlack}, {{860, 440}, kBlack}}},
      {"radial fill counter-clockwise",
       [](RenderFixture& f) {
         // The same quarter swept the other way covers the upper left quadrant instead, so the two
         // upper probes swap colours.
         f.image(filled(f, {400, 400}, Image::FillMethod::Radial360, 2, 0.25f)).fillClockwise = false;
       },
       {{{860, 640}, kGreen}, {{1060, 640}, kBlack}}},
      {"radial fill of three quarters from the bottom",
       [](RenderFixture& f) {
         // Clockwise from the bottom the sweep passes lower left, upper left and upper right,
         // which leaves the lower right quadrant empty.
         filled(f, {400, 400}, Image::FillMethod::Radial360, 0, 0.75f);
       },
       {{{860, 440}, kGreen}, {{860, 640}, kGreen}, {{1060, 640}, kGreen}, {{1060, 440}, kBlack}}},
      {"colour opacity blends",
       [](RenderFixture& f) {
         // White at half opacity over the black background gives 255 x 0.5, about 128 in each
         // channel.
         f.image(f.box("Box", {960, 540}, {200, 200})).color = {1, 1, 1, 0.5f};
       },
       {{{960, 540}, {128, 128, 128}}}},
      {"canvas group alpha multiplies the graphics under it",
       [](RenderFixture& f) {
         auto* group = f.box("Group", {960, 540}, {10, 10}, nullptr, false);
         // The group is only 10 x 10 and has no image, yet the 200 x 200 box under it must fade:
         // alpha follows the hierarchy, not the group's rectangle.
         group->addComponent<pc::CanvasGroup>()->alpha = 0.5f;
         f.box("Box", {960, 540}, {200, 200}, group);
       },
       {{{960, 540}, {128, 128, 128}}}},
      {"nested canvas groups multiply",
       [](RenderFixture& f) {
         auto* outer = f.box("Outer", {960, 540}, {10, 10}, nullptr, false);
         outer->addComponent<pc::CanvasGroup>()->alpha = 0.5f;
         auto* inner = f.box("Inner", {960, 540}, {200, 200}, outer);
         // This group sits on the same object as the image, so a group counts for its own object
         // too. Together with the outer one it gives 0.5 x 0.5 x 255, about 64; applying one group
         // alone would give 128, which the tolerance of 40 still tells apart.
         inner->addComponent<pc::CanvasGroup>()->alpha = 0.5f;
       },
       {{{960, 540}, {64, 64, 64}}}},
      {"a disabled canvas group changes nothing",
       [](RenderFixture& f) {
         auto* o = f.box("Box", {960, 540}, {200, 200});
         auto* g = o->addComponent<pc::CanvasGroup>();
         // Zero would hide the box completely if the group counted, so a white pixel proves that
         // the disabled group is skipped.
         g->alpha = 0;
         g->setEnabled(false);
       },
       {{{960, 540}, kWhite}}},
      {"a disabled image is not drawn",
       [](RenderFixture& f) {
         f.image(f.box("Box", {960, 540}, {200, 200})).setEnabled(false);
       },
       {{{960, 540}, kBlack}}},
      {"an inactive parent hides its children",
       [](RenderFixture& f) {
         auto* parent = f.box("Parent", {960, 540}, {10, 10}, nullptr, false);
         f.box("Box", {960, 540}, {200, 200}, parent);
         // Only the parent is switched off; the box itself stays active and must vanish because of
         // its ancestor.
         parent->setActive(false);
       },
       {{{960, 540}, kBlack}}},
      {"a later sibling draws on top",
       [](RenderFixture& f) {
         f.image(f.box("Under", {960, 540}, {200, 200})).color = {1, 0, 0, 1};
         // The boxes cover x 860 to 1060 and 910 to 1110. The probe at 980 is in the overlap and
         // shows the order; the one at 900 is covered by the first box alone.
         f.image(f.box("Over", {1010, 540}, {200, 200})).color = {0, 0, 1, 1};
       },
       {{{900, 540}, kRed}, {{980, 540}, kBlue}}},
      {"a child draws on top of its parent",
       [](RenderFixture& f) {
         auto* parent = f.box("Parent", {960, 540}, {400, 400});
         f.image(parent).color = {1, 0, 0, 1};
         f.image(f.box("Child", {960, 540}, {100, 100}, parent)).color = {0, 0, 1, 1};
       },
       {{{960, 540}, kBlue}, {{1110, 540}, kRed}}},
      {"an image without a rectangle shows its sprite at its natural size",
       [](RenderFixture& f) {
         // Created directly in the world instead of through the fixture's box, so that the object
         // gets no rectangle. The 100 x 100 sprite then covers x 450 to 550, which puts the probe
         // at 570 outside.
         auto* o = f.world->createObject("Loose", f.canvas);
         o->setPosition({500, 500});
         o->addComponent<Image>()->sprite = f.svg("halves.svg", sdltest::kRedBlueSvg, {100, 100});
       },
       {{{470, 500}, kRed}, {{530, 500}, kBlue}, {{570, 500}, kBlack}}},
      {"preserveAspect keeps the sprite's shape inside the rectangle",
       [](RenderFixture& f) {
         auto* o = f.box("Wide", {500, 500}, {200, 200});
         Image& i = f.image(o);
         i.sprite = f.svg("wide.svg",
                          "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                          "<rect width='200' height='100' fill='#ff0000'/></svg>",
                          {200, 100});
         // A 2:1 picture in a 200 x 200 rectangle is drawn 200 x 100, covering y 450 to 550. The
         // probes at 420 and 580 are inside the rectangle but must stay black.
         i.preserveAspect = true;
       },
       {{{500, 500}, kRed}, {{500, 580}, kBlack}, {{500, 420}, kBlack}}},
      {"drawing stops at the canvas edge: the letterbox bars stay black",
       [](RenderFixture& f) {
         // Centred on the lower canvas edge, the box reaches 150 pixels below it. The canvas ends
         // at output row 570, so row 565 is red while 575 and 590, which the box would cover if it
         // were not clipped, are black.
         f.image(f.box("Low", {960, 0}, {400, 300})).color = {1, 0, 0, 1};
       },
       // 960 x 600 shows the canvas at half size with bars of 30 pixels above and below.
       {{{960, 20}, kRed}, {{480, 590}, kBlack, true}, {{480, 575}, kBlack, true}, {{480, 565}, kRed, true}}},
      {"a particle without a sprite is a round dot",
       [](RenderFixture& f) {
         auto* o = f.box("Sparkles", {960, 540}, {10, 10}, nullptr, false);
         auto* ps = o->addComponent<pc::ParticleSystem>();
         // One motionless particle that lives far longer than the test draws, with the continuous
         // emission turned off, makes the picture predictable.
         ps->burstCount = 1;
         ps->emissionRateMin = ps->emissionRateMax = 0;
         ps->startSpeed = {0, 0};
         ps->startLifetime = {10, 10};
         // The dot has a radius of 100. The second probe is 95 off on both axes, about 134 from
         // the centre: inside the particle's square but outside the circle, so it is black only if
         // the dot is round.
         ps->startSize = {200, 200};
         ps->startColor = {1, 0, 0, 1};
         ps->looping = false;
       },
       {{{960, 540}, kRed}, {{960 + 95, 540 + 95}, kBlack}}},
  };
}

// Compares each channel on its own, and reports the place given in where, since the check sits in
// a helper shared by many callers.
void expectNear(const Rgb& got, const Rgb& want, const std::string& where) {
  // Wide enough for rounding in blending and scaling, yet below 64, the gap between the grey of
  // one half-transparent group and that of two.
  constexpr int kTolerance = 40;
  EXPECT_TRUE(std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
              std::abs(got.b - want.b) <= kTolerance)
      << where << ": got (" << got.r << "," << got.g << "," << got.b << "), want (" << want.r << "," << want.g << ","
      << want.b << ")";
}

// `steady`: the case drawn frame after frame until sprites are copied from their shown form.
void runCases(bool offscreen, bool steady = false) {
  // ASSERT_TRUE returns from this function, which must therefore stay void; a failed render ends
  // the remaining cases of the run, while a wrong pixel only records a failure and goes on.
  for (const DrawCase& c : drawCases()) {
    RenderFixture f(960, 600, offscreen);
    c.build(f);
    // Together with the render below this makes one frame more than kSteadyFrames, so the frame
    // that is probed comes after the switch to the shown form.
    for (int i = steady ? pc::SdlTextureCache::kSteadyFrames : 0; i > 0; --i) ASSERT_TRUE(f.render()) << c.name;
    ASSERT_TRUE(f.render()) << c.name;
    for (const Probe& p : c.probes) {
      // Output probes are read straight from the frame, because points in the letterbox bars have
      // no place on the canvas.
      const Rgb got = p.output ? f.at(static_cast<int>(p.point.x), static_cast<int>(p.point.y)) : f.atCanvas(p.point);
      expectNear(got, p.expected,
                 c.name + " at (" + std::to_string(p.point.x) + ", " + std::to_string(p.point.y) + ")" +
                     (offscreen ? " [offscreen]" : "") + (steady ? " [steady]" : ""));
    }
  }
}

TEST(SdlRenderer, DrawsImagesAsTheirFieldsSay) { runCases(false); }

// On the software renderer a sprite that stays put is copied from a picture of its shown size and
// angle; every case must look the same that way.
TEST(SdlRenderer, SteadySpritesDrawTheSameFromTheirShownForm) { runCases(false, true); }

// A sprite is copied from its shown form only once it has stayed the same for a while; one whose
// size changes in every frame is drawn from a picture of each size as it passes, once it is seen
// to keep changing.
TEST(SdlRenderer, OnlySteadySpritesAreDrawnFromTheirShownForm) {
  // Starts at its final size and is never touched until the loop ends, so its run of equal frames
  // begins with the first render.
  RenderFixture f;
  pc::SceneObject* steady = redBlue(f, {500, 500});
  // A picture file of its own: changes are counted per file, over all the images that show it.
  pc::SceneObject* growing = f.box("Growing", {1400, 500}, {200, 200});
  f.image(growing).sprite = f.svg("growing.svg", sdltest::kRedBlueSvg, {100, 100});
  auto* renderer = f.world->system<pc::SdlRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Running twice the threshold checks both that the switch does not come early and that the state
  // holds afterwards.
  for (int i = 0; i < 2 * pc::SdlTextureCache::kSteadyFrames; ++i) {
    growing->rect().sizeDelta = {200.0f + 4.0f * static_cast<float>(i), 200};
    ASSERT_TRUE(f.render());
    const auto& n = renderer->lastFrame();
    // The shown count includes the passing pictures, so the difference is what was drawn from a
    // steady form: only the unmoving sprite. After frame i there have been i + 1 renders, hence
    // the first 1 is expected at i = kSteadyFrames - 1.
    EXPECT_EQ(n.shown - n.passing, i + 1 >= pc::SdlTextureCache::kSteadyFrames ? 1 : 0) << "frame " << i;
    // The growing sprite has a new width in each frame, so i + 1 is also the number of forms it
    // has had.
    EXPECT_EQ(n.passing, i + 1 >= pc::SdlTextureCache::kMovingChanges ? 1 : 0) << "frame " << i;
  }
  // With the steady sprite hidden, the growing one is the only image left, which explains the
  // count of 1 below; with shown forms off it must still be drawn, but not from one.
  steady->setActive(false);
  renderer->setDrawShown(false);
  ASSERT_TRUE(f.render());
  EXPECT_EQ(renderer->lastFrame().shown, 0) << "switched off";
  EXPECT_EQ(renderer->lastFrame().images, 1);
}

// Accelerated renderers draw through an offscreen frame; the picture must not change.
TEST(SdlRenderer, OffscreenFrameDrawsTheSame) { runCases(true); }

// Writes a real PNG into the fixture's asset folder and draws it, covering the route of sprites
// that are not SVG.
TEST(SdlRenderer, PngSpritesDrawToo) {
  RenderFixture f;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  // SDL_FillRect takes a pixel value in the surface's own format, so the colour has to go through
  // SDL_MapRGBA.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  const auto file = f.assets.path() / "blue.png";
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
  // The path is relative to the asset folder. The 50 x 50 picture is stretched over x 860 to 1060,
  // so the later probe at 1080 must find background.
  f.image(f.box("Png", {960, 540}, {200, 200})).sprite = std::make_shared<pc::Sprite>(pc::Sprite{"blue.png", {50, 50}});
  ASSERT_TRUE(f.render());
  expectNear(f.atCanvas({960, 540}), kBlue, "png sprite");
  expectNear(f.atCanvas({1080, 540}), kBlack, "outside the png sprite");
}

TEST(SdlRenderer, MissingSpriteFileIsReportedOnceAndDrawsNothing) {
  RenderFixture f;
  // Has to exist before the first render, as the error is logged while drawing.
  pc::test::LogCapture log;
  const std::vector<std::string>& errors = log.errors;
  f.image(f.box("Ghost", {960, 540}, {200, 200})).sprite =
      std::make_shared<pc::Sprite>(pc::Sprite{"nowhere/ghost.svg", {100, 100}});
  ASSERT_TRUE(f.render());
  // The second frame asks for the same file again; the error count must still be one, so the
  // failure has to be remembered between frames.
  ASSERT_TRUE(f.render());
  // An ASSERT, because the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("nowhere/ghost.svg"), std::string::npos) << errors[0];
  expectNear(f.atCanvas({960, 540}), kBlack, "missing sprite");
}

// The horizontal middle of the lit pixels inside a canvas rectangle, in canvas pixels.
struct Lit {
  // Zero means nothing was lit; centreX and brightest then keep their starting values and say
  // nothing about the picture.
  int count = 0;
  float centreX = 0;
  Rgb brightest;
};
Lit litPixels(const RenderFixture& f, Vec2 lo, Vec2 hi) {
  // The canvas has y up and the frame y down, so the upper left output corner comes from the
  // lowest x and the highest y. The loops below leave out the end row and column.
  const auto a = f.pixelOf({lo.x, hi.y});
  const auto b = f.pixelOf({hi.x, lo.y});
  Lit lit;
  double sumX = 0;
  int best = -1;
  for (int y = a[1]; y < b[1]; ++y)
    for (int x = a[0]; x < b[0]; ++x) {
      const Rgb p = f.at(x, y);
      const int v = p.r + p.g + p.b;
      // The sum of the three channels runs to 765. Pure red reaches 255 and counts as lit, while
      // the faint edge pixels of smoothed glyphs are left out.
      if (v < 200) continue;
      ++lit.count;
      sumX += x;
      if (v > best) {
        best = v;
        lit.brightest = p;
      }
    }
  if (lit.count > 0) {
    const float outX = static_cast<float>(sumX / lit.count);
    // The mean is taken in output pixels and turned back into canvas pixels, so callers can
    // compare it with canvas positions at any output size. Only x is used, so the y of 0 is
    // arbitrary.
    lit.centreX = f.world->viewport().screenToWorld({outX, 0}).x;
  }
  return lit;
}

TEST(SdlRenderer, TextIsAlignedInsideItsRectangleAndTinted) {
  struct Case {
    pc::Text::Alignment alignment;
    // The bounds allow for differing glyph widths. Left-aligned text about 100 wide has its middle
    // near 410, within 360 to 500; the three ranges do not overlap, so one alignment cannot pass
    // for another.
    float minCentre, maxCentre;  // canvas x of the middle of the lit pixels
  };
  // The rectangle spans x 360..1560; "Hi" at 80 pixels is about 100 pixels wide.
  const Case cases[] = {{pc::Text::Alignment::Left, 360, 500},
                        {pc::Text::Alignment::Center, 900, 1020},
                        {pc::Text::Alignment::Right, 1420, 1560}};
  for (const Case& c : cases) {
    RenderFixture f;
    auto* o = f.box("Label", {960, 540}, {1200, 200}, nullptr, false);
    auto* text = o->addComponent<pc::Text>();
    text->text = "Hi";
    text->fontSize = 80;
    text->bold = true;
    text->color = {1, 0, 0, 1};
    text->alignment = c.alignment;
    ASSERT_TRUE(f.render());
    const Lit inside = litPixels(f, {360, 440}, {1560, 640});
    // The strip below the rectangle, which starts at y 440. It must be empty, so text that slips
    // downwards out of its rectangle is noticed.
    const Lit outside = litPixels(f, {0, 0}, {1920, 430});
    const int alignment = static_cast<int>(c.alignment);
    EXPECT_GT(inside.count, 100) << "alignment " << alignment;
    EXPECT_EQ(outside.count, 0) << "alignment " << alignment;
    EXPECT_GE(inside.centreX, c.minCentre) << "alignment " << alignment;
    EXPECT_LE(inside.centreX, c.maxCentre) << "alignment " << alignment;
    EXPECT_GT(inside.brightest.r, 200) << "alignment " << alignment;
    // White text would also pass the check on red; a low sum of green and blue proves that the
    // tint was applied.
    EXPECT_LT(inside.brightest.g + inside.brightest.b, 60) << "alignment " << alignment;
  }
}

// Drawn frame after frame, only what changed is drawn again; it must show what drawing each frame
// whole shows, for stretched, turned and sheared sprites (SDL's own copies and triangles), a
// sprite that comes and goes, a text and overlaps; and a frame where nothing changed draws nothing.
TEST(SdlRenderer, DrawingOnlyWhatChangedShowsTheWholeFrame) {
  // Two separate worlds with the same scene: one redraws only changed areas, the other draws
  // everything and serves as the reference. Both have the same default size, which the
  // byte-by-byte comparison relies on.
  RenderFixture changed, whole;
  const auto build = [](RenderFixture& f) {
    redBlue(f, {900, 500});
    f.box("Label", {960, 300}, {400, 100}, nullptr, false)->addComponent<pc::Text>()->text = "Go";
    pc::SceneObject* turning = redBlue(f, {600, 600});
    pc::SceneObject* growing = redBlue(f, {1300, 500});
    // A turned parent with an unevenly scaled child: a sheared frame, drawn as two triangles.
    pc::SceneObject* holder = f.box("Holder", {1500, 800}, {10, 10}, nullptr, false);
    pc::SceneObject* sheared = redBlue(f, {0, 0});
    sheared->setParent(holder, false);
    sheared->setLocalScale({1.5f, 0.6f, 1});
    // Comes and goes: the two frames' lists are not as long.
    pc::SceneObject* blinking = redBlue(f, {300, 900});
    // Keeps both worlds on direct drawing, so that the comparison exercises SDL's stretched and
    // turned copies rather than ready-made pictures.
    f.world->system<pc::SdlRenderer>()->setDrawShown(false);
    return std::array<pc::SceneObject*, 4>{turning, growing, holder, blinking};
  };
  const auto movers = build(changed);
  const auto wholeMovers = build(whole);
  auto* renderer = changed.world->system<pc::SdlRenderer>();
  whole.world->system<pc::SdlRenderer>()->setDrawChangedOnly(false);
  for (int i = 0; i < 24; ++i) {
    // Every third frame nothing moves.
    const float step = static_cast<float>(i - i / 3);
    for (const auto& m : {movers, wholeMovers}) {
      m[0]->setLocalEulerAngles({0, 0, 7.3f * step});
      m[1]->rect().sizeDelta = {200.0f + 3.7f * step, 200.0f - 1.3f * step};
      m[2]->setLocalEulerAngles({0, 0, -11.0f * step});
      // Visible for three frames and hidden for three. It switches at i = 1, 4, 7 and so on, never
      // on a frame divisible by 3, which would break the expectation that nothing is drawn there.
      m[3]->setActive((i + 2) % 6 < 3);
    }
    ASSERT_TRUE(changed.render());
    ASSERT_TRUE(whole.render());
    const auto& n = renderer->lastFrame();
    // The first frame has no earlier one to compare with, so its counts are not checked.
    if (i > 0) {
      if (i % 3 == 0)
        EXPECT_EQ(n.areas + n.redrawn, 0) << "frame " << i;
      else
        EXPECT_GT(n.areas, 0) << "frame " << i;
    }
    int differing = 0;
    // Compares exactly, without the tolerance used elsewhere, since a partly redrawn frame must
    // match the full one in each byte. An unequal pair adds 1, so the message tells how many bytes
    // differ.
    for (std::size_t k = 0; k < changed.frame.rgb.size(); ++k) differing += changed.frame.rgb[k] != whole.frame.rgb[k];
    ASSERT_EQ(differing, 0) << "frame " << i;
  }
}

// Four objects, of which two count: the hidden box is inactive and the last label has no text. Its
// boxes for text are made without an image, so they do not raise the image count.
TEST(SdlRenderer, CountsWhatItDrew) {
  RenderFixture f;
  redBlue(f);
  f.box("Hidden", {960, 540}, {100, 100})->setActive(false);
  f.box("Label", {960, 540}, {400, 100}, nullptr, false)->addComponent<pc::Text>()->text = "Go";
  f.box("Empty", {960, 800}, {400, 100}, nullptr, false)->addComponent<pc::Text>();
  ASSERT_TRUE(f.render());
  auto* renderer = f.world->system<pc::SdlRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->lastFrame().images, 1);
  EXPECT_EQ(renderer->lastFrame().texts, 1);
}

}  // namespace
