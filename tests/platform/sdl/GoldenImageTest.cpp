/*
 * Builds one scene that puts sprites, rotation, mirroring, text, partial fills, group opacity and
 * a particle burst into a single picture. The fixture has to exist first, since the scene builder
 * creates its objects through it. The test then steps the world nine times, and render() makes a
 * tenth step and reads the pixels into f.frame for the comparison. No object is checked by itself,
 * so a change in how one is drawn shows only as a difference between pictures.
 */
#include <gtest/gtest.h>

#include "platform/animation/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GoldenImage.h"
#include "tests/platform/sdl/RenderFixture.h"

// Golden pictures: small scenes drawn by the software renderer of the dummy video driver (stable
// run to run) and compared with the PNGs under tests/golden/ within a tolerance. Run with
// PETCARE_UPDATE_GOLDEN=1 to rewrite them after a deliberate change, and look at them before
// committing.
namespace {

using pc::Image;
using pc::Vec2;
using sdltest::RenderFixture;

constexpr const char* kPetSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
    "<ellipse cx='100' cy='125' rx='70' ry='60' fill='#f2b880'/>"
    "<circle cx='100' cy='65' r='45' fill='#f2b880'/>"
    "<ellipse cx='70' cy='25' rx='14' ry='28' fill='#e39b5d'/>"
    "<circle cx='84' cy='60' r='8' fill='#3a2a20'/><circle cx='118' cy='60' r='8' fill='#3a2a20'/>"
    "<path d='M85 85 Q100 98 115 85' stroke='#3a2a20' stroke-width='5' fill='none'/></svg>";

constexpr const char* kSkySvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='192' height='108'>"
    "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
    "<stop offset='0' stop-color='#9fd3f5'/><stop offset='1' stop-color='#e8f6ff'/></linearGradient></defs>"
    "<rect width='192' height='108' fill='url(#g)'/>"
    "<ellipse cx='96' cy='120' rx='130' ry='40' fill='#8fd18a'/></svg>";

void buildSmallScene(RenderFixture& f) {
  auto* sky = f.box("Sky", {960, 540}, {1920, 1080});
  f.image(sky).sprite = f.svg("sky.svg", kSkySvg, {192, 108});

  auto pet = f.svg("pet.svg", kPetSvg, {200, 200});
  auto* left = f.box("Pet", {560, 500}, {400, 400});
  f.image(left).sprite = pet;
  left->setLocalEulerAngles({0, 0, 15});
  auto* right = f.box("Mirror", {1360, 500}, {400, 400});
  f.image(right).sprite = pet;
  // The ear at x 70 of 200 makes the flip visible: drawn at double size it lies 60 units left of
  // the centre, and the negative scale takes it 60 units right, to x 1420.
  right->setLocalScale({-1, 1, 1});

  auto* title = f.box("Title", {960, 960}, {1400, 160}, nullptr, false);
  auto* text = title->addComponent<pc::Text>();
  text->text = "Pet care 123";
  text->fontSize = 110;
  text->bold = true;
  text->color = {0.2f, 0.3f, 0.6f, 1};

  auto* barBack = f.box("BarBack", {960, 160}, {1200, 80});
  f.image(barBack).color = {0.3f, 0.3f, 0.3f, 1};
  // It covers the same rectangle as BarBack, so whatever fillAmount leaves out shows the grey
  // behind it.
  auto* bar = f.box("Bar", {960, 160}, {1200, 80});
  Image& fill = f.image(bar);
  fill.color = {0.3f, 0.8f, 0.3f, 1};
  fill.type = Image::Type::Filled;
  fill.fillAmount = 0.5f;

  auto* timer = f.box("Timer", {1700, 800}, {240, 240});
  Image& pie = f.image(timer);
  pie.color = {1, 0.6f, 0.1f, 1};
  pie.type = Image::Type::Filled;
  pie.fillMethod = Image::FillMethod::Radial360;
  pie.fillOrigin = 2;
  pie.fillAmount = 0.5f;

  auto* panel = f.box("Panel", {220, 800}, {300, 300});
  panel->addComponent<pc::CanvasGroup>()->alpha = 0.5f;
  f.image(panel).color = {1, 1, 1, 1};
  // As a child of Panel it comes under the group's alpha too. box() sets a canvas position, so the
  // panel's own centre is repeated here rather than an offset.
  f.image(f.box("Dot", {220, 800}, {120, 120}, panel)).color = {0.8f, 0.1f, 0.4f, 1};

  auto* sparkles = f.box("Sparkles", {960, 420}, {10, 10}, nullptr, false);
  auto* ps = sparkles->addComponent<pc::ParticleSystem>();
  ps->burstCount = 16;
  ps->emissionRateMin = ps->emissionRateMax = 0;
  ps->startSpeed = {300, 600};
  ps->startSize = {30, 60};
  // Five seconds far outlasts the ten steps drawn (about 0.17 s), so no particle expires before
  // the picture.
  ps->startLifetime = {5, 5};
  ps->startColor = {1, 0.95f, 0.4f, 1};
  ps->looping = false;
}

TEST(GoldenImage, SmallSceneLetterboxed) {
  // The 1920 x 1080 canvas scaled by 0.25 takes 480 x 270, which leaves 30 of the 300 rows for the
  // bars.
  RenderFixture f(480, 300);
  buildSmallScene(f);
  for (int i = 0; i < 9; ++i) f.world->step(1.0f / 60);
  ASSERT_TRUE(f.render());
  pc::test::expectMatchesGolden(f.frame, "sdl_small_scene.png");
}

}  // namespace
