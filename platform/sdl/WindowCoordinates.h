#pragma once
// How SDL's pointer positions become the engine's screen positions. SDL reports the mouse in
// window points with y pointing down (a high-density display has more output pixels than points)
// and a finger as fractions of the window; the engine's screen is the renderer's output pixels
// with y pointing up, which the world's Viewport then maps through the letterbox to the canvas.
#include "platform/base/Vec.h"

namespace pc {

struct WindowCoordinates {
  // The centre of the area the window point (x, y) covers, in screen pixels, y up: the centre of
  // the pixel under it when points and pixels are the same size.
  static Vec2 mouseToScreen(Vec2 windowPoint, Vec2 windowPoints, Vec2 outputPixels);
  // A finger at fractions (0..1, y down) of the window, in screen pixels, y up.
  static Vec2 touchToScreen(Vec2 fraction, Vec2 outputPixels);
  // A screen position (y up) as SDL's output coordinates (y down), for drawing.
  static Vec2 screenToOutput(Vec2 screen, float outputHeight) { return {screen.x, outputHeight - screen.y}; }
};

}  // namespace pc
