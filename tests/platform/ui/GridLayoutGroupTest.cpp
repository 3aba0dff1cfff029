/*
 * Checks where the grid places its children, how many cells go in a line, and when it lays out
 * again. Positions are compared as cell centres measured from the grid's upper-left corner, which
 * keeps the expected numbers independent of where the grid sits on the canvas. Layout normally
 * happens while frames run and only after something relevant has changed; one test calls it
 * directly instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"

namespace {

using pc::GridLayoutGroup;
using pc::Vec2;

// A 500 x 400 grid (centre pivot) with 100 x 80 cells, 10 px gaps and padding.
struct GridWorld : uitest::UiFixture {
  pc::SceneObject* grid = box("Grid", {960, 540}, {500, 400}, nullptr, false);
  GridLayoutGroup* layout = grid->addComponent<GridLayoutGroup>();
  std::vector<pc::SceneObject*> items;

  explicit GridWorld(int count) {
    layout->cellSize = {100, 80};
    layout->spacing = {10, 10};
    layout->padding = {20, 5, 30, 5};  // left, right, top, bottom
    // Items start with a wrong size and place, so a layout that skips them cannot pass by
    // accident.
    for (int i = 0; i < count; ++i) items.push_back(box("Item" + std::to_string(i), {0, 0}, {10, 10}, grid));
  }
  // Cell centres measured in the grid's own space, from its upper-left corner.
  Vec2 centreFromTopLeft(pc::SceneObject* item) const {
    // Local coordinates start at the centre pivot with y pointing up. Adding half the size moves
    // the origin to the corner, and subtracting y turns it downwards: local (-180, 130) in the 500
    // x 400 grid becomes (70, 70).
    const Vec2 local = grid->inverseTransformPoint(item->position().xy());
    const Vec2 half = grid->rectSize() / 2;
    return {local.x + half.x, half.y - local.y};
  }
};

TEST(GridLayoutGroup, PlacesActiveChildrenRowByRowFromTheUpperLeft) {
  GridWorld w(5);
  // With three per line, items 3 and 4 wrap to the second row, 90 units lower.
  w.layout->constraintCount = 3;
  w.frames();
  // Cell (col, row) centre: x = 20 + col * 110 + 50, y down = 30 + row * 90 + 40.
  const Vec2 expected[] = {{70, 70}, {180, 70}, {290, 70}, {70, 160}, {180, 160}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(w.centreFromTopLeft(w.items[i]), expected[i]) << "item " << i;
    EXPECT_EQ(w.items[i]->rectSize(), (Vec2{100, 80})) << "item " << i;
  }
}

TEST(GridLayoutGroup, CellCountPerLineFollowsTheConstraint) {
  using C = GridLayoutGroup::Constraint;
  using A = GridLayoutGroup::Axis;
  struct Case {
    const char* name;
    C constraint;
    int count;
    A axis;
    std::vector<std::pair<int, int>> cells;  // (column, row) of each of 5 children
  };
  // A count of 0 falls back to as many as fit, and the flexible mode ignores its count of 7. A
  // single fixed row does not wrap even though five cells need 560 units with the left padding,
  // more than the grid's 500.
  const Case cases[] = {
      // (500 - 25 + 10) / 110 = 4.4: four cells fit in a row.
      {"as many columns as fit", C::FixedColumnCount, 0, A::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}},
      {"flexible", C::Flexible, 7, A::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}},
      {"two columns", C::FixedColumnCount, 2, A::Horizontal, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {"one row holds everything", C::FixedRowCount, 1, A::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {"one column", C::FixedColumnCount, 1, A::Vertical, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {"two rows, filled column by column", C::FixedRowCount, 2, A::Vertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
  };
  for (const Case& c : cases) {
    GridWorld w(5);
    w.layout->constraint = c.constraint;
    w.layout->constraintCount = c.count;
    w.layout->startAxis = c.axis;
    // Applies the changed settings at once, without running a frame.
    w.layout->layoutNow();
    for (std::size_t i = 0; i < 5; ++i) {
      const auto [col, row] = c.cells[i];
      const Vec2 want{20 + col * 110.0f + 50, 30 + row * 90.0f + 40};
      EXPECT_EQ(w.centreFromTopLeft(w.items[i]), want) << c.name << ", item " << i;
    }
  }
}

TEST(GridLayoutGroup, RelaysWhenChildrenChangeButNotOtherwise) {
  GridWorld w(3);
  w.layout->constraintCount = 3;
  w.frames();
  const Vec2 second = w.centreFromTopLeft(w.items[1]);

  // Game code moving a child is left alone while nothing the layout depends on changes.
  w.items[1]->setAnchoredPosition({999, -999});
  w.frames(3);
  EXPECT_EQ(w.items[1]->anchoredPosition(), (Vec2{999, -999}));

  // Hiding a child closes the gap; showing it again restores the order.
  w.items[0]->setActive(false);
  w.frames();
  // The hidden child no longer takes a cell, so the second item moves into the first one. This
  // also overwrites the position set by hand above.
  EXPECT_EQ(w.centreFromTopLeft(w.items[1]), (Vec2{70, 70}));
  w.items[0]->setActive(true);
  w.frames();
  EXPECT_EQ(w.centreFromTopLeft(w.items[1]), second);

  // A new child, a changed setting.
  pc::SceneObject* extra = w.box("Extra", {0, 0}, {10, 10}, w.grid);
  w.frames();
  // The fourth child with three columns opens row 1: y = 30 + 90 + 40 = 160.
  EXPECT_EQ(w.centreFromTopLeft(extra), (Vec2{70, 160}));
  w.layout->spacing = {0, 0};
  w.frames();
  // Without gaps the second row starts right after the first: 30 + 80 + 40 = 150.
  EXPECT_EQ(w.centreFromTopLeft(extra), (Vec2{70, 150}));
  w.grid->setSizeDelta({800, 400});
  w.layout->constraintCount = 0;
  w.frames();
  // Now (800 - 25) / 100 = 7.75, so seven columns fit and the fourth child returns to the first
  // row at x = 20 + 3 * 100 + 50 = 370.
  EXPECT_EQ(w.centreFromTopLeft(extra), (Vec2{370, 70})) << "a wider grid fits more columns";
}

TEST(GridLayoutGroup, PaddingIsWrittenAsFourNumbers) {
  GridWorld w(0);
  uitest::FieldReader reader(w.world);
  ASSERT_TRUE(reader.read(*w.layout, "padding", pc::Json::parse("[1, 2, 3, 4.5]").value()).ok());
  EXPECT_EQ(w.layout->padding, (pc::RectPadding{1, 2, 3, 4.5f}));
  // Too few numbers, too many, a string among them, and no array at all. Each must fail with a
  // message that spells out the expected order.
  for (const char* bad : {"[1, 2, 3]", "[1, 2, 3, 4, 5]", "[1, 2, \"3\", 4]", "7"}) {
    const pc::Status s = reader.read(*w.layout, "padding", pc::Json::parse(bad).value());
    ASSERT_FALSE(s.ok()) << bad;
    EXPECT_NE(s.error().find("[left, right, top, bottom]"), std::string::npos) << s.error();
  }
  EXPECT_EQ(w.layout->padding, (pc::RectPadding{1, 2, 3, 4.5f})) << "a bad value changes nothing";
}

TEST(GridLayoutGroup, CopyKeepsItsSettings) {
  GridWorld w(1);
  w.layout->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  w.layout->constraintCount = 2;
  w.layout->startAxis = GridLayoutGroup::Axis::Vertical;
  pc::SceneObject* copy = w.world.instantiate(*w.grid, w.canvas);
  auto* g = copy->getComponent<GridLayoutGroup>();
  // Stops the test here if the component was not copied, since the checks below dereference the
  // pointer.
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->cellSize, (Vec2{100, 80}));
  EXPECT_EQ(g->spacing, (Vec2{10, 10}));
  EXPECT_EQ(g->padding, (pc::RectPadding{20, 5, 30, 5}));
  EXPECT_EQ(g->constraint, GridLayoutGroup::Constraint::FixedRowCount);
  EXPECT_EQ(g->constraintCount, 2);
  EXPECT_EQ(g->startAxis, GridLayoutGroup::Axis::Vertical);
}

}  // namespace
