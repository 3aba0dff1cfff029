/*
 * Drives a ScrollRect with queued pointer events and fixed time steps, and checks the content's
 * position, speed and limits. ScrollWorld builds the view and its content; a test then queues an
 * action or sets a velocity, steps the world so that it takes effect, and reads the anchored
 * position. With the content hung by its top-left corner, x runs from 0 down to -1000 and y from 0
 * up to 500. Most expected numbers below follow from that range and from a speed that shrinks to
 * 0.135 of itself each second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace {

using pc::Vec2;

// A 1000 x 500 viewport centred on the canvas and a 2000 x 1000 content whose top-left corner
// starts at the viewport's: the content can move 1000 px left and 500 px up.
struct ScrollWorld : uitest::UiFixture {
  // These members are initialised in the order they are declared, and both scroll and makeContent
  // use view, so view has to stay first.
  pc::SceneObject* view = box("View", {960, 540}, {1000, 500});
  pc::ScrollRect* scroll = view->addComponent<pc::ScrollRect>();
  pc::SceneObject* content = makeContent({2000, 1000});
  int changes = 0;

  ScrollWorld() {
    scroll->content = content->handle();
    // The listener keeps a pointer to this object, so a ScrollWorld must not be copied or moved.
    scroll->onValueChanged.addListener(this, [this] { ++changes; });
    frames();
  }
  pc::SceneObject* makeContent(Vec2 size) {
    pc::SceneObject* c = world.createObject("Content", view);
    // Anchors and pivot all sit at the top-left, which makes the anchored position the plain
    // offset between the two top-left corners.
    c->rect().anchorMin = c->rect().anchorMax = {0, 1};
    c->rect().pivot = {0, 1};
    c->rect().sizeDelta = size;
    c->setAnchoredPosition({0, 0});
    return c;
  }
  Vec2 pos() const { return content->anchoredPosition(); }
};

TEST(ScrollRect, DragMovesTheContentWithTheFingerThenItCoastsAndStops) {
  ScrollWorld w;
  w.press({960, 540});
  w.frames();
  // Five moves of 20 px, one per frame of 1/60 s, are a flick of 1200 px/s to the left. The first
  // move already has to shift the content by its full 20 px.
  for (float x = 940; x >= 860; x -= 20) {
    w.move({x, 540});
    w.frames();
    EXPECT_FLOAT_EQ(w.pos().x, x - 960) << "the content stays under the finger";
    EXPECT_FLOAT_EQ(w.pos().y, 0) << "a horizontal drag does not move it up or down";
  }
  EXPECT_TRUE(w.scroll->dragging());
  w.release({860, 540});
  w.frames();
  EXPECT_FALSE(w.scroll->dragging());
  const float v0 = w.scroll->velocity.x;
  EXPECT_LT(v0, -100) << "the flick's speed is kept after release";
  const float x0 = w.pos().x;

  // At 1200 px/s the content would coast about 1200 / ln(1 / 0.135) = 600 px, from -100 to about
  // -700. It stays short of the limit at -1000, which would cut the speed and spoil the decay
  // check.
  w.frames(60);  // one second
  EXPECT_NEAR(w.scroll->velocity.x, v0 * 0.135f, std::fabs(v0) * 0.01f);
  EXPECT_LT(w.pos().x, x0) << "it coasts on in the direction of the flick";

  w.frames(300);
  EXPECT_EQ(w.scroll->velocity.x, 0);
  const Vec2 rest = w.pos();
  w.frames(10);
  EXPECT_EQ(w.pos(), rest);
  EXPECT_GT(w.changes, 0);
}

TEST(ScrollRect, VelocityDecaysByTheRatePerSecondWhateverTheFrameRate) {
  for (float dt : {1 / 16.0f, 1 / 60.0f, 1 / 64.0f}) {
    ScrollWorld w;
    // From here the content coasts about 150 px left, so no limit interferes with the decay.
    w.content->setAnchoredPosition({-500, 250});  // mid-range on both axes
    w.scroll->velocity = {-300, 0};
    // This gives 16, 60 and 64 frames, all divisible by 4, so the integer divisions below are
    // exact: at 60 frames, 105 more reach 2.75 s and 15 more reach 3 s.
    const int perSecond = static_cast<int>(std::lround(1 / dt));
    w.frames(perSecond, dt);
    EXPECT_NEAR(w.scroll->velocity.x, -300 * 0.135f, 0.2f) << "dt " << dt;
    // 300 px/s falls below 1 px/s after ln(300) / ln(1 / 0.135) = 2.85 s.
    w.frames(perSecond * 7 / 4, dt);
    EXPECT_NE(w.scroll->velocity.x, 0) << "dt " << dt << " at 2.75 s";
    w.frames(perSecond / 4, dt);
    EXPECT_EQ(w.scroll->velocity.x, 0) << "dt " << dt << " at 3 s";
    EXPECT_EQ(w.scroll->velocity.y, 0);
  }
}

TEST(ScrollRect, ContentNeverLeavesTheViewport) {
  ScrollWorld w;
  // Flung far to the left: it stops with its right edge on the viewport's, and so does its speed.
  w.scroll->velocity = {-20000, 0};
  // The first frames move it by up to 333 px each, so the limit is reached well within the 30.
  w.frames(30);
  EXPECT_FLOAT_EQ(w.pos().x, -1000);
  EXPECT_EQ(w.scroll->velocity.x, 0);
  EXPECT_FLOAT_EQ(w.scroll->normalizedPosition().x, 1);

  // Dragged past the other end: held at the left edge.
  w.scroll->setNormalizedPosition({0.5f, 1});
  w.press({960, 540});
  w.frames();
  w.move({1400, 540});
  w.frames();
  w.move({1900, 540});
  w.frames();
  EXPECT_FLOAT_EQ(w.pos().x, 0);
  w.release({1900, 540});
  w.frames(5);
  EXPECT_FLOAT_EQ(w.pos().x, 0);

  // Moved out by game code: put back at the next frame.
  w.content->setAnchoredPosition({300, -200});
  w.frames();
  EXPECT_EQ(w.pos(), (Vec2{0, 0}));
}

TEST(ScrollRect, SmallContentIsHeldAtTheSideItsPivotNames) {
  ScrollWorld w;
  // The usual left limit would be 1000 - 600 = 400, to the right of the other limit at 0, so the
  // range is reversed and the pivot has to decide the side.
  w.content->rect().sizeDelta = {600, 300};  // smaller than the viewport both ways; pivot top-left
  w.content->setAnchoredPosition({100, -50});
  w.frames();
  EXPECT_EQ(w.pos(), (Vec2{0, 0}));
}

TEST(ScrollRect, LockedAxisDoesNotMove) {
  ScrollWorld w;
  w.scroll->horizontal = false;
  w.press({960, 540});
  w.frames();
  // The pointer moves 100 px right and 160 px up; 160 lies within the vertical range, so y follows
  // in full.
  w.move({1060, 700});
  w.frames();
  EXPECT_FLOAT_EQ(w.pos().x, 0);
  EXPECT_FLOAT_EQ(w.pos().y, 160);
  w.release({1060, 700});
  w.frames();
  EXPECT_EQ(w.scroll->velocity.x, 0);
  EXPECT_GT(w.scroll->velocity.y, 0);
}

TEST(ScrollRect, NormalizedPositionRunsFromLeftAndBottomToRightAndTop) {
  ScrollWorld w;
  EXPECT_EQ(w.scroll->normalizedPosition(), (Vec2{0, 1})) << "starts at the top-left";
  w.scroll->velocity = {-50, 50};
  // x is -0.25 * 1000 = -250. The vertical value counts from the bottom, so y is (1 - 0.5) * 500 =
  // 250.
  w.scroll->setNormalizedPosition({0.25f, 0.5f});
  EXPECT_EQ(w.scroll->velocity, (Vec2{0, 0})) << "setting the position stops the content";
  EXPECT_FLOAT_EQ(w.pos().x, -250);
  EXPECT_FLOAT_EQ(w.pos().y, 250);
  EXPECT_FLOAT_EQ(w.scroll->normalizedPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(w.scroll->normalizedPosition().y, 0.5f);
  w.scroll->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(w.pos().y, 500) << "bottom edges together";
  w.scroll->setHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(w.pos().x, -1000);
}

TEST(ScrollRect, DragStartingOnAButtonScrollsInsteadOfClicking) {
  ScrollWorld w;
  pc::SceneObject* item = w.box("Item", {960, 540}, {200, 200}, w.content);
  int clicks = 0;
  item->addComponent<pc::Button>()->onClick.addListener(&clicks, [&] { ++clicks; });

  w.press({960, 540});
  w.frames();
  w.move({930, 540});
  w.frames();
  w.move({900, 540});
  w.frames();
  EXPECT_FLOAT_EQ(w.pos().x, -60);
  // The item has moved 60 px with the content and is still under the pointer, so it is the drag
  // that prevents the click, not a release outside the button.
  w.release({900, 540});
  w.frames();
  EXPECT_EQ(clicks, 0);

  // The flick's remaining speed is cleared so that the item stays where its position is read for
  // the tap.
  w.scroll->velocity = {};
  w.tap(item->position().xy());
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollRect, PressOnTheViewCatchesACoastingContent) {
  ScrollWorld w;
  w.content->setAnchoredPosition({-500, 250});
  w.scroll->velocity = {-300, 0};
  w.frames(5);
  w.press({960, 540});
  w.frames();
  EXPECT_EQ(w.scroll->velocity, (Vec2{0, 0}));
  const Vec2 held = w.pos();
  // The pointer is still down during these frames, and the content must not start moving again.
  w.frames(5);
  EXPECT_EQ(w.pos(), held);
}

TEST(ScrollRect, ValueChangedOnlyWhenTheContentMoves) {
  ScrollWorld w;
  // The frame in the ScrollWorld constructor may already have counted a change, so the test
  // compares with a saved count.
  const int before = w.changes;
  w.frames(10);
  EXPECT_EQ(w.changes, before);
  w.scroll->velocity = {-300, 0};
  w.frames(3);
  // Each of the three frames moves the content once, and each move is reported once.
  EXPECT_EQ(w.changes, before + 3);
}

}  // namespace
