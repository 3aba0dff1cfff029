#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using pc::PointerAction;
using pc::Vec2;

// Receives calls that scene entries of a button's onClick name.
class ClickTarget : public pc::Component {
 public:
  std::vector<int> got;
  void Take(int v) { got.push_back(v); }
};
PC_REGISTER_TYPE(ClickTarget, [](pc::TypeBuilder<ClickTarget>& t) { t.op("Take", &ClickTarget::Take); });

struct ButtonWorld : uitest::UiFixture {
  // Two buttons side by side, far enough apart that moving between them is a drag.
  pc::SceneObject* a = box("A", {400, 500}, {200, 200});
  pc::SceneObject* b = box("B", {800, 500}, {200, 200});
  pc::Button* buttonA = a->addComponent<pc::Button>();
  pc::Button* buttonB = b->addComponent<pc::Button>();
  int clicksA = 0, clicksB = 0;

  ButtonWorld() {
    buttonA->onClick.addListener(this, [this] { ++clicksA; });
    buttonB->onClick.addListener(this, [this] { ++clicksB; });
  }
};

TEST(Button, ClickNeedsPressAndReleaseOnTheSameButtonWithoutADrag) {
  struct Case {
    const char* name;
    std::vector<PointerAction> actions;
    int clicksA, clicksB;
  };
  using T = PointerAction::Type;
  const Case cases[] = {
      {"tap", {{T::Press, {400, 500}}, {T::Release, {400, 500}}}, 1, 0},
      {"small wobble under the drag threshold",
       {{T::Press, {400, 500}}, {T::Move, {405, 503}}, {T::Release, {405, 503}}},
       1,
       0},
      {"release inside the same button", {{T::Press, {350, 450}}, {T::Release, {358, 455}}}, 1, 0},
      {"press on A, release on B", {{T::Press, {400, 500}}, {T::Release, {800, 500}}}, 0, 0},
      {"press on A, release on nothing", {{T::Press, {400, 500}}, {T::Release, {1500, 900}}}, 0, 0},
      {"press on nothing, release on A", {{T::Press, {1500, 900}}, {T::Release, {400, 500}}}, 0, 0},
      {"drag away and back",
       {{T::Press, {400, 500}}, {T::Move, {440, 500}}, {T::Move, {400, 500}}, {T::Release, {400, 500}}},
       0,
       0},
  };
  for (const Case& c : cases) {
    ButtonWorld w;
    // One action per frame, as a finger would deliver them.
    for (const PointerAction& a : c.actions) {
      w.world.input().queue(a);
      w.frames();
    }
    EXPECT_EQ(w.clicksA, c.clicksA) << c.name;
    EXPECT_EQ(w.clicksB, c.clicksB) << c.name;
  }
}

TEST(Button, NotInteractableTakesThePressButNeverClicks) {
  ButtonWorld w;
  // B covers A exactly and is drawn on top; making it not interactable must not let A click.
  w.b->setPosition({400, 500});
  w.buttonB->interactable = false;
  w.press({400, 500});
  w.frames();
  EXPECT_EQ(w.b->localScale(), (pc::Vec3{1, 1, 1})) << "no press feedback on a dead button";
  w.release({400, 500});
  w.frames();
  EXPECT_EQ(w.clicksA, 0);
  EXPECT_EQ(w.clicksB, 0);

  w.buttonB->interactable = true;
  w.tap({400, 500});
  EXPECT_EQ(w.clicksB, 1);
}

TEST(Button, TopmostSiblingWins) {
  ButtonWorld w;
  w.b->setPosition({450, 500});  // overlaps A's right half; B is the later sibling
  w.tap({480, 500});
  EXPECT_EQ(w.clicksA, 0);
  EXPECT_EQ(w.clicksB, 1);
  w.tap({320, 500});  // only A is there
  EXPECT_EQ(w.clicksA, 1);

  w.a->setAsLastSibling();
  w.tap({480, 500});
  EXPECT_EQ(w.clicksA, 2);
  EXPECT_EQ(w.clicksB, 1);
}

TEST(Button, PressScalesDownUntilReleaseWherever) {
  ButtonWorld w;
  w.a->setLocalScale({2, 2, 1});
  w.press({400, 500});
  w.frames();
  EXPECT_FLOAT_EQ(w.a->localScale().x, 2 * 0.92f);
  EXPECT_FLOAT_EQ(w.a->localScale().y, 2 * 0.92f);
  EXPECT_TRUE(w.buttonA->pressed());
  w.release({1500, 900});  // let go elsewhere: no click, but the scale comes back
  w.frames();
  EXPECT_EQ(w.a->localScale(), (pc::Vec3{2, 2, 1}));
  EXPECT_EQ(w.clicksA, 0);

  // The app pausing lets go of the pointer without a release event.
  w.press({400, 500});
  w.frames();
  w.world.setPaused(true);
  EXPECT_EQ(w.a->localScale(), (pc::Vec3{2, 2, 1}));
  EXPECT_FALSE(w.buttonA->pressed());
  w.world.setPaused(false);

  // Hidden while pressed: it comes back at its own size.
  w.press({400, 500});
  w.frames();
  w.a->setActive(false);
  w.a->setActive(true);
  EXPECT_EQ(w.a->localScale(), (pc::Vec3{2, 2, 1}));
  w.release({400, 500});
  w.frames();

  // Scale taken over by something else while pressed stays theirs.
  w.press({400, 500});
  w.frames();
  w.a->setLocalScale({3, 3, 1});
  w.release({400, 500});
  w.frames();
  EXPECT_EQ(w.a->localScale(), (pc::Vec3{3, 3, 1}));
}

TEST(Button, ChildGraphicsCountButLabelsLetThePressThrough) {
  ButtonWorld w;
  // A label over the whole of A, and an icon image over its left part.
  pc::SceneObject* label = w.box("Label", {400, 500}, {200, 200}, w.a, false);
  label->addComponent<pc::Text>()->text = "Play";
  w.box("Icon", {350, 500}, {60, 60}, w.a);
  w.tap({450, 500});  // on the label only
  w.tap({350, 500});  // on the icon
  EXPECT_EQ(w.clicksA, 2);
}

TEST(Button, DisabledImageIsNotHit) {
  ButtonWorld w;
  w.b->setPosition({400, 500});  // B on top of A
  w.b->getComponent<pc::Image>()->setEnabled(false);
  w.tap({400, 500});
  EXPECT_EQ(w.clicksB, 0);
  EXPECT_EQ(w.clicksA, 1) << "the press goes through to what lies below";
}

TEST(Button, ClickRunsSceneEntriesBeforeListeners) {
  ButtonWorld w;
  pc::SceneObject* manager = w.world.createObject("Manager");
  auto* target = manager->addComponent<ClickTarget>();
  w.buttonA->onClick.add({manager->handle(), "ClickTarget", "Take", pc::Arg(7)});
  std::vector<std::string> order;
  w.buttonA->onClick.addListener(&order,
                                 [&] { order.push_back(target->got.empty() ? "listener first" : "entry first"); });
  w.tap({400, 500});
  EXPECT_EQ(target->got, std::vector<int>{7});
  EXPECT_EQ(order, std::vector<std::string>{"entry first"});
}

TEST(Button, CopyKeepsItsSettings) {
  ButtonWorld w;
  w.buttonA->interactable = false;
  w.buttonA->pressScale = 0.8f;
  pc::SceneObject* copy = w.world.instantiate(*w.a, w.canvas);
  auto* b = copy->getComponent<pc::Button>();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->interactable);
  EXPECT_FLOAT_EQ(b->pressScale, 0.8f);
}

}  // namespace
