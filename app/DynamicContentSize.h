#pragma once
// Sizes a list container to its children and stacks them, top to bottom (vertical) or right to
// left (horizontal), with `itemSpacing` before, between and after them. Every child gets the
// first child's size along the stacking axis and the container's size across it. Sizes are the
// rectangles' sizeDelta, so container and children use unstretched (point) anchors.
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace game {

class DynamicContentSize : public pc::Component {
 public:
  bool isVertical = true;
  float itemSpacing = 10;
  float itemSize = 0;  // taken from the first child when the layout runs

  // Lays the children out at the end of this frame (once they have all been added).
  void SetSizeAndChildern();

 private:
  pc::Routine WaitAndDoWork();
};

}  // namespace game
