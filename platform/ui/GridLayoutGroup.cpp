/*
 * Places an object's active children in a grid of equal cells. gather takes a snapshot of the
 * settings, sizes, pivots and children, and apply computes positions from it. animate compares a
 * new snapshot with the last one and lays out only when they differ, while layoutNow always does.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace pc {

template <>
struct FieldCodec<RectPadding> {
  static Status read(const Json& j, RectPadding& v, LoadContext&) {
    float f[4] = {0, 0, 0, 0};
    // Exactly four numbers are required; on failure v keeps its previous value.
    if (auto s = detail::readFloats(j, f, 4, 4, "[left, right, top, bottom]"); !s.ok()) return s;
    v = {f[0], f[1], f[2], f[3]};
    return {};
  }
  static void copy(const RectPadding& s, RectPadding& d, const ObjectRemap&) { d = s; }
};

namespace {

// Cells of `cell` with `gap` between them that fit in `length` (at least one). The small
// allowance keeps a rectangle sized exactly for n cells from losing one to rounding.
int cellsThatFit(float length, float cell, float gap) {
  const float step = cell + gap;
  // A zero, negative or NaN step cannot be divided by meaningfully, so it counts as one cell.
  if (!(step > 0)) return 1;
  // The last cell needs no gap after it, hence the extra gap: length 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3.
  const float n = std::floor((length + gap + 0.001f) / step);
  // Capped before the cast, as a float too large for int has no defined conversion.
  return n >= 1 ? static_cast<int>(std::min(n, 1e6f)) : 1;
}

// Rounds up for positive values: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

GridLayoutGroup::Inputs GridLayoutGroup::gather() const {
  const SceneObject& o = object();
  Inputs in;
  in.size = o.rectSize();
  in.pivot = o.rectIfAny() ? o.rectIfAny()->pivot : Vec2{0.5f, 0.5f};
  in.cellSize = cellSize;
  in.spacing = spacing;
  in.padding = padding;
  in.startAxis = startAxis;
  in.constraint = constraint;
  in.constraintCount = constraintCount;
  for (const auto& ch : o.children()) {
    if (!ch->activeSelf() || !ch->alive()) continue;
    in.children.push_back(ch->handle());
    // Kept so that a changed child pivot makes the snapshot differ and triggers a new layout.
    in.childPivots.push_back(ch->rectIfAny() ? ch->rectIfAny()->pivot : Vec2{0.5f, 0.5f});
  }
  return in;
}

void GridLayoutGroup::apply(const Inputs& in) {
  const int n = static_cast<int>(in.children.size());
  if (n == 0) return;
  int cellsX = 0, cellsY = 0;
  if (in.constraint == Constraint::FixedColumnCount && in.constraintCount > 0) {
    cellsX = in.constraintCount;
    cellsY = ceilDiv(n, cellsX);
  } else if (in.constraint == Constraint::FixedRowCount && in.constraintCount > 0) {
    cellsY = in.constraintCount;
    cellsX = ceilDiv(n, cellsY);
  } else {
    cellsX = cellsThatFit(in.size.x - in.padding.left - in.padding.right, in.cellSize.x, in.spacing.x);
    cellsY = cellsThatFit(in.size.y - in.padding.top - in.padding.bottom, in.cellSize.y, in.spacing.y);
  }
  // At least 1 in every branch, so the division and remainder below are defined.
  const int perLine = in.startAxis == Axis::Horizontal ? cellsX : cellsY;
  for (int i = 0; i < n; ++i) {
    SceneObject* child = in.children[static_cast<std::size_t>(i)].get();
    if (!child) continue;
    // With three cells per line, child 4 gets along 1 and across 1.
    const int along = i % perLine;
    const int across = i / perLine;
    const int col = in.startAxis == Axis::Horizontal ? along : across;
    const int row = in.startAxis == Axis::Horizontal ? across : along;
    RectTransform& r = child->rect();
    // Both anchors on one point make sizeDelta the child's actual size.
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = in.cellSize;
    // Measured from the upper-left corner, x to the right and y down (so negative).
    const float x =
        in.padding.left + static_cast<float>(col) * (in.cellSize.x + in.spacing.x) + r.pivot.x * in.cellSize.x;
    // For row 1, top padding 5, height 100, spacing 10 and pivot 0.5 this is 5 + 110 + 50 = 165,
    // set as -165.
    const float y =
        in.padding.top + static_cast<float>(row) * (in.cellSize.y + in.spacing.y) + (1 - r.pivot.y) * in.cellSize.y;
    child->setAnchoredPosition({x, -y});
  }
}

void GridLayoutGroup::layoutNow() {
  last_ = gather();
  laidOut_ = true;
  apply(last_);
}

void GridLayoutGroup::start() {
  if (!object().hasRect()) Log::error("GridLayoutGroup on '" + object().path() + "' needs a rectangle to lay out in");
}

void GridLayoutGroup::animate(float) {
  Inputs in = gather();
  // A child moved by other code therefore stays there until some input changes or layoutNow is
  // called.
  if (laidOut_ && in == last_) return;
  last_ = std::move(in);
  laidOut_ = true;
  apply(last_);
}

PC_REGISTER_TYPE(GridLayoutGroup, [](TypeBuilder<GridLayoutGroup>& t) {
  t.field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("padding", &GridLayoutGroup::padding)
      .field("startAxis", &GridLayoutGroup::startAxis)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount)
      .op("LayoutNow", &GridLayoutGroup::layoutNow);
});

}  // namespace pc
