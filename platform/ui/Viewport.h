#pragma once
// How the window shows the canvas: the canvas (reference 1920 x 1080, which is also the world's
// unit) is scaled uniformly to fit the window and centred, leaving letterbox bars.
#include "platform/base/Vec.h"

namespace pc {

class Viewport {
 public:
  static constexpr Vec2 kReference{1920, 1080};

  void setWindowSize(Vec2 size);
  Vec2 windowSize() const { return window_; }
  float scale() const { return scale_; }
  Vec2 offset() const { return offset_; }  // window pixels of the canvas's bottom-left corner

  Vec2 screenToWorld(Vec2 screen) const { return (screen - offset_) / scale_; }
  Vec2 worldToScreen(Vec2 world) const { return world * scale_ + offset_; }
  bool insideCanvas(Vec2 screen) const;

 private:
  Vec2 window_ = kReference;
  float scale_ = 1;
  Vec2 offset_;
};

}  // namespace pc
