#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

using pc::Vec2;

// Re-parenting that keeps the world placement keeps the rectangle where it is drawn, also out of
// and into a mirrored parent (flipped by a negative scale or a y rotation of 180, as a pet that
// faces the other way is) and with a rotation of its own.
TEST(SceneObject, ReparentKeepingWorldPlacementKeepsCornersUnderMirroredParents) {
  struct Case {
    const char* name;
    pc::Vec3 fromScale, fromEuler;  // the parent it leaves
    pc::Vec3 toScale, toEuler;      // the parent it joins
  };
  const Case cases[] = {
      {"plain to plain", {1, 1, 1}, {0, 0, 20}, {2, 2, 1}, {0, 0, -45}},
      {"out of a negative scale", {-1, 1, 1}, {}, {1, 1, 1}, {}},
      {"out of a y rotation of 180", {1, 1, 1}, {0, 180, 0}, {1, 1, 1}, {}},
      {"out of a rotated mirror", {-2, 2, 1}, {0, 0, 40}, {1, 1, 1}, {0, 0, 10}},
      {"into a mirror", {1, 1, 1}, {0, 0, 15}, {-1, 1, 1}, {0, 0, 30}},
      {"double flip is no mirror", {-1, 1, 1}, {0, 180, 0}, {1, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    pc::World world;
    auto* from = world.createObject("From");
    from->setLocalPosition({300, 200, 0});
    from->setLocalScale(c.fromScale);
    from->setLocalEulerAngles(c.fromEuler);
    auto* to = world.createObject("To");
    to->setLocalPosition({-100, 50, 0});
    to->setLocalScale(c.toScale);
    to->setLocalEulerAngles(c.toEuler);
    auto* o = world.createObject("Tilted", from);
    o->rect().sizeDelta = {80, 20};
    o->setLocalPosition({10, 5, 0});
    o->setLocalEulerAngles({0, 0, 30});
    const auto before = o->worldCorners();
    for (pc::SceneObject* parent : {to, static_cast<pc::SceneObject*>(nullptr)}) {
      o->setParent(parent, true);
      const auto after = o->worldCorners();
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-2) << c.name << (parent ? ", to the other parent" : ", to a root");
        EXPECT_NEAR(after[i].y, before[i].y, 1e-2) << c.name << (parent ? ", to the other parent" : ", to a root");
      }
    }
  }
}

// A rectangle collapsed to a line or a point (scaled to zero, as a popup waiting to appear is)
// covers nothing: no point hits it, least of all points near the world origin.
TEST(SceneObject, CollapsedRectangleContainsNoPoint) {
  struct Case {
    const char* name;
    pc::Vec3 scale;
  };
  const Case cases[] = {
      {"scale zero", {0, 0, 1}},
      {"width zero", {0, 1, 1}},
      {"height zero", {1, 0, 1}},
  };
  for (const Case& c : cases) {
    pc::World world;
    auto* o = world.createObject("Popup");
    o->rect().sizeDelta = {100, 100};
    o->setLocalPosition({500, 500, 0});
    o->setLocalScale(c.scale);
    for (Vec2 p : {Vec2{0, 0}, Vec2{10, 10}, Vec2{-40, 30}})
      EXPECT_FALSE(o->containsWorldPoint(p)) << c.name << " at " << p.x << ", " << p.y;
  }
  pc::World world;
  auto* o = world.createObject("Popup");
  o->rect().sizeDelta = {100, 100};
  o->setLocalPosition({500, 500, 0});
  EXPECT_TRUE(o->containsWorldPoint({540, 460})) << "the same rectangle at full scale";
}

}  // namespace
