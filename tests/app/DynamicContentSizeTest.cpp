/*
 * Checks how DynamicContentSize sizes a container and places its children along one axis.
 * SetSizeAndChildern only requests the layout, which happens at the end of the frame, so each test
 * runs one frame before reading the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/DynamicContentSize.h"

namespace game {
namespace {

// The children start at half scale and 100 by 100 in a 300 by 50 list, so a scale of 1 or a
// stretched side can only come from the layout.
std::string listScene(bool vertical, int children) {
  std::string kids;
  for (int i = 0; i < children; ++i)
    kids += std::string(i ? "," : "") + R"({"name": "Item)" + std::to_string(i) +
            R"(", "scale": 0.5, "rect": {"size": [100, 100]}})";
  return R"({"objects": [{"name": "List", "rect": {"size": [300, 50]}, "components": [
    {"type": "DynamicContentSize", "fields": {"isVertical": )" +
         std::string(vertical ? "true" : "false") + R"(, "itemSpacing": 10}}],
    "children": [)" +
         kids + "]}]}";
}

class DynamicContentSizeTest : public apptest::AppTest {
 protected:
  pc::SceneObject& list(bool vertical, int children) {
    t().addScene("S", listScene(vertical, children));
    EXPECT_TRUE(t().loadScene("S").ok());
    return *t().find("List");
  }
};

TEST_F(DynamicContentSizeTest, StacksChildrenTopToBottom) {
  pc::SceneObject& l = list(true, 3);
  ASSERT_TRUE(l.getComponent<DynamicContentSize>()->call("SetSizeAndChildern"));
  EXPECT_EQ(l.sizeDelta(), (pc::Vec2{300, 50}));  // laid out at the end of the frame
  t().frames(1);
  // Three items and four gaps, one at each end as well: 3 * 100 + 4 * 10 = 340. Centres lie 100 +
  // 10 = 110 apart around the middle, and each item takes the list's width of 300.
  EXPECT_EQ(l.sizeDelta(), (pc::Vec2{300, 340}));
  const std::vector<float> ys = {110, 0, -110};
  for (std::size_t i = 0; i < 3; ++i) {
    const pc::SceneObject& item = *l.child(i);
    EXPECT_FLOAT_EQ(item.localPosition().y, ys[i]) << i;
    EXPECT_FLOAT_EQ(item.localPosition().x, 0) << i;
    EXPECT_EQ(item.sizeDelta(), (pc::Vec2{300, 100})) << i;
    EXPECT_EQ(item.localScale(), (pc::Vec3{1, 1, 1})) << i;
  }
}

TEST_F(DynamicContentSizeTest, LinesChildrenUpFromRightToLeft) {
  pc::SceneObject& l = list(false, 3);
  l.getComponent<DynamicContentSize>()->SetSizeAndChildern();
  t().frames(1);
  EXPECT_EQ(l.sizeDelta(), (pc::Vec2{340, 50}));
  // The first child gets the largest x, so index 0 is the rightmost. The list's height of 50 is
  // kept and passed on to the items.
  const std::vector<float> xs = {110, 0, -110};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(l.child(i)->localPosition().x, xs[i]) << i;
    EXPECT_EQ(l.child(i)->sizeDelta(), (pc::Vec2{100, 50})) << i;
  }
}

TEST_F(DynamicContentSizeTest, LeavesAnEmptyContainerAsItIs) {
  pc::SceneObject& l = list(true, 0);
  l.getComponent<DynamicContentSize>()->SetSizeAndChildern();
  t().frames(1);
  EXPECT_EQ(l.sizeDelta(), (pc::Vec2{300, 50}));
}

}  // namespace
}  // namespace game
