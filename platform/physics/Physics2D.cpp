#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shortcuts.h"
#include "platform/core/SystemRegistry.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Contact2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace pc {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// One side of a contact pair: the handles, and what the other side is told about it once its
// object is gone (refreshed when its collider leaves the simulation).
struct Side {
  Handle<Collider2D> collider;
  Handle<SceneObject> object;
  std::string name;
  std::string tag;
  int layer = 0;
};

Side describe(Collider2D& c) {
  SceneObject& o = c.object();
  return {c.handle<Collider2D>(), o.handle(), o.name(), o.tag(), o.layer()};
}

// What a handler is told about `s`: its object as it is now, or as it was when it left.
Contact2D contactOf(const Side& s) {
  if (SceneObject* o = s.object.get()) return {s.collider, s.object, o->name(), o->tag(), o->layer()};
  return {s.collider, s.object, s.name, s.tag, s.layer};
}

bool inMask(int layer, unsigned mask) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

enum class Event { Enter, Stay, Exit };

}  // namespace

struct Physics2D::Impl {
  // An enlisted collider (enabled, on an active object) and its body while it is simulated.
  struct Entry {
    Handle<Collider2D> collider;
    const Collider2D* address = nullptr;  // its key in byCollider; never dereferenced
    b2Body* body = nullptr;               // null while out of the simulation
    b2Fixture* fixture = nullptr;
    // The collider as the latest refresh found it, for the contact pass that follows it within
    // the same step (no handler runs in between, so it cannot have gone). Null without a body.
    Collider2D* live = nullptr;
    // Its object's Rigidbody2D as of World::structureVersion() == bodyLookedUpAt (0: not yet).
    const Rigidbody2D* rigidbody = nullptr;
    std::uint64_t bodyLookedUpAt = 0;
    // Identity of the current body. A collider that leaves and re-enters the simulation gets a
    // new serial, so its old pairs end and new ones begin.
    std::uint32_t serial = 0;
    Collider2D::Shape shape;  // the shape the fixture and transform were built from
    Side last;                // as it was when the body was made, for a collider that vanished unseen
    bool reportedNoArea = false;
    // Keys of the pairs this body began since it entered the simulation: a superset of its pairs
    // in `active` and `pendingEnds` (stale keys are skipped and pruned), so taking a body out
    // costs its own pairs, not every pair of the world.
    std::vector<std::uint64_t> pairKeys;
    std::size_t pruneAt = 8;
  };

  struct Pair {
    std::uint32_t serialA = 0, serialB = 0;  // serialA < serialB
    Side a, b;
    bool announced = false;        // its begin was delivered; only announced pairs get an end
    std::uint64_t seenInStep = 0;  // the last step in which Box2D reported it touching
    // The trigger hooks of each side's components as of World::structureVersion() == hooksAt
    // (0: not yet): components and objects come and go only with a new version, so most pairs,
    // whose objects have no hook, cost a comparison a step.
    mutable std::uint64_t hooksAt = 0;
    mutable unsigned hooksA = 0, hooksB = 0;
  };

  b2World world{b2Vec2(0, 0)};
  // In enlisting order; withdrawn entries lose their collider and are dropped by the next
  // refresh, which walks every entry anyway.
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<const Collider2D*, Entry*> byCollider;
  std::uint32_t nextSerial = 0;
  std::uint64_t stepSerial = 0;
  std::unordered_map<std::uint64_t, Pair> active;
  std::uint64_t pairRemovals = 0;  // pairs taken out of `active` by removeBody, ever
  std::vector<Pair> pendingEnds;   // pairs whose collider left the simulation since the last step
  std::unordered_map<std::uint64_t, std::size_t> pendingIndex;  // pair key -> place in pendingEnds

  Impl() { world.SetAllowSleeping(true); }

  Pair* pairAt(std::uint64_t key) {
    auto it = active.find(key);
    return it == active.end() ? nullptr : &it->second;
  }

