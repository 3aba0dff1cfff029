/*
 * Checks how a group on a parent object affects everything beneath it: opacity, whether presses
 * are caught, and whether buttons react. Opacity is computed by multiplying the enabled groups on
 * the way up, while the press tests send real pointer input through stacked buttons and count
 * clicks. Disabling a group removes its influence without touching its settings.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace {

TEST(CanvasGroup, AlphaMultipliesDownTheHierarchy) {
  struct Case {
    const char* name;
    float outer, inner;
    bool innerEnabled;
    float expected;
  };
  // Each alpha is limited to 0..1 before multiplying: 2.0 over 0.25 gives 0.25, where limiting
  // only the product would give 0.5.
  const Case cases[] = {
      {"nested groups multiply", 0.5f, 0.4f, true, 0.2f},
      {"a disabled group counts for nothing", 0.5f, 0.4f, false, 0.5f},
      {"values above 1 count as 1", 2.0f, 0.25f, true, 0.25f},
      {"negative values count as 0", -1.0f, 1.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    uitest::UiFixture f;
    pc::SceneObject* panel = f.box("Panel", {500, 500}, {400, 400}, nullptr, false);
    pc::SceneObject* row = f.box("Row", {500, 500}, {400, 100}, panel, false);
    pc::SceneObject* icon = f.box("Icon", {500, 500}, {50, 50}, row);
    auto* outer = panel->addComponent<pc::CanvasGroup>();
    outer->alpha = c.outer;
    auto* inner = row->addComponent<pc::CanvasGroup>();
    inner->alpha = c.inner;
    inner->setEnabled(c.innerEnabled);
    // The icon carries no group itself, so its value comes entirely from its ancestors.
    EXPECT_FLOAT_EQ(pc::CanvasGroup::effectiveAlpha(*icon), c.expected) << c.name;
    EXPECT_FLOAT_EQ(pc::CanvasGroup::effectiveAlpha(*f.canvas), 1.0f) << c.name << ": above every group";
  }
}

struct TwoLayers : uitest::UiFixture {
  // A button, and over it a panel (later sibling) with a button of its own.
  pc::SceneObject* below = box("Below", {500, 500}, {300, 300});
  pc::SceneObject* panel = box("Panel", {500, 500}, {600, 600});
  // Being a child of the panel puts this button under the group; the lower button lies outside it.
  pc::SceneObject* above = box("Above", {500, 500}, {200, 200}, panel);
  pc::CanvasGroup* group = panel->addComponent<pc::CanvasGroup>();
  int clicksBelow = 0, clicksAbove = 0;

  TwoLayers() {
    below->addComponent<pc::Button>()->onClick.addListener(this, [this] { ++clicksBelow; });
    above->addComponent<pc::Button>()->onClick.addListener(this, [this] { ++clicksAbove; });
  }
};

TEST(CanvasGroup, GroupThatDoesNotBlockRaycastsLetsThePressThrough) {
  TwoLayers w;
  // All three boxes are centred on this point, so stacking order and the group alone decide who
  // gets the press.
  w.tap({500, 500});
  EXPECT_EQ(w.clicksAbove, 1);
  EXPECT_EQ(w.clicksBelow, 0);

  w.group->blocksRaycasts = false;
  w.tap({500, 500});
  EXPECT_EQ(w.clicksAbove, 1);
  EXPECT_EQ(w.clicksBelow, 1);

  // Blocking is still switched off in the group, yet the upper button takes presses again.
  w.group->setEnabled(false);  // a disabled group has no say
  w.tap({500, 500});
  EXPECT_EQ(w.clicksAbove, 2);
  EXPECT_EQ(w.clicksBelow, 1);
}

TEST(CanvasGroup, NotInteractableGroupStopsClicksButStillCoversWhatIsBelow) {
  TwoLayers w;
  w.group->interactable = false;
  w.press({500, 500});
  w.frames();
  EXPECT_EQ(w.above->localScale(), (pc::Vec3{1, 1, 1})) << "no press feedback either";
  w.release({500, 500});
  w.frames();
  EXPECT_EQ(w.clicksAbove, 0);
  EXPECT_EQ(w.clicksBelow, 0);
  // The button's own flag was never changed; the answer includes the group above it.
  EXPECT_FALSE(w.above->getComponent<pc::Button>()->isInteractable());

  w.group->interactable = true;
  w.tap({500, 500});
  EXPECT_EQ(w.clicksAbove, 1);
}

}  // namespace
