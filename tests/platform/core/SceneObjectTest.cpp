#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/Shortcuts.h"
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

namespace {

// What the full computation says, with nothing taken from the caches.
struct Placement {
  pc::Affine2 matrix;
  pc::Vec3 position, euler, scale;
  bool active = false;
};

Placement placementOf(const pc::SceneObject& o) {
  return {o.localToWorld(), o.position(), o.eulerAngles(), o.lossyScale(), o.activeInHierarchy()};
}

Placement computedInFull(const pc::SceneObject& o) {
  pc::Shortcuts::set(false);
  const Placement p = placementOf(o);
  pc::Shortcuts::set(true);
  return p;
}

void expectSame(const Placement& got, const Placement& want, const char* name) {
  const pc::Affine2& g = got.matrix;
  const pc::Affine2& w = want.matrix;
  EXPECT_TRUE(g.a == w.a && g.b == w.b && g.c == w.c && g.d == w.d && g.tx == w.tx && g.ty == w.ty) << name;
  EXPECT_EQ(got.position, want.position) << name;
  EXPECT_EQ(got.euler, want.euler) << name;
  EXPECT_EQ(got.scale, want.scale) << name;
  EXPECT_EQ(got.active, want.active) << name;
}

}  // namespace

// The world matrices and the activity in the hierarchy are cached: after any change above an
// object (or to it), what it reports is what the full computation gives, bit for bit, and the
// change did show.
TEST(SceneObject, CachedPlacementAndActivityFollowEveryChangeAboveTheObject) {
  struct Case {
    const char* name;
    // `other` is a placed root outside the tree, there before the first reading.
    void (*change)(pc::World&, pc::SceneObject& root, pc::SceneObject& mid, pc::SceneObject& leaf,
                   pc::SceneObject& other);
  };
  const Case cases[] = {
      {"root moved",
       [](pc::World&, pc::SceneObject& r, pc::SceneObject&, pc::SceneObject&, pc::SceneObject&) {
         r.setLocalPosition({40, -10, 0});
       }},
      {"middle turned",
       [](pc::World&, pc::SceneObject&, pc::SceneObject& m, pc::SceneObject&, pc::SceneObject&) {
         m.setLocalEulerAngles({0, 0, 75});
       }},
      {"middle mirrored",
       [](pc::World&, pc::SceneObject&, pc::SceneObject& m, pc::SceneObject&, pc::SceneObject&) {
         m.setLocalScale({-1, 2, 1});
       }},
      {"middle flipped about y",
       [](pc::World&, pc::SceneObject&, pc::SceneObject& m, pc::SceneObject&, pc::SceneObject&) {
         m.setLocalEulerAngles({0, 180, 0});
       }},
      {"middle placed in the world",
       [](pc::World&, pc::SceneObject&, pc::SceneObject& m, pc::SceneObject&, pc::SceneObject&) {
         m.setPosition({-5, 7, 0});
         m.setEulerAngles({0, 0, -30});
       }},
      {"leaf anchored elsewhere",
       [](pc::World&, pc::SceneObject&, pc::SceneObject&, pc::SceneObject& l, pc::SceneObject&) {
         l.setAnchoredPosition({12, 34});
       }},
      {"leaf's edge moved",
       [](pc::World&, pc::SceneObject&, pc::SceneObject&, pc::SceneObject& l, pc::SceneObject&) {
         l.setOffsetMin({-50, -50});
       }},
      {"leaf moved to another parent", [](pc::World&, pc::SceneObject&, pc::SceneObject&, pc::SceneObject& l,
                                          pc::SceneObject& other) { l.setParent(&other, false); }},
      {"middle made a root where it is",
       [](pc::World&, pc::SceneObject&, pc::SceneObject& m, pc::SceneObject&, pc::SceneObject&) {
         m.setParent(nullptr, true);
         m.setLocalScale({3, 3, 1});
       }},
      {"root put under another object", [](pc::World&, pc::SceneObject& r, pc::SceneObject&, pc::SceneObject&,
                                           pc::SceneObject& other) { r.setParent(&other, false); }},
      {"root hidden", [](pc::World&, pc::SceneObject& r, pc::SceneObject&, pc::SceneObject&,
                         pc::SceneObject&) { r.setActive(false); }},
      {"middle moved under a hidden object",
       [](pc::World& w, pc::SceneObject&, pc::SceneObject& m, pc::SceneObject&, pc::SceneObject&) {
         pc::SceneObject* hidden = w.createObject("Hidden");
         hidden->setActive(false);
         m.setParent(hidden, false);
       }},
      {"middle destroyed", [](pc::World& w, pc::SceneObject&, pc::SceneObject& m, pc::SceneObject&,
                              pc::SceneObject&) { w.destroyImmediate(&m); }},
  };
  for (const Case& c : cases) {
    pc::World world;
    pc::SceneObject* root = world.createObject("Root");
    root->setLocalPosition({100, 50, 0});
    root->setLocalScale({2, 2, 1});
    pc::SceneObject* mid = world.createObject("Mid", root);
    mid->rect().sizeDelta = {200, 100};
    mid->setLocalEulerAngles({0, 0, 20});
    pc::SceneObject* leaf = world.createObject("Leaf", mid);
    leaf->rect().sizeDelta = {40, 30};
    leaf->setLocalPosition({10, 5, 0});
    pc::SceneObject* other = world.createObject("Other");
    other->setLocalPosition({500, 0, 0});
    other->setLocalEulerAngles({0, 0, 90});
    const std::shared_ptr<pc::SceneObject> keep = leaf->shared_from_this();  // outlives a destroy
    const Placement before = placementOf(*leaf);
    c.change(world, *root, *mid, *leaf, *other);
    const Placement after = placementOf(*leaf);
    expectSame(after, computedInFull(*leaf), c.name);
    const bool moved = after.position != before.position || after.euler != before.euler ||
                       after.scale != before.scale || after.matrix.a != before.matrix.a ||
                       after.matrix.b != before.matrix.b;
    EXPECT_TRUE(moved || after.active != before.active) << c.name << ": the change should show";
  }
}
