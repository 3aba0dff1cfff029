#pragma once
// Places the object's active children in a grid of equal cells, starting at the upper-left
// corner of its rectangle: each child gets the cell's size and its anchored position (anchored
// at the upper-left corner). The layout is redone in the frame's animation step whenever
// something it depends on changed (children added, removed, shown, hidden or reordered, the
// rectangle's size, the settings); a child moved by game code in between keeps its place until
// then. layoutNow() places them at once.
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace pc {

class SceneObject;

// Space kept free inside the rectangle, in reference pixels. Scene form: [left, right, top, bottom].
struct RectPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectPadding&) const = default;
};

class GridLayoutGroup : public Component {
 public:
  // Enumerations are written as their numbers in scene descriptions.
  enum class Axis { Horizontal = 0, Vertical = 1 };  // which way cells fill first
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  RectPadding padding;
  Axis startAxis = Axis::Horizontal;
  // With the defaults, constraintCount is the number of columns; 0 (or Flexible) fits as many
  // cells as the rectangle holds along the start axis.
  Constraint constraint = Constraint::FixedColumnCount;
  int constraintCount = 0;

  void layoutNow();

  void onEnable() override { laidOut_ = false; }
  void start() override;
  void animate(float dt) override;

 private:
  struct Inputs {
    Vec2 size, pivot, cellSize, spacing;
    RectPadding padding;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::FixedColumnCount;
    int constraintCount = 0;
    std::vector<Handle<SceneObject>> children;
    std::vector<Vec2> childPivots;
    bool operator==(const Inputs&) const = default;
  };
  Inputs gather() const;
  void apply(const Inputs& in);

  Inputs last_;
  bool laidOut_ = false;
};

}  // namespace pc
