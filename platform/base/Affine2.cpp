/*
 * Composes scale, rotation and translation into one matrix; points are scaled first and moved
 * last.
 */
#include "platform/base/Affine2.h"

#include <cmath>
#include <numbers>

namespace pc {

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

}  // namespace pc
