/*
 * Checks how an Image turns its fill settings into a polygon, how it takes size and aspect from
 * its sprite, and what survives a copy; a last test covers hit testing on Text. The tests place a
 * box by centre and size in a UiFixture world, write the component's public fields, and read the
 * derived value back without stepping a frame, so those values must follow the fields at once. Fan
 * points are fractions of the rectangle, which lets the area from fanArea be compared directly
 * with the fill fraction. fanHas adds what an area cannot show: which side the fill starts from
 * and which way it turns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using pc::Image;
using pc::Vec2;

// Area of the polygon the fan outlines (its points in order), in fractions of the rectangle.
float fanArea(const std::vector<Vec2>& fan) {
  // Shoelace formula: the cross products of neighbouring points add up to twice the signed area.
  // The sign depends on the winding, so the absolute value makes both turning directions count
  // alike. An empty fan gives 0, because the loop body with its modulo never runs.
  float twice = 0;
  for (std::size_t i = 0; i < fan.size(); ++i) {
    // The modulo pairs the last point with the first and so closes the outline. For a left strip
    // (0,0), (0.3,0), (0.3,1), (0,1) the terms are 0, 0.3, 0.3 and 0, which makes 0.6 and an area
    // of 0.3.
    const Vec2 a = fan[i], b = fan[(i + 1) % fan.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

// Looks for p among the corner points only, so false does not mean that p lies outside the
// polygon. The tolerance of 1e-5 on each axis absorbs rounding in computed points.
bool fanHas(const std::vector<Vec2>& fan, Vec2 p) {
  for (Vec2 q : fan)
    if (std::fabs(q.x - p.x) < 1e-5f && std::fabs(q.y - p.y) < 1e-5f) return true;
  return false;
}

// The sprite is built in memory from its size, so no image file has to be read.
pc::SpriteRef sprite(float w, float h) { return std::make_shared<const pc::Sprite>(pc::Sprite{"test.svg", {w, h}}); }

TEST(Image, FillIsReadWithinZeroAndOne) {
  struct Case {
    float stored, effective;
  };
  // The values cover both limits, both sides beyond them and NaN. NaN fails every ordered
  // comparison, so a clamp made of plain comparisons can let it through; here it has to read as
  // empty.
  const Case cases[] = {{0.3f, 0.3f}, {0.0f, 0.0f},  {1.0f, 1.0f},
                        {1.2f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  uitest::UiFixture f;
  auto* img = f.box("Bar", {500, 500}, {400, 50})->getComponent<Image>();
  for (const Case& c : cases) {
    // Writing the field directly stores the value as it is; effectiveFill does the limiting when
    // it is read.
    img->fillAmount = c.stored;  // as game code adding steps to a bar does
    EXPECT_FLOAT_EQ(img->effectiveFill(), c.effective) << c.stored;
    img->setFillAmount(c.stored);
    EXPECT_FLOAT_EQ(img->fillAmount, c.effective) << "setFillAmount keeps the field itself in range, " << c.stored;
  }
  // Five steps of 0.25 from 0 overshoot the field but show as full.
  img->fillAmount = 0;
  // 0.25 is exact in binary, so the field ends at exactly 1.25.
  for (int i = 0; i < 5; ++i) img->fillAmount += 0.25f;
  EXPECT_FLOAT_EQ(img->effectiveFill(), 1.0f);
}

TEST(Image, FilledRegionCoversTheFillFraction) {
  using M = Image::FillMethod;
  struct Case {
    Image::Type type;
    M method;
    int origin;
    bool clockwise;
    float fill, area;
  };
  // An eighth of a turn from a side's middle ends in a corner: the triangle has legs of 0.5 and
  // 0.5, hence an area of 0.125. Between eighths, area and angle are not proportional (a tenth of
  // a turn covers about 0.091), so a new radial row needs a multiple of 0.125.
  const Case cases[] = {
      {Image::Type::Simple, M::Horizontal, 0, true, 0.3f, 1},  // simple images ignore the fill
      {Image::Type::Filled, M::Horizontal, 0, true, 0.3f, 0.3f},
      {Image::Type::Filled, M::Horizontal, 1, true, 0.3f, 0.3f},
      {Image::Type::Filled, M::Vertical, 0, true, 0.6f, 0.6f},
      {Image::Type::Filled, M::Vertical, 1, true, 0.6f, 0.6f},
      {Image::Type::Filled, M::Horizontal, 0, true, 1.7f, 1},
      // Radial fills at eighths of a turn are exact fractions of the square.
      {Image::Type::Filled, M::Radial360, 0, true, 0.125f, 0.125f},
      {Image::Type::Filled, M::Radial360, 0, false, 0.25f, 0.25f},
      {Image::Type::Filled, M::Radial360, 1, true, 0.5f, 0.5f},
      {Image::Type::Filled, M::Radial360, 2, true, 0.625f, 0.625f},
      {Image::Type::Filled, M::Radial360, 3, false, 0.875f, 0.875f},
      {Image::Type::Filled, M::Radial360, 0, true, 1.0f, 1.0f},
      {Image::Type::Filled, M::Radial360, 9, true, 0.5f, 0.5f},  // unknown origin reads as bottom
  };
  uitest::UiFixture f;
  auto* img = f.box("Pie", {500, 500}, {200, 200})->getComponent<Image>();
  // One image serves all rows, so each row sets all five fields; a field left out would keep the
  // value of the row before.
  for (const Case& c : cases) {
    img->type = c.type;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.fill;
    EXPECT_NEAR(fanArea(img->fillFan()), c.area, 1e-4f)
        << "method " << static_cast<int>(c.method) << " origin " << c.origin << " fill " << c.fill;
  }
  img->type = Image::Type::Filled;
  // Zero must give no points at all, which is stricter than a polygon with zero area.
  img->fillAmount = 0;
  EXPECT_TRUE(img->fillFan().empty()) << "an empty bar draws nothing";
}

TEST(Image, FillStartsAtItsOriginAndTurnsItsWay) {
  uitest::UiFixture f;
  auto* img = f.box("Pie", {500, 500}, {200, 200})->getComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillAmount = 0.25f;

  img->fillMethod = Image::FillMethod::Horizontal;
  img->fillOrigin = 1;  // from the right
  // A quarter from the right covers x from 1 - 0.25 = 0.75 to 1, so the inner edge has a corner at
  // (0.75, 0) and the left side has none.
  EXPECT_TRUE(fanHas(img->fillFan(), {0.75f, 0}));
  EXPECT_TRUE(fanHas(img->fillFan(), {1, 1}));
  EXPECT_FALSE(fanHas(img->fillFan(), {0, 0}));

  // A quarter turn from the bottom: clockwise (y up) passes the bottom-left corner.
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 0;
  img->fillClockwise = true;
  // The expected outline runs from the centre to the bottom middle, the bottom-left corner and the
  // left middle, a square of 0.5 by 0.5 and so a quarter of the area.
  const auto cw = img->fillFan();
  EXPECT_TRUE(fanHas(cw, {0.5f, 0.5f}));
  EXPECT_TRUE(fanHas(cw, {0.5f, 0}));
  EXPECT_TRUE(fanHas(cw, {0, 0}));
  EXPECT_TRUE(fanHas(cw, {0, 0.5f}));
  EXPECT_FALSE(fanHas(cw, {1, 0}));
  // The same quarter mirrored: it now passes the bottom-right corner and ends at the middle of the
  // right side.
  img->fillClockwise = false;
  EXPECT_TRUE(fanHas(img->fillFan(), {1, 0}));
  EXPECT_TRUE(fanHas(img->fillFan(), {1, 0.5f}));
}

TEST(Image, NativeSizeIsTheSpritesSize) {
  uitest::UiFixture f;
  pc::SceneObject* o = f.box("Icon", {500, 500}, {10, 10});
  auto* img = o->getComponent<Image>();
  img->setNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(o->rectSize(), (Vec2{10, 10}));

  img->sprite = sprite(256, 128);
  img->setNativeSize();
  EXPECT_EQ(o->rectSize(), (Vec2{256, 128}));

  // Stretched across the parent's width: the size still comes out as the sprite's.
  o->rect().anchorMin = {0, 0.5f};
  o->rect().anchorMax = {1, 0.5f};
  // With the anchors apart the width also depends on the parent, so this tells setting the
  // resulting size from merely storing the sprite's numbers.
  img->setNativeSize();
  EXPECT_EQ(o->rectSize(), (Vec2{256, 128}));
}

TEST(Image, PreservedAspectFitsInsideTheRectangleByThePivot) {
  struct Case {
    Vec2 spriteSize, pivot;
    bool preserve;
    Vec2 lo, hi;
  };
  // The corners are relative to the pivot. In the 400 x 200 box a 100 x 100 sprite scales by
  // min(4, 2) = 2 to 200 x 200, and a 200 x 50 one by min(2, 4) = 2 to 400 x 100. With pivot (1,
  // 0) the fitted square lies to the left of the pivot and above it, from (-200, 0) to (0, 200).
  const Case cases[] = {
      {{100, 100}, {0.5f, 0.5f}, false, {-200, -100}, {200, 100}},
      {{100, 100}, {0.5f, 0.5f}, true, {-100, -100}, {100, 100}},
      {{200, 50}, {0.5f, 0.5f}, true, {-200, -50}, {200, 50}},
      {{100, 100}, {0, 0}, true, {0, 0}, {200, 200}},
      {{100, 100}, {1, 0}, true, {-200, 0}, {0, 200}},
  };
  for (const Case& c : cases) {
    uitest::UiFixture f;
    pc::SceneObject* o = f.box("Pic", {500, 500}, {400, 200});
    o->rect().pivot = c.pivot;
    auto* img = o->getComponent<Image>();
    img->sprite = sprite(c.spriteSize.x, c.spriteSize.y);
    img->preserveAspect = c.preserve;
    const auto r = img->contentRect();
    EXPECT_EQ(r[0], c.lo) << c.spriteSize.x << "x" << c.spriteSize.y << " preserve " << c.preserve;
    EXPECT_EQ(r[1], c.hi) << c.spriteSize.x << "x" << c.spriteSize.y << " preserve " << c.preserve;
  }
}

TEST(Image, CopyKeepsFillAndGraphicSettings) {
  uitest::UiFixture f;
  pc::SceneObject* o = f.box("Bar", {500, 500}, {400, 50});
  auto* img = o->getComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 2;
  img->fillClockwise = false;
  img->fillAmount = 0.4f;
  img->preserveAspect = true;
  img->color = {1, 0, 0, 0.5f};
  img->raycastTarget = false;
  img->sprite = sprite(10, 20);
  auto* label = f.world.createObject("Label", o)->addComponent<pc::Text>();
  label->text = "42";
  label->fontSize = 64;
  label->alignment = pc::Text::Alignment::Right;
  label->bold = true;

  // The label is a child of the box, so this also checks that the copy takes its children along;
  // child(0) below is the label's copy.
  pc::SceneObject* copy = f.world.instantiate(*o, f.canvas);
  auto* ci = copy->getComponent<Image>();
  ASSERT_NE(ci, nullptr);
  EXPECT_EQ(ci->type, Image::Type::Filled);
  EXPECT_EQ(ci->fillMethod, Image::FillMethod::Radial360);
  EXPECT_EQ(ci->fillOrigin, 2);
  EXPECT_FALSE(ci->fillClockwise);
  EXPECT_FLOAT_EQ(ci->fillAmount, 0.4f);
  EXPECT_TRUE(ci->preserveAspect);
  EXPECT_EQ(ci->color, (pc::Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(ci->raycastTarget);
  EXPECT_EQ(ci->sprite, img->sprite);
  auto* cl = copy->child(0)->getComponent<pc::Text>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->text, "42");
  EXPECT_EQ(cl->fontSize, 64);
  EXPECT_EQ(cl->alignment, pc::Text::Alignment::Right);
  EXPECT_TRUE(cl->bold);
}

TEST(Text, IsNotARaycastTargetUnlessAsked) {
  uitest::UiFixture f;
  // No Image is added, so the result depends on the Text alone. The box spans x from 400 to 600:
  // 500 is inside it and 700 is outside.
  pc::SceneObject* o = f.box("Label", {500, 500}, {200, 50}, nullptr, false);
  auto* t = o->addComponent<pc::Text>();
  EXPECT_FALSE(t->raycastHit({500, 500}));
  t->raycastTarget = true;
  EXPECT_TRUE(t->raycastHit({500, 500}));
  EXPECT_FALSE(t->raycastHit({700, 500}));
}

}  // namespace
