#pragma once
// Layout data of a user-interface object: where its rectangle sits inside the parent's.
// The anchors are fractions of the parent rectangle; the pivot is a fraction of the object's own
// rectangle and is the point its position refers to.
#include "platform/base/Vec.h"

namespace pc {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // size beyond what the anchors span, in reference pixels
};

}  // namespace pc