  static std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
  }

  Entry* find(const Collider2D& c) {
    auto it = byCollider.find(&c);
    if (it == byCollider.end()) return nullptr;
    // A collider that vanished without withdrawing may leave its address to a new one.
    if (it->second->collider.get() != &c) {
      byCollider.erase(it);
      return nullptr;
    }
    return it->second;
  }

  void rememberPair(Entry& e, std::uint64_t key) {
    e.pairKeys.push_back(key);
    if (e.pairKeys.size() < e.pruneAt) return;
    std::sort(e.pairKeys.begin(), e.pairKeys.end());
    e.pairKeys.erase(std::unique(e.pairKeys.begin(), e.pairKeys.end()), e.pairKeys.end());
    std::erase_if(e.pairKeys, [&](std::uint64_t k) { return !active.count(k) && !pendingIndex.count(k); });
    e.pruneAt = std::max<std::size_t>(8, 2 * e.pairKeys.size());
  }

  static bool simulated(Entry& e, const Collider2D& c) {
    // Components come and go only with a new structure version, so the lookup holds until then.
    const std::uint64_t version = c.world().structureVersion();
    if (e.bodyLookedUpAt != version || !Shortcuts::on()) {
      e.rigidbody = c.object().getComponent<Rigidbody2D>();
      e.bodyLookedUpAt = version;
    }
    return !e.rigidbody || e.rigidbody->simulated;
  }

  void makeFixture(Entry& e, const Collider2D::Shape& s) {
    b2FixtureDef fd;
    // Sensors only: contacts are overlap tests, there is never a collision response.
    fd.isSensor = true;
    fd.density = 0;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.kind == Collider2D::Shape::Kind::Circle) {
      circle.m_radius = s.radius;
      fd.shape = &circle;
    } else {
      box.SetAsBox(s.halfExtents.x, s.halfExtents.y);
      fd.shape = &box;
    }
    e.fixture = e.body->CreateFixture(&fd);
    e.shape = s;
  }

  void createBody(Entry& e, Collider2D& c, const Collider2D::Shape& s) {
    b2BodyDef def;
    // Dynamic: Box2D pairs sensors only when one body is dynamic. Fixed rotation and zero
    // velocity: bodies move only where the transforms put them. Box2D never puts them to sleep
    // itself (steps have zero length, so it solves nothing); place() does, for a body that did
    // not move, and Box2D skips the pairs of two sleeping bodies, keeping what they last found.
    def.type = b2_dynamicBody;
    def.position = toB2(s.center);
    def.angle = s.degrees * kRadiansPerDegree;
    def.fixedRotation = true;
    def.allowSleep = true;
    def.awake = true;
    def.gravityScale = 0;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
    e.body = world.CreateBody(&def);
    e.serial = ++nextSerial;
    e.last = describe(c);
    makeFixture(e, s);
  }

  // Moves the body to the shape; rebuilds the fixture only when the world size changed. A body
  // whose shape is where it was rests: whether it overlaps a body that rests too cannot have
  // changed, so their pair is not tested again.
  void place(Entry& e, const Collider2D::Shape& s) {
    const bool resized = s.kind != e.shape.kind || s.halfExtents != e.shape.halfExtents || s.radius != e.shape.radius;
    const bool moved = s.center != e.shape.center || s.degrees != e.shape.degrees;
    if (moved) e.body->SetTransform(toB2(s.center), s.degrees * kRadiansPerDegree);
    if (resized) {
      e.body->DestroyFixture(e.fixture);
      makeFixture(e, s);
    }
    e.body->SetAwake(moved || resized || !Shortcuts::on());
    e.shape = s;
  }

  // Takes the entry's body out of the simulation; its pairs end at the next physics step.
  // `self` describes the collider as it is now (null: it is already gone).
  void removeBody(Entry& e, Collider2D* self) {
    if (!e.body) return;
    const Side side = self ? describe(*self) : e.last;
    const auto ownPair = [&](const Pair& p) { return p.serialA == e.serial || p.serialB == e.serial; };
    std::vector<std::uint64_t>& keys = e.pairKeys;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (std::uint64_t key : keys) {
      auto it = active.find(key);
      if (it == active.end() || !ownPair(it->second)) continue;
      auto node = active.extract(it);
      ++pairRemovals;
      pendingIndex[key] = pendingEnds.size();
      pendingEnds.push_back(std::move(node.mapped()));
    }
    // Refresh this side's description in every end still to be delivered, so an end caused by
    // destroying the object tells what it was when it went.
    for (std::uint64_t key : keys) {
      auto it = pendingIndex.find(key);
      if (it == pendingIndex.end()) continue;
      Pair& p = pendingEnds[it->second];
      if (p.serialA == e.serial) p.a = side;
      if (p.serialB == e.serial) p.b = side;
    }
    keys.clear();
    e.pruneAt = 8;
    world.DestroyBody(e.body);
    e.body = nullptr;
    e.fixture = nullptr;
    e.live = nullptr;
  }

  // Brings the simulation up to date with the components and transforms.
  void refresh() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Entry& e = *entries[i];
      Collider2D* c = e.collider.get();
      if (!c) {
        // Withdrawn, or gone without withdrawing (onDisable/onDestroy withdraw).
        removeBody(e, nullptr);
        if (auto it = byCollider.find(e.address); it != byCollider.end() && it->second == &e) byCollider.erase(it);
        continue;
      }
      if (kept != i) std::swap(entries[kept], entries[i]);
      ++kept;
      if (!c->isActiveAndEnabled() || !simulated(e, *c)) {
        removeBody(e, c);
        continue;
      }
      const Collider2D::Shape s = c->worldShape();
      if (s.degenerate()) {
        if (!c->hasLocalArea() && !e.reportedNoArea) {
          e.reportedNoArea = true;
          Log::error(c->typeInfo().name() + " on '" + c->object().path() +
                     "' has no area (zero size or radius, and no rectangle to take the size from); it takes no "
                     "part in the physics");
        }
        removeBody(e, c);
        continue;
      }
      if (!e.body)
        createBody(e, *c, s);
      else
        place(e, s);
      e.live = c;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
  }

  static Entry* entryOf(b2Fixture* f) { return reinterpret_cast<Entry*>(f->GetUserData().pointer); }

  // Colliders of the simulation for which `hit` holds, within `box`, in the order they entered
  // the simulation.
  template <class Hit>
  std::vector<Collider2D*> query(const b2AABB& box, unsigned layerMask, Hit&& hit) {
    struct Collect : b2QueryCallback {
      std::vector<b2Fixture*> found;
      bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
      }
    } collect;
    world.QueryAABB(&collect, box);
    std::vector<std::pair<std::uint32_t, Collider2D*>> hits;
    for (b2Fixture* f : collect.found) {
      Entry* e = entryOf(f);
      Collider2D* c = e->collider.get();
      if (!c || !inMask(c->object().layer(), layerMask) || !hit(*f)) continue;
      hits.emplace_back(e->serial, c);
    }
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
  }

  std::vector<Collider2D*> overlapCircle(Vec2 center, float radius, unsigned layerMask) {
    refresh();
    radius = std::max(radius, 0.0f);
    b2CircleShape circle;
    circle.m_p = toB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    return query(box, layerMask, [&](b2Fixture& f) {
      return b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
    });
  }

  static unsigned hookOf(Event event) {
    return event == Event::Enter ? kTriggerEnter : event == Event::Stay ? kTriggerStay : kTriggerExit;
  }

  // Whether `receiver`'s object has a component with the event's hook (any object, with the
  // Shortcuts off). Most objects in a contact (the pet's parts, the spots) have none: they cost
  // neither a copy nor a call.
  static bool hasHook(const SceneObject& o, unsigned hook) {
    return std::any_of(o.components().begin(), o.components().end(),
                       [hook](const auto& c) { return (c->typeInfo().triggerHooks() & hook) != 0; });
  }
  static unsigned hooksOf(const Side& s) {
    unsigned hooks = 0;
    if (const SceneObject* o = s.object.get())
      for (const auto& c : o->components()) hooks |= c->typeInfo().triggerHooks();
    return hooks;
  }

  // Delivers one event to every active and enabled component of `receiver`'s object that has
  // the event's hook (all of them with the Shortcuts off). Reads `receiver` and `other` only
  // before the first handler runs.
  static void deliver(const Side& receiver, const Side& other, Event event) {
    SceneObject* o = receiver.object.get();
    const unsigned hook = hookOf(event);
    const bool all = !Shortcuts::on();
    if (!o || (!all && !hasHook(*o, hook))) return;
    const Contact2D contact = contactOf(other);
    // A copy: handlers may add or remove components, or deactivate and destroy the object.
    const auto components = o->components();
    for (const auto& c : components) {
      if ((!all && (c->typeInfo().triggerHooks() & hook) == 0) || !c->isActiveAndEnabled()) continue;
      switch (event) {
        case Event::Enter: c->onTriggerEnter(contact); break;
        case Event::Stay: c->onTriggerStay(contact); break;
        case Event::Exit: c->onTriggerExit(contact); break;
      }
    }
  }

  static void deliverBoth(const Pair& p, Event event, const World& world) {
    if (Shortcuts::on()) {
      if (p.hooksAt != world.structureVersion()) {
        p.hooksA = hooksOf(p.a);
        p.hooksB = hooksOf(p.b);
        p.hooksAt = world.structureVersion();
      }
      const unsigned hook = hookOf(event);
      if ((p.hooksA & hook) == 0) {
        // No handler runs for `a`, so the pair is still where it was for `b`.
        if ((p.hooksB & hook) != 0) deliver(p.b, p.a, event);
        return;
      }
    }
    // Copies: a handler may end the pair, which moves it out of the map.
    const Side a = p.a, b = p.b;
    deliver(a, b, event);
    deliver(b, a, event);
  }

  // The two colliders of a pair, whichever side each is on, ordered by owner so that a pair
  // that left and re-entered the simulation (new serials, same colliders) finds its old self.
  using ColliderPair = std::pair<std::weak_ptr<Collider2D>, std::weak_ptr<Collider2D>>;
  struct ColliderPairLess {
    bool operator()(const ColliderPair& x, const ColliderPair& y) const {
      const std::owner_less<std::weak_ptr<Collider2D>> less;
      if (less(x.first, y.first)) return true;
      if (less(y.first, x.first)) return false;
      return less(x.second, y.second);
    }
  };
  static ColliderPair collidersOf(const Pair& p) {
    std::weak_ptr<Collider2D> a = p.a.collider.weak(), b = p.b.collider.weak();
    if (std::owner_less<std::weak_ptr<Collider2D>>()(b, a)) std::swap(a, b);
    return {std::move(a), std::move(b)};
  }

  // An overlapping pair as Box2D sees it in this step, `a` the side that entered first.
  struct Touch {
    std::uint64_t key;
    Entry* a;
    Entry* b;
    Pair* pair = nullptr;  // its place in `active`, once decided
  };
  static bool byKey(const Touch& x, const Touch& y) { return x.key < y.key; }
  std::vector<Touch> spareTouching;

  // The pairs that overlap now, with at least one trigger, sorted by key without repeats.
  std::vector<Touch> touchingPairs() {
    std::vector<Touch> touching = std::move(spareTouching);
    touching.clear();
    for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
      if (!k->IsTouching()) continue;
      Entry* ea = entryOf(k->GetFixtureA());
      Entry* eb = entryOf(k->GetFixtureB());
      Collider2D* ca = ea->live;
      Collider2D* cb = eb->live;
      if (!ca || !cb || (!ca->isTrigger && !cb->isTrigger)) continue;
      // Two colliders of one object are one thing: they never touch each other.
      if (&ca->object() == &cb->object()) continue;
      if (ea->serial > eb->serial) std::swap(ea, eb);
      touching.push_back({pairKey(ea->serial, eb->serial), ea, eb, nullptr});
    }
    std::sort(touching.begin(), touching.end(), byKey);
    touching.erase(
        std::unique(touching.begin(), touching.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touching.end());
    return touching;
  }

  // What this step dispatches, decided before any handler runs.
  struct StepEvents {
    std::vector<Pair> ends;             // pending ends first, then pairs that separated, by key
    std::vector<std::uint64_t> begins;  // keys of the pairs that began, now in `active`
    std::uint64_t removals = 0;         // pairRemovals when the touches' places were taken
  };

  StepEvents decideEvents(std::vector<Touch>& touching) {
    StepEvents ev;
    ev.ends = std::move(pendingEnds);
    pendingEnds.clear();
    pendingIndex.clear();
    // Pairs still touching are marked with this step; the unmarked rest separated.
    ++stepSerial;
    std::vector<Touch*> beginning;
    for (Touch& t : touching) {
      auto it = active.find(t.key);
      if (it != active.end()) {
        it->second.seenInStep = stepSerial;
        t.pair = &it->second;
      } else {
        beginning.push_back(&t);
      }
    }
    std::vector<std::uint64_t> separated;
    for (auto& [key, pair] : active)
      if (pair.seenInStep != stepSerial) separated.push_back(key);
    std::sort(separated.begin(), separated.end());
    for (std::uint64_t key : separated) ev.ends.push_back(std::move(active.extract(key).mapped()));

    for (Touch* touch : beginning) {
      Touch& t = *touch;
      Pair p;
      p.seenInStep = stepSerial;
      p.serialA = t.a->serial;
      p.serialB = t.b->serial;
      p.a = describe(*t.a->collider.get());
      p.b = describe(*t.b->collider.get());
      t.pair = &active.emplace(t.key, std::move(p)).first->second;
      rememberPair(*t.a, t.key);
      rememberPair(*t.b, t.key);
      ev.begins.push_back(t.key);
    }
    ev.removals = pairRemovals;
    return ev;
  }

  // Begins, then one stay for every pair still overlapping, then ends. Handlers may end any
  // pair meanwhile, so every pair is looked up again before its event.
  void dispatch(const StepEvents& ev, const std::vector<Touch>& touching, const World& w) {
    const std::vector<Pair>& ends = ev.ends;
    std::vector<bool> endDelivered(ends.size(), false);
    std::multimap<ColliderPair, std::size_t, ColliderPairLess> endsByColliders;
    if (!ev.begins.empty())
      for (std::size_t i = 0; i < ends.size(); ++i) endsByColliders.emplace(collidersOf(ends[i]), i);
    auto deliverEnd = [&](std::size_t i) {
      endDelivered[i] = true;
      if (ends[i].announced) deliverBoth(ends[i], Event::Exit, w);
    };

    for (std::uint64_t key : ev.begins) {
      auto it = active.find(key);
      if (it == active.end()) continue;  // left the simulation during this dispatch
      // A pair that left and re-entered the simulation since the last step ends before it
      // begins again, so its handlers see exit then enter, not the reverse.
      if (!endsByColliders.empty()) {
        const auto [from, to] = endsByColliders.equal_range(collidersOf(it->second));
        std::vector<std::size_t> same;
        for (auto m = from; m != to; ++m) same.push_back(m->second);
        std::sort(same.begin(), same.end());
        for (std::size_t i : same)
          if (!endDelivered[i]) deliverEnd(i);
      }
      it = active.find(key);
      if (it == active.end()) continue;
      it->second.announced = true;
      deliverBoth(it->second, Event::Enter, w);
    }
    for (const Touch& t : touching) {
      // Every pair still here was announced above. Until a pair leaves the map (a handler took a
      // body out), the places taken when deciding still hold.
      Pair* p = pairRemovals == ev.removals ? t.pair : pairAt(t.key);
      if (p) deliverBoth(*p, Event::Stay, w);
    }
    for (std::size_t i = 0; i < ends.size(); ++i)
      if (!endDelivered[i]) deliverEnd(i);
  }

  void step(const World& w) {
    refresh();
    // A step of zero length: Box2D then finds and updates contacts but integrates and solves
    // nothing (bodies are only ever placed by SetTransform, so there is nothing to integrate),
    // which spares its per-island work and timers.
    world.Step(0.0f, 1, 1);
    std::vector<Touch> touching = touchingPairs();
    const StepEvents events = decideEvents(touching);
    dispatch(events, touching, w);
    spareTouching = std::move(touching);  // its room, for the next step
  }
};

Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() = default;

