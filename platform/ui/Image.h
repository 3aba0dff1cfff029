#pragma once
// A picture on the user interface: its sprite stretched over the object's rectangle, tinted by
// the colour. A filled image draws only part of itself (progress bars, timers): a strip from one
// edge, or a pie slice around the centre. Disabling the component hides it and takes it out of
// hit tests.
#include <array>
#include <vector>

#include "platform/base/Vec.h"
#include "platform/ui/Graphic.h"

namespace pc {

class Image : public Graphic {
 public:
  // Enumerations are written as their numbers in scene descriptions.
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
  // 0 bottom, 1 right, 2 top, 3 left. Values out of range read as 0.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial fills only
  // Fraction drawn, 0..1. Game code may add to it directly (a bar filled in steps); whatever it
  // holds, drawing reads effectiveFill(), so a sum above 1 shows as full.
  float fillAmount = 1;
  // Draw the sprite at its own aspect ratio, as large as fits in the rectangle and placed by the
  // pivot (centred for the usual centre pivot).
  bool preserveAspect = false;

  void setFillAmount(float amount) { fillAmount = clampFill(amount); }
  // fillAmount kept within [0, 1] (NaN reads as 0).
  float effectiveFill() const { return clampFill(fillAmount); }
  // Makes the rectangle the sprite's natural size; without a sprite nothing changes.
  void setNativeSize();

  // The part of the rectangle the sprite covers, in the object's local coordinates (bottom-left,
  // top-right): the whole rectangle, or with preserveAspect the part the sprite's aspect allows.
  std::array<Vec2, 2> contentRect() const;
  // The drawn region in fractions of contentRect() (0..1 on both axes, y up), as a triangle fan
  // around its first point; the same fractions are the sprite's texture coordinates. The whole
  // rectangle for a simple image; empty when nothing is drawn.
  std::vector<Vec2> fillFan() const;

 private:
  static float clampFill(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }
};

}  // namespace pc
