/*
 * Scales pointer positions to output pixels and flips y, keeping no state.
 */
#include "platform/sdl/WindowCoordinates.h"

namespace pc {

// In an 800 x 450 point window with 1600 x 900 pixels, point (0, 0) gives (1, 899).
Vec2 WindowCoordinates::mouseToScreen(Vec2 windowPoint, Vec2 windowPoints, Vec2 outputPixels) {
  const float sx = windowPoints.x > 0 ? outputPixels.x / windowPoints.x : 1.0f;
  const float sy = windowPoints.y > 0 ? outputPixels.y / windowPoints.y : 1.0f;
  return {(windowPoint.x + 0.5f) * sx, outputPixels.y - (windowPoint.y + 0.5f) * sy};
}

Vec2 WindowCoordinates::touchToScreen(Vec2 fraction, Vec2 outputPixels) {
  return {fraction.x * outputPixels.x, (1.0f - fraction.y) * outputPixels.y};
}

}  // namespace pc
