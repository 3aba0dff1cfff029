#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace pc {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Where a ray from the centre of the unit square at `degrees` leaves the square.
Vec2 squareEdgePoint(float degrees) {
  const float c = std::cos(degrees * kDegrees);
  const float s = std::sin(degrees * kDegrees);
  const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {clamp01(0.5f + c * t), clamp01(0.5f + s * t)};
}

std::vector<Vec2> square() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

std::vector<Vec2> radialFan(float fill, int origin, bool clockwise) {
  if (fill >= 1) return square();
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[origin >= 0 && origin < 4 ? origin : 0];
  const float sweep = fill * 360.0f;
  // y points up, so clockwise turns towards smaller angles.
  const float dir = clockwise ? -1.0f : 1.0f;
  std::vector<Vec2> fan{{0.5f, 0.5f}, squareEdgePoint(start)};
  // The square's corners the sweep passes, in the order it reaches them. Starts are multiples of
  // 90 degrees and corners sit at 45 + k * 90, so no corner coincides with the start.
  float cornerAt[4];
  for (int k = 0; k < 4; ++k) {
    const float corner = 45.0f + 90.0f * static_cast<float>(k);
    cornerAt[k] = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
  }
  std::vector<float> passed;
  for (float r : cornerAt)
    if (r < sweep) passed.push_back(r);
  std::sort(passed.begin(), passed.end());
  for (float r : passed) fan.push_back(squareEdgePoint(start + dir * r));
  fan.push_back(squareEdgePoint(start + dir * sweep));
  return fan;
}

}  // namespace

void Image::setNativeSize() {
  if (!sprite) {
    Log::warning("SetNativeSize on the image of '" + object().path() + "' does nothing: it has no sprite");
    return;
  }
  // The size is what the anchors span plus sizeDelta; only sizeDelta is ours to set.
  SceneObject& o = object();
  const Vec2 span = o.rectSize() - o.sizeDelta();
  o.setSizeDelta(sprite->size - span);
}

std::array<Vec2, 2> Image::contentRect() const {
  const SceneObject& o = object();
  const Vec2 size = o.rectSize();
  const Vec2 pivot = o.rectIfAny() ? o.rectIfAny()->pivot : Vec2{0.5f, 0.5f};
  Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
  Vec2 drawn = size;
  if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0 && size.x > 0 && size.y > 0) {
    const float spriteAspect = sprite->size.x / sprite->size.y;
    if (size.x / size.y > spriteAspect)
      drawn.x = size.y * spriteAspect;
    else
      drawn.y = size.x / spriteAspect;
    lo += Vec2::scale(size - drawn, pivot);
  }
  return {lo, lo + drawn};
}

std::vector<Vec2> Image::fillFan() const {
  if (type == Type::Simple) return square();
  const float f = effectiveFill();
  if (f <= 0) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float x0 = fillOrigin == 1 ? 1 - f : 0;
      return {{x0, 0}, {x0 + f, 0}, {x0 + f, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
      const float y0 = fillOrigin == 1 ? 1 - f : 0;
      return {{0, y0}, {1, y0}, {1, y0 + f}, {0, y0 + f}};
    }
    case FillMethod::Radial360: return radialFan(f, fillOrigin, fillClockwise);
  }
  return square();
}

PC_REGISTER_TYPE(Image, [](TypeBuilder<Image>& t) {
  t.base<Graphic>()
      .field("type", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect)
      .op("SetNativeSize", &Image::setNativeSize)
      .op("SetFillAmount", &Image::setFillAmount);
});

}  // namespace pc