Physics2D* Physics2D::of(World& world) { return world.system<Physics2D>(); }

void Physics2D::physicsStep(World& world, float) { impl_->step(world); }

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, unsigned layerMask) {
  return impl_->overlapCircle(center, radius, layerMask);
}

Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, unsigned layerMask) {
  auto all = impl_->overlapCircle(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::overlapPoint(Vec2 point, unsigned layerMask) {
  impl_->refresh();
  const b2Vec2 p = toB2(point);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  auto all = impl_->query(box, layerMask, [&](b2Fixture& f) { return f.TestPoint(p); });
  return all.empty() ? nullptr : all.front();
}

bool Physics2D::inSimulation(const Collider2D& collider) {
  impl_->refresh();
  const Impl::Entry* e = impl_->find(collider);
  return e && e->body;
}

std::size_t Physics2D::contactCount() const { return impl_->active.size(); }

void Physics2D::enlist(Collider2D& collider) {
  if (impl_->find(collider)) return;
  auto e = std::make_unique<Impl::Entry>();
  e->collider = collider.handle<Collider2D>();
  e->address = &collider;
  impl_->byCollider[&collider] = e.get();
  impl_->entries.push_back(std::move(e));
}

void Physics2D::withdraw(Collider2D& collider) {
  Impl::Entry* e = impl_->find(collider);
  if (!e) return;
  impl_->removeBody(*e, &collider);
  // The next refresh drops the entry; until then it has no collider and no body.
  e->collider = {};
  impl_->byCollider.erase(&collider);
}

PC_REGISTER_SYSTEM(Physics2D, 100, [](World& w) { w.addSystem<Physics2D>(); });

}  // namespace pc
