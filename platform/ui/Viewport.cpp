/*
 * Fits the canvas to the window; the minimum size of 1 keeps the scale above zero for
 * screenToWorld().
 */
#include "platform/ui/Viewport.h"

#include <algorithm>

namespace pc {

void Viewport::setWindowSize(Vec2 size) {
  window_ = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
  // A 1920 x 1200 window gives scale 1 and offset (0, 60).
  scale_ = std::min(window_.x / kReference.x, window_.y / kReference.y);
  offset_ = (window_ - kReference * scale_) / 2.0f;
}

bool Viewport::insideCanvas(Vec2 screen) const {
  const Vec2 w = screenToWorld(screen);
  return w.x >= 0 && w.y >= 0 && w.x <= kReference.x && w.y <= kReference.y;
}

}  // namespace pc
