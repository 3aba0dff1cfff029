/*
 * Checks 2D trigger contacts and overlap queries by running small worlds and comparing what
 * recorder components heard with exact event lists. A typical test builds a few boxes, adds
 * recorders, advances the world by whole physics steps, then changes something and steps again,
 * since contact events are dispatched only within a physics step. Queries, in contrast, are tested
 * straight after a change. Recorders that may be destroyed on the way are held by shared pointer,
 * so their lists can still be read. Several tests depend on creation order, because the object
 * created first is told first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneSource.h"
#include "support/LogCapture.h"

namespace {

// One world step of the default physics step length runs exactly one physics step.
constexpr float kStep = 0.02f;

// Records the trigger events it hears, as "enter:Other", "stay:Other", "exit:Other".
class Contacts : public pc::Component {
 public:
  std::vector<std::string> events;
  pc::Contact2D lastEnter;
  pc::Contact2D lastExit;
  // Optional hook that lets a test act in the middle of dispatch. It runs after the begin has been
  // recorded, so the list shows the begin even when the hook destroys or deactivates something.
  std::function<void(Contacts&, const pc::Contact2D&)> whenEntered;

  // Matches the kind together with its colon at the start of the entry, so "stay" counts "stay:B"
  // but neither the "|" marks nor an object name containing the word.
  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : events)
      if (e.rfind(kind + ":", 0) == 0) ++n;
    return n;
  }
  void onTriggerEnter(const pc::Contact2D& c) override {
    events.push_back("enter:" + c.name);
    lastEnter = c;
    if (whenEntered) whenEntered(*this, c);
  }
  void onTriggerStay(const pc::Contact2D& c) override { events.push_back("stay:" + c.name); }
  void onTriggerExit(const pc::Contact2D& c) override {
    events.push_back("exit:" + c.name);
    lastExit = c;
  }

  // Holds a handle rather than a pointer, because the collider may be destroyed before the physics
  // step is over; the handle then gives null and nothing is done.
  pc::Routine DisableAfterPhysicsStep(pc::Handle<pc::Collider2D> collider) {
    co_await pc::NextPhysicsStep{};
    if (pc::Collider2D* c = collider.get()) c->setEnabled(false);
  }
};

// Gives an independent count of physics steps to compare the number of stay events with.
class StepCounter : public pc::Component {
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

// A scene source with one scene, "Empty", that has no objects.
class EmptyScenes final : public pc::SceneSource {
 public:
  bool hasScene(std::string_view name) const override { return name == "Empty"; }
  // A default Status counts as success, which the test that replaces the scene during dispatch
  // relies on.
  pc::Status instantiate(std::string_view, pc::World&) override { return {}; }
};

pc::WorldServices withEmptyScene() {
  pc::WorldServices s;
  s.scenes = std::make_unique<EmptyScenes>();
  return s;
}

// Shares ownership of a component so that it outlives its removal from the world. Without this,
// reading the events of a recorder whose object was destroyed would touch freed memory.
template <class T>
std::shared_ptr<T> keep(T* component) {
  return std::static_pointer_cast<T>(component->shared_from_this());
}

// The world must be declared before the physics reference, since members are initialised in
// declaration order and the reference is looked up from the world.
struct PhysicsScene {
  pc::World world{withEmptyScene()};
  pc::Physics2D& physics = *pc::Physics2D::of(world);

  // Boxes are triggers by default so that a pair of them reports. With the default size a box
  // reaches 50 units to each side: one at x = 0 ends at 50 and one at x = 60 begins at 10, so the
  // two overlap by 40. Most tests here start from that pair.
  pc::SceneObject* box(const std::string& name, pc::Vec2 at, pc::Vec2 size = {100, 100}, bool trigger = true,
                       pc::SceneObject* parent = nullptr) {
    pc::SceneObject* o = world.createObject(name, parent);
    o->setLocalPosition(at);
    auto* c = o->addComponent<pc::BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }
  pc::SceneObject* circle(const std::string& name, pc::Vec2 at, float radius, int layer = 0) {
    pc::SceneObject* o = world.createObject(name);
    o->setLocalPosition(at);
    o->setLayer(layer);
    o->addComponent<pc::CircleCollider2D>()->radius = radius;
    return o;
  }
  // Steps the world one physics step at a time, marking each step with "|" in the recorders.
  void steps(int n, std::vector<std::shared_ptr<Contacts>> marked = {}) {
    for (int i = 0; i < n; ++i) {
      world.step(kStep);
      // The mark is written straight into the list, not sent through the world, so a recorder that
      // is disabled or already destroyed still gets one for each step.
      for (auto& c : marked) c->events.push_back("|");
    }
  }
};

// Keeps the order of the query result, so tests that compare these lists also check the order in
// which colliders are returned.
std::vector<std::string> names(const std::vector<pc::Collider2D*>& colliders) {
  std::vector<std::string> out;
  for (auto* c : colliders) out.push_back(c->object().name());
  return out;
}

using Events = std::vector<std::string>;

TEST(Physics2D, EveryWorldHasOne) {
  pc::World world;
  EXPECT_NE(pc::Physics2D::of(world), nullptr);
}

// The first stay arrives in the same step as the begin, and each side is told about the other one.
// The pair still counts as a single contact, although two objects heard of it.
TEST(Physics2D, BeginTellsAboutTheOtherSideOnBothObjects) {
  PhysicsScene s;
  pc::SceneObject* a = s.box("A", {0, 0});
  pc::SceneObject* b = s.box("B", {60, 0});
  b->setTag("Pet");
  b->setLayer(4);
  auto* ha = a->addComponent<Contacts>();
  auto* hb = b->addComponent<Contacts>();
  s.steps(1);
  EXPECT_EQ(ha->events, (Events{"enter:B", "stay:B"}));
  EXPECT_EQ(hb->events, (Events{"enter:A", "stay:A"}));
  EXPECT_EQ(ha->lastEnter.collider.get(), b->getComponent<pc::Collider2D>());
  EXPECT_EQ(ha->lastEnter.object.get(), b);
  EXPECT_EQ(ha->lastEnter.tag, "Pet");
  EXPECT_EQ(ha->lastEnter.layer, 4);
  EXPECT_EQ(hb->lastEnter.collider.get(), a->getComponent<pc::Collider2D>());
  EXPECT_EQ(hb->lastEnter.tag, "Untagged");
  EXPECT_EQ(s.physics.contactCount(), 1u);
}

TEST(Physics2D, EventsReachEveryActiveAndEnabledComponentOfTheObject) {
  PhysicsScene s;
  pc::SceneObject* a = s.box("A", {0, 0});
  s.box("B", {60, 0});
  auto* first = a->addComponent<Contacts>();
  auto* disabled = a->addComponent<Contacts>();
  // Placed between two enabled recorders, so the test also shows that a disabled component does
  // not stop the event from reaching those after it.
  disabled->setEnabled(false);
  auto* second = a->addComponent<Contacts>();
  auto* child = s.world.createObject("Child", a)->addComponent<Contacts>();
  s.steps(1);
  EXPECT_EQ(first->events, (Events{"enter:B", "stay:B"}));
  EXPECT_EQ(second->events, (Events{"enter:B", "stay:B"}));
  EXPECT_TRUE(disabled->events.empty());
  EXPECT_TRUE(child->events.empty()) << "a child object is not part of the contact";
}

// Lasting contacts are reported once per physics step, so their count per frame follows the
// fixed-step pattern of the frame time, and begins are reported once.
TEST(Physics2D, LastingContactOncePerPhysicsStep) {
  // The expected stays come from the time left over after each frame. Twelve frames at 60 fps last
  // 0.2 s, which is ten steps of 0.02 s, and the 60 fps row adds up to ten.
  struct Case {
    const char* name;
    float frameTime;
    std::vector<int> staysPerFrame;
  };
  const Case cases[] = {
      // 1/60 s frames accumulate 0.0167, 0.0333 (one step), 0.0300, 0.0267, 0.0233, 0.0200, ...
      {"60 fps", 1 / 60.f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      // 1/30 s frames accumulate 0.0333 (one step), 0.0467 (two), 0.0400 (two), 0.0333, ...
      {"30 fps", 1 / 30.f, {1, 2, 2, 1, 2, 2}},
      {"step-length frames", kStep, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that time left over from one frame rate does not shift the
    // pattern of the next.
    PhysicsScene s;
    pc::SceneObject* a = s.box("A", {0, 0});
    s.box("B", {60, 0});
    auto* h = a->addComponent<Contacts>();
    auto* counter = a->addComponent<StepCounter>();
    std::vector<int> stays, steps;
    for (std::size_t f = 0; f < c.staysPerFrame.size(); ++f) {
      // Counts are taken before and after the frame, because the recorder and the step counter add
      // up over the whole run while the table lists values per frame.
      const int staysBefore = h->count("stay"), stepsBefore = counter->steps;
      s.world.step(c.frameTime);
      stays.push_back(h->count("stay") - staysBefore);
      steps.push_back(counter->steps - stepsBefore);
    }
    EXPECT_EQ(stays, c.staysPerFrame);
    EXPECT_EQ(stays, steps) << "one lasting contact per physics step";
    EXPECT_EQ(h->count("enter"), 1);
    EXPECT_EQ(h->count("exit"), 0);
  }
}

// Box2D puts bodies that stand still for half a second to sleep, and sleeping pairs stop
// updating: a contact that lasted a while must still end when one side moves away.
TEST(Physics2D, LongStillContactStillEnds) {
  PhysicsScene s;
  pc::SceneObject* a = s.box("A", {0, 0});
  pc::SceneObject* b = s.box("B", {60, 0});
  auto* h = a->addComponent<Contacts>();
  // A hundred steps of 0.02 s last two seconds, well past the half second after which still bodies
  // go to sleep.
  s.steps(100);
  b->setPosition({400, 0});
  s.steps(1);
  // The step that reports the end reports no stay, so the count remains at the hundred steps
  // before the move.
  EXPECT_EQ(h->count("stay"), 100);
  EXPECT_EQ(h->count("exit"), 1);
  b->setPosition({60, 0});
  s.steps(1);
  EXPECT_EQ(h->count("enter"), 2);
}

TEST(Physics2D, OneStepDispatchesBeginsThenLastingThenEnds) {
  PhysicsScene s;
  pc::SceneObject* o = s.box("O", {0, 0});
  pc::SceneObject* leaving = s.box("Leaving", {60, 0});
  pc::SceneObject* arriving = s.box("Arriving", {1000, 0});
  auto h = keep(o->addComponent<Contacts>());
  s.steps(1, {h});
  // Both moves happen between the same two steps. Arriving now ends at x = -10, inside O, which
  // begins at -50, so one step has a new contact to begin and an old one to end.
  leaving->setPosition({1000, 1000});
  arriving->setPosition({-60, 0});
  s.steps(1, {h});
  EXPECT_EQ(h->events,
            (Events{"enter:Leaving", "stay:Leaving", "|", "enter:Arriving", "stay:Arriving", "exit:Leaving", "|"}));
}

TEST(Physics2D, OnlyPairsWithATriggerReport) {
  struct Case {
    bool aTrigger, bTrigger, reports;
  };
  // All four combinations: one trigger on either side is enough, and two solid colliders stay
  // silent.
  const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "triggers " << c.aTrigger << ", " << c.bTrigger);
    PhysicsScene s;
    pc::SceneObject* a = s.box("A", {0, 0}, {100, 100}, c.aTrigger);
    pc::SceneObject* b = s.box("B", {60, 0}, {100, 100}, c.bTrigger);
    auto* ha = a->addComponent<Contacts>();
    auto* hb = b->addComponent<Contacts>();
    s.steps(2);
    b->setPosition({500, 0});
    s.steps(1);
    const Events expected = c.reports ? Events{"enter:B", "stay:B", "stay:B", "exit:B"} : Events{};
    EXPECT_EQ(ha->events, expected);
    // Only the number of events is compared for B, since its entries name A instead of B.
    EXPECT_EQ(hb->events.size(), expected.size());
  }
}

// The subject leaves the contact in different ways; the observer hears one end, in the physics
// step after the change took effect, told what the subject was. The subject hears the end too
// while its own components are still active.
TEST(Physics2D, ContactEndsHoweverTheOtherSideLeaves) {
  struct Case {
    const char* name;
    std::function<void(pc::World&, pc::SceneObject& subject)> leave;
    int stepsUntilEnd;  // destroys take effect at the end of the frame
    // False where the subject's object is inactive or gone by the time of the end. Losing only the
    // collider leaves its recorder active, so it still hears the end.
    bool subjectHearsEnd;
    bool subjectObjectRemains;
    std::function<void(pc::SceneObject& subject)> comeBack;  // none: gone for good
  };
  // Destroying takes two steps to show: the first still reports the contact as lasting, and the
  // second reports the end. The other ways of leaving already show in the next step.
  const Case cases[] = {
      {"moves away",
       [](pc::World&, pc::SceneObject& o) {
         o.setPosition({900, 900});
       },
       1, true, true,
       [](pc::SceneObject& o) {
         o.setPosition({60, 0});
       }},
      {"collider disabled", [](pc::World&, pc::SceneObject& o) { o.getComponent<pc::Collider2D>()->setEnabled(false); },
       1, true, true, [](pc::SceneObject& o) { o.getComponent<pc::BoxCollider2D>()->setEnabled(true); }},
      {"body not simulated",
       [](pc::World&, pc::SceneObject& o) { o.getComponent<pc::Rigidbody2D>()->setSimulated(false); }, 1, true, true,
       [](pc::SceneObject& o) { o.getComponent<pc::Rigidbody2D>()->setSimulated(true); }},
      {"object deactivated", [](pc::World&, pc::SceneObject& o) { o.setActive(false); }, 1, false, true,
       [](pc::SceneObject& o) { o.setActive(true); }},
      {"parent deactivated", [](pc::World&, pc::SceneObject& o) { o.parent()->setActive(false); }, 1, false, true,
       [](pc::SceneObject& o) { o.parent()->setActive(true); }},
      {"collider destroyed", [](pc::World& w, pc::SceneObject& o) { w.destroy(o.getComponent<pc::Collider2D>()); }, 2,
       true, true, nullptr},
      {"object destroyed", [](pc::World& w, pc::SceneObject& o) { w.destroy(&o); }, 2, false, false, nullptr},
      {"parent destroyed", [](pc::World& w, pc::SceneObject& o) { w.destroy(o.parent()); }, 2, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    pc::SceneObject* observer = s.box("Observer", {0, 0});
    pc::SceneObject* holder = s.world.createObject("Holder");
    pc::SceneObject* subject = s.box("Subject", {60, 0}, {100, 100}, true, holder);
    subject->setTag("Bug");
    subject->setLayer(7);
    // One case switches off simulation on this body; the other cases run with it as well, so that
    // all share the same setup.
    subject->addComponent<pc::Rigidbody2D>();
    auto seen = keep(observer->addComponent<Contacts>());
    auto heard = keep(subject->addComponent<Contacts>());
    pc::Handle<pc::SceneObject> subjectHandle = subject->handle();
    s.steps(1);
    ASSERT_EQ(seen->events, (Events{"enter:Subject", "stay:Subject"}));
    // Cleared so that the counts below cover only what happens after the subject leaves. That is
    // why no begin is expected until it comes back.
    seen->events.clear();
    heard->events.clear();

    c.leave(s.world, *subject);
    EXPECT_TRUE(seen->events.empty()) << "nothing is dispatched outside a physics step";
    s.steps(c.stepsUntilEnd);
    ASSERT_EQ(seen->count("exit"), 1);
    EXPECT_EQ(seen->events.back(), "exit:Subject");
    // One step until the end means no further stay, and two steps, as for a destroyed object, mean
    // exactly one.
    EXPECT_EQ(seen->count("stay"), c.stepsUntilEnd - 1) << "lasting until the change took effect";
    EXPECT_EQ(seen->lastExit.tag, "Bug");
    EXPECT_EQ(seen->lastExit.layer, 7);
    // The handle in the event turns false once the object is destroyed, while the tag and layer
    // checked above must still be readable from the event itself.
    EXPECT_EQ(static_cast<bool>(seen->lastExit.object), c.subjectObjectRemains);
    EXPECT_EQ(heard->count("exit"), c.subjectHearsEnd ? 1 : 0);
    EXPECT_EQ(s.physics.contactCount(), 0u);

    // More steps with the subject away, to catch an end that is sent twice or a contact that
    // starts again by itself.
    s.steps(3);
    EXPECT_EQ(seen->count("exit"), 1) << "one end only";
    EXPECT_EQ(seen->count("enter"), 0);
    // The destroyed subjects have no way back, and the pointer to them may dangle from here on, so
    // the loop moves on before using it.
    if (!c.comeBack) continue;
    ASSERT_TRUE(subjectHandle);
    c.comeBack(*subject);
    s.steps(1);
    EXPECT_EQ(seen->count("enter"), 1) << "the contact begins again once the subject is back";
  }
}

// A handler of the observer's contact begin misbehaves. Events are marked "|" after each
// physics step; whatever the handler does, each side hears an end only for a begin it heard.
TEST(Physics2D, HandlersMayChangeAnythingDuringDispatch) {
  struct Case {
    const char* name;
    // Runs inside the observer's begin, before the subject has been told of the contact. What it
    // changes therefore decides whether the subject hears a begin at all.
    std::function<void(PhysicsScene&, Contacts& self, const pc::Contact2D& other)> act;
    Events observer;
    Events subject;
  };
  // Destroying waits for the end of the frame, so both sides still get their begin and first stay.
  // Deactivating or disabling acts at once, so the first stay is dropped. A deactivated subject
  // was never told of the begin and so hears no end either, while a subject whose collider alone
  // was disabled still hears both. Once the observer deactivates itself, it hears nothing more.
  const Case cases[] = {
      {"destroys the other object",
       [](PhysicsScene& s, Contacts&, const pc::Contact2D& other) { s.world.destroy(other.object.get()); },
       {"enter:S", "stay:S", "|", "exit:S", "|", "|"},
       {"enter:O", "stay:O", "|", "|", "|"}},
      {"destroys the other collider",
       [](PhysicsScene& s, Contacts&, const pc::Contact2D& other) { s.world.destroy(other.collider.get()); },
       {"enter:S", "stay:S", "|", "exit:S", "|", "|"},
       {"enter:O", "stay:O", "|", "exit:O", "|", "|"}},
      {"deactivates the other object",
       [](PhysicsScene&, Contacts&, const pc::Contact2D& other) { other.object->setActive(false); },
       {"enter:S", "|", "exit:S", "|", "|"},
       {"|", "|", "|"}},
      {"disables the other collider",
       [](PhysicsScene&, Contacts&, const pc::Contact2D& other) { other.collider->setEnabled(false); },
       {"enter:S", "|", "exit:S", "|", "|"},
       {"enter:O", "|", "exit:O", "|", "|"}},
      {"disables its own collider",
       [](PhysicsScene&, Contacts& self, const pc::Contact2D&) {
         self.object().getComponent<pc::Collider2D>()->setEnabled(false);
       },
       {"enter:S", "|", "exit:S", "|", "|"},
       {"enter:O", "|", "exit:O", "|", "|"}},
      {"deactivates its own object",
       [](PhysicsScene&, Contacts& self, const pc::Contact2D&) { self.object().setActive(false); },
       {"enter:S", "|", "|", "|"},
       {"enter:O", "|", "exit:O", "|", "|"}},
      {"starts a routine that disables the other collider after the step",
       [](PhysicsScene&, Contacts& self, const pc::Contact2D& other) {
         // The routine waits for the running physics step to finish, so the stays of that step are
         // still delivered and the end follows one step later.
         self.startRoutine(self.DisableAfterPhysicsStep(other.collider));
       },
       {"enter:S", "stay:S", "|", "exit:S", "|", "|"},
       {"enter:O", "stay:O", "|", "exit:O", "|", "|"}},
      {"replaces the whole scene at once",
       [](PhysicsScene& s, Contacts&, const pc::Contact2D&) { ASSERT_TRUE(s.world.loadSceneNow("Empty").ok()); },
       {"enter:S", "|", "|", "|"},
       {"|", "|", "|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    // Created first, so the observer's side of the pair is told first.
    pc::SceneObject* o = s.box("O", {0, 0});
    pc::SceneObject* subject = s.box("S", {60, 0});
    auto observer = keep(o->addComponent<Contacts>());
    auto heard = keep(subject->addComponent<Contacts>());
    // Limits the handler to the first begin, so a contact that begins again would be recorded
    // without being disturbed a second time.
    bool acted = false;
    observer->whenEntered = [&](Contacts& self, const pc::Contact2D& other) {
      if (acted) return;
      acted = true;
      c.act(s, self, other);
    };
    // Three steps leave one spare after the end, in which neither side may hear anything more.
    s.steps(3, {observer, heard});
    EXPECT_EQ(observer->events, c.observer);
    EXPECT_EQ(heard->events, c.subject);
  }
}

// O touches both S and T, which do not touch each other: S begins at x = 10 and T ends at -10. The
// begin with S is dispatched first, and its handler deactivates T while the begin between O and T
// is still waiting. That waiting begin must then be dropped for both sides.
TEST(Physics2D, APairThatLeftDuringDispatchBeforeItsBeginIsNeverReported) {
  PhysicsScene s;
  pc::SceneObject* o = s.box("O", {0, 0});
  s.box("S", {60, 0});
  pc::SceneObject* t = s.box("T", {-60, 0});
  auto observer = keep(o->addComponent<Contacts>());
  auto third = keep(t->addComponent<Contacts>());
  observer->whenEntered = [&](Contacts&, const pc::Contact2D& other) {
    if (other.name == "S") t->setActive(false);
  };
  s.steps(2, {observer, third});
  EXPECT_EQ(observer->events, (Events{"enter:S", "stay:S", "|", "stay:S", "|"}));
  EXPECT_EQ(third->events, (Events{"|", "|"}));
}

// The collider is on again by the next step, yet the interruption counts: the old contact ends and
// a new one begins. Here the end comes first, unlike ends of unrelated pairs, which follow the
// begins and stays of a step.
TEST(Physics2D, ColliderOffAndOnBetweenStepsEndsBeforeItBeginsAgain) {
  PhysicsScene s;
  pc::SceneObject* o = s.box("O", {0, 0});
  pc::SceneObject* other = s.box("S", {60, 0});
  auto h = keep(o->addComponent<Contacts>());
  s.steps(1, {h});
  auto* collider = other->getComponent<pc::Collider2D>();
  collider->setEnabled(false);
  collider->setEnabled(true);
  s.steps(1, {h});
  EXPECT_EQ(h->events, (Events{"enter:S", "stay:S", "|", "exit:S", "enter:S", "stay:S", "|"}));
}

// Rebuilding a shape whose size changes must not read as the contact ending and beginning.
TEST(Physics2D, GrowingShapeKeepsItsContact) {
  PhysicsScene s;
  pc::SceneObject* grower = s.box("Grower", {0, 0});
  pc::SceneObject* other = s.circle("Other", {70, 0}, 30);
  auto* h = other->addComponent<Contacts>();
  // The box grows from 1 to 1.38 times its width and turns from 0 to 38 degrees. It reaches x = 50
  // or more along the axis throughout, while the circle begins at 40, so the shapes overlap in all
  // twenty steps and a begin or end in between could only come from the rebuild.
  for (int i = 0; i < 20; ++i) {
    grower->setLocalScale({1 + 0.02f * static_cast<float>(i), 1, 1});
    grower->setLocalEulerAngles({0, 0, 2.0f * static_cast<float>(i)});
    s.steps(1);
  }
  EXPECT_EQ(h->count("enter"), 1);
  EXPECT_EQ(h->count("stay"), 20);
  EXPECT_EQ(h->count("exit"), 0);
}

// Each change of the bar's placement or size brings it into contact with a box above it at the
// next physics step, without a begin before.
TEST(Physics2D, TransformAndSizeChangesReachTheSimulation) {
  struct Case {
    const char* name;
    std::function<void(pc::SceneObject& holder, pc::SceneObject& bar)> change;
  };
  // The bar is 10 high, so it reaches up to y = 5, while the box above spans 60 to 80. Each change
  // has to close that gap by itself.
  const Case cases[] = {
      {"rotated",
       [](pc::SceneObject&, pc::SceneObject& bar) {
         // Upright, the bar's length of 200 reaches up to y = 100.
         bar.setLocalEulerAngles({0, 0, 90});
       }},
      {"scaled",
       [](pc::SceneObject&, pc::SceneObject& bar) {
         // Half the height, 5, times 14 gives 70, which is past the lower edge at 60.
         bar.setLocalScale({1, 14, 1});
       }},
      {"parent moved",
       [](pc::SceneObject& holder, pc::SceneObject&) {
         holder.setLocalPosition({0, 70});
       }},
      {"parent scaled",
       [](pc::SceneObject& holder, pc::SceneObject&) {
         holder.setLocalScale({1, 14, 1});
       }},
      {"offset",
       [](pc::SceneObject&, pc::SceneObject& bar) {
         // Moves only the shape, which then spans y from 55 to 65, while the object stays where it
         // is.
         bar.getComponent<pc::Collider2D>()->offset = {0, 60};
       }},
      {"size",
       [](pc::SceneObject&, pc::SceneObject& bar) {
         // Half of 130 is 65, just enough to pass 60.
         bar.getComponent<pc::BoxCollider2D>()->size = {200, 130};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    pc::SceneObject* holder = s.world.createObject("Holder");
    pc::SceneObject* bar = s.box("Bar", {0, 0}, {200, 10}, true, holder);
    auto* h = s.box("Above", {0, 70}, {20, 20})->addComponent<Contacts>();
    s.steps(2);
    // Guards the starting point: a contact before the change would make the begin below
    // meaningless.
    EXPECT_TRUE(h->events.empty());
    c.change(*holder, *bar);
    s.steps(1);
    EXPECT_EQ(h->events, (Events{"enter:Bar", "stay:Bar"}));
  }
}

TEST(Physics2D, CollidersOfOneObjectNeverTouchEachOther) {
  PhysicsScene s;
  pc::SceneObject* o = s.box("O", {0, 0});
  o->addComponent<pc::CircleCollider2D>()->radius = 30;
  auto* h = o->addComponent<Contacts>();
  s.steps(2);
  EXPECT_TRUE(h->events.empty());
  // The query finds both colliders, so the silence above is not due to one of them being absent
  // from the simulation.
  EXPECT_EQ(s.physics.overlapCircleAll({0, 0}, 1).size(), 2u);
}

// The masks have one bit for each layer, so 1u << 3 selects B and C and nothing else. At radius 18
// the circle reaches D, whose edge is at 15, but not B at 20; at 95 it also reaches C, whose edge
// is at 90.
TEST(Physics2D, OverlapCircleAllHonoursTheLayerMask) {
  PhysicsScene s;
  s.circle("A", {0, 0}, 10, 0);
  s.box("B", {30, 0}, {20, 20})->setLayer(3);  // nearest edge at x = 20
  s.circle("C", {100, 0}, 10, 3);              // out of reach
  s.box("D", {0, 25}, {20, 20})->setLayer(5);  // nearest edge at y = 15
  struct Case {
    float radius;
    unsigned mask;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {25, ~0u, {"A", "B", "D"}}, {25, 1u << 3, {"B"}}, {25, (1u << 3) | (1u << 5), {"B", "D"}},
      {25, 1u << 4, {}},          {5, ~0u, {"A"}},      {18, ~0u, {"A", "D"}},
      {95, 1u << 3, {"B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " mask " << c.mask);
    EXPECT_EQ(names(s.physics.overlapCircleAll({0, 0}, c.radius, c.mask)), c.found);
    pc::Collider2D* first = s.physics.overlapCircle({0, 0}, c.radius, c.mask);
    if (c.found.empty()) {
      EXPECT_EQ(first, nullptr);
    } else {
      ASSERT_NE(first, nullptr);
      // The single query must agree with the first entry of the full list, so both have to use the
      // same order.
      EXPECT_EQ(first->object().name(), c.found.front());
    }
  }
  EXPECT_EQ(s.physics.overlapPoint({30, 0})->object().name(), "B");
  // B covers this point but lies on layer 3, so a mask for layer 0 hides it.
  EXPECT_EQ(s.physics.overlapPoint({30, 0}, 1u << 0), nullptr);
  EXPECT_EQ(s.physics.overlapPoint({60, 0}), nullptr);
}

TEST(Physics2D, QueriesSeeTheSceneAsItIsNow) {
  PhysicsScene s;
  pc::SceneObject* moved = s.circle("Moved", {0, 0}, 10);
  s.steps(1);
  // No step follows this move, so the query has to take the new position from the object and not
  // from the last simulated state.
  moved->setPosition({300, 0});
  s.circle("New", {0, 0}, 10);  // no physics step since it was made
  pc::SceneObject* off = s.circle("Off", {0, 0}, 10);
  off->getComponent<pc::Collider2D>()->setEnabled(false);
  pc::SceneObject* outOfSimulation = s.circle("Unsimulated", {0, 0}, 10);
  outOfSimulation->addComponent<pc::Rigidbody2D>()->setSimulated(false);
  EXPECT_EQ(names(s.physics.overlapCircleAll({0, 0}, 1)), (std::vector<std::string>{"New"}));
  EXPECT_EQ(names(s.physics.overlapCircleAll({300, 0}, 1)), (std::vector<std::string>{"Moved"}));
}

TEST(Physics2D, ShapesFollowRotationScaleOffsetAndRectangle) {
  struct Case {
    const char* name;
    std::function<void(pc::World&, pc::SceneObject& holder, pc::SceneObject& o)> setUp;
    // Points in world coordinates, chosen close to the edges so that a wrong size, angle or centre
    // puts at least one of them on the wrong side.
    std::vector<pc::Vec2> inside;
    std::vector<pc::Vec2> outside;
  };
  auto box = [](pc::SceneObject& o, pc::Vec2 size) { o.addComponent<pc::BoxCollider2D>()->size = size; };
  const Case cases[] = {
      {"plain 100 x 10 box",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         box(o, {100, 10});
       },
       {{40, 0}, {-49, 4}},
       {{0, 40}, {51, 0}}},
      {"rotated 90",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         box(o, {100, 10});
         o.setLocalEulerAngles({0, 0, 90});
       },
       {{0, 40}, {0, -49}},
       {{40, 0}}},
      {"rotated 45",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         box(o, {100, 10});
         // The point (28, 28) lies on the box's long axis, about 39.6 from the centre and within
         // its half length of 50. The point (40, 0) is about 28 away from that axis, far more than
         // the half thickness of 5.
         o.setLocalEulerAngles({0, 0, 45});
       },
       {{28, 28}, {-30, -30}},
       {{40, 0}, {28, -28}}},
      {"rotated by its parent",
       [&](pc::World&, pc::SceneObject& holder, pc::SceneObject& o) {
         box(o, {100, 10});
         holder.setLocalEulerAngles({0, 0, 90});
       },
       {{0, 40}},
       {{40, 0}}},
      {"scaled 2 x 1",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         box(o, {100, 10});
         o.setLocalScale({2, 1, 1});
       },
       {{90, 0}},
       {{110, 0}, {0, 8}}},
      {"parent scaled 1 x 3",
       [&](pc::World&, pc::SceneObject& holder, pc::SceneObject& o) {
         box(o, {100, 10});
         // The half height of 5 becomes 15, so 12 and -14 are inside and 17 is outside.
         holder.setLocalScale({1, 3, 1});
       },
       {{0, 12}, {0, -14}},
       {{0, 17}}},
      {"mirrored",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         box(o, {100, 10});
         // A negative scale must still give a usable shape of the same size, with points on both
         // sides inside.
         o.setLocalScale({-1, 1, 1});
       },
       {{40, 0}, {-40, 0}},
       {{0, 8}}},
      {"offset, then rotated",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         box(o, {100, 10});
         // The offset turns with the object: (20, 0) becomes (0, 20), so the box spans y from -30
         // to 70. An offset applied without the rotation would put (20, 0) inside.
         o.getComponent<pc::Collider2D>()->offset = {20, 0};
         o.setLocalEulerAngles({0, 0, 90});
       },
       {{0, 65}, {0, -25}},
       {{0, -35}, {20, 0}}},
      {"circle takes the larger scale",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         o.addComponent<pc::CircleCollider2D>()->radius = 10;
         // The larger factor, 3, applies in every direction, giving a radius of 30. So (25, 0) is
         // inside although x is not scaled, and (22, 22) is outside at a distance of about 31.
         o.setLocalScale({1, 3, 1});
       },
       {{0, 25}, {25, 0}},
       {{0, 35}, {22, 22}}},
      {"zero size takes the rectangle, pivot at its corner",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         o.rect().sizeDelta = {200, 100};
         // With the pivot at the lower left corner the rectangle runs from (0, 0) to (200, 100),
         // so the shape has to be centred on the rectangle and not on the object's position.
         o.rect().pivot = {0, 0};
         box(o, {0, 0});
       },
       {{150, 80}, {1, 1}},
       {{-10, 10}, {150, 110}}},
      {"useRectSize overrides the size",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         o.rect().sizeDelta = {200, 100};
         auto* c = o.addComponent<pc::BoxCollider2D>();
         c->size = {5, 5};
         // The size of 5 x 5 is ignored and the shape reaches 100 to each side, so (90, 40) is
         // inside.
         c->useRectSize = true;
       },
       {{90, 40}},
       {{110, 0}}},
      {"a set size wins over the rectangle",
       [&](pc::World&, pc::SceneObject&, pc::SceneObject& o) {
         o.rect().sizeDelta = {200, 100};
         box(o, {20, 20});
       },
       {{9, 9}},
       {{90, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    pc::SceneObject* holder = s.world.createObject("Holder");
    pc::SceneObject* o = s.world.createObject("Shape", holder);
    c.setUp(s.world, *holder, *o);
    for (pc::Vec2 p : c.inside) EXPECT_NE(s.physics.overlapPoint(p), nullptr) << "(" << p.x << ", " << p.y << ")";
    for (pc::Vec2 p : c.outside) EXPECT_EQ(s.physics.overlapPoint(p), nullptr) << "(" << p.x << ", " << p.y << ")";
  }
}

TEST(Physics2D, ColliderWithoutAreaIsAConfigurationErrorButZeroScaleIsNot) {
  // Created before the scene, so that no error logged during setup or stepping is missed.
  pc::test::LogCapture log;
  const std::vector<std::string>& errors = log.errors;
  PhysicsScene s;
  pc::SceneObject* holder = s.world.createObject("Holder");
  pc::SceneObject* o = s.box("Flat", {0, 0}, {0, 0}, true, holder);
  auto* box = o->getComponent<pc::BoxCollider2D>();
  // Several steps, because the faulty collider is met again in each one and must still be reported
  // only once.
  s.steps(3);
  EXPECT_FALSE(s.physics.inSimulation(*box));
  ASSERT_EQ(errors.size(), 1u) << "reported once";
  EXPECT_NE(errors[0].find("Holder/Flat"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("BoxCollider2D"), std::string::npos) << errors[0];

  // Correcting the size is enough to bring the collider back, and the check right after it needs
  // no step in between.
  box->size = {10, 10};
  EXPECT_TRUE(s.physics.inSimulation(*box));
  // A scale of zero also leaves no area, but it can be a passing state, so the collider drops out
  // silently and returns when the scale does.
  o->setLocalScale({0, 0, 1});
  s.steps(1);
  EXPECT_FALSE(s.physics.inSimulation(*box));
  o->setLocalScale({1, 1, 1});
  EXPECT_TRUE(s.physics.inSimulation(*box));
  EXPECT_EQ(errors.size(), 1u) << "a zero scale is not an error";
}

TEST(Physics2D, CopiesKeepTheColliderFields) {
  PhysicsScene s;
  pc::SceneObject* original = s.world.createObject("Original");
  auto* circle = original->addComponent<pc::CircleCollider2D>();
  circle->radius = 42;
  circle->isTrigger = false;
  circle->offset = {3, 4};
  auto* box = original->addComponent<pc::BoxCollider2D>();
  box->size = {7, 8};
  box->useRectSize = true;
  // Set on the original only, like the fields above, so the copy can have these values only if
  // instantiating carries them over.
  original->addComponent<pc::Rigidbody2D>()->simulated = false;

  pc::SceneObject* copy = s.world.instantiate(*original);
  auto* copiedCircle = copy->getComponent<pc::CircleCollider2D>();
  auto* copiedBox = copy->getComponent<pc::BoxCollider2D>();
  ASSERT_NE(copiedCircle, nullptr);
  ASSERT_NE(copiedBox, nullptr);
  EXPECT_EQ(copiedCircle->radius, 42);
  EXPECT_FALSE(copiedCircle->isTrigger);
  EXPECT_EQ(copiedCircle->offset, (pc::Vec2{3, 4}));
  EXPECT_EQ(copiedBox->size, (pc::Vec2{7, 8}));
  EXPECT_TRUE(copiedBox->useRectSize);
  EXPECT_FALSE(copy->getComponent<pc::Rigidbody2D>()->simulated);
  EXPECT_FALSE(s.physics.inSimulation(*copiedCircle)) << "the copied body is not simulated either";
}

}  // namespace

// One collider with many partners, coming and going again and again and then losing them all
// at once: every begin has its end, and each end still names the partner it lost.
TEST(Physics2D, ManyPartnersComeAndGoAndLeaveTogether) {
  PhysicsScene s;
  pc::SceneObject* tool = s.box("Tool", {0, 0}, {400, 400});
  auto heard = keep(tool->addComponent<Contacts>());
  std::vector<pc::SceneObject*> spots;
  // The spots span x from -110 to 100, all within the tool, which reaches 200 to each side. They
  // stand 10 apart and are 20 wide, so neighbours overlap each other as well.
  for (int i = 0; i < 20; ++i) spots.push_back(s.box("Spot" + std::to_string(i), {float(i * 10 - 100), 0}, {20, 20}));
  for (int round = 1; round <= 12; ++round) {
    tool->setPosition({0, 0});
    s.steps(1);
    tool->setPosition({5000, 0});
    s.steps(1);
    // The recorder is not cleared between rounds, so the totals grow by 20 each time and reach 240
    // after the twelfth.
    ASSERT_EQ(heard->count("enter"), 20 * round);
    ASSERT_EQ(heard->count("exit"), 20 * round);
  }
  tool->setPosition({0, 0});
  s.steps(1);
  heard->events.clear();
  for (pc::SceneObject* spot : spots) s.world.destroy(spot);
  // The destroys take effect at the end of the first step's frame, so the ends arrive in the
  // second.
  s.steps(2);
  EXPECT_EQ(heard->count("exit"), 20);
  EXPECT_EQ(heard->count("enter"), 0);
  EXPECT_NE(std::find(heard->events.begin(), heard->events.end(), "exit:Spot13"), heard->events.end());
  // Also covers the contacts between neighbouring spots, which must have gone together with them.
  EXPECT_EQ(s.physics.contactCount(), 0u);
}

namespace {

// A component with a trigger hook that arrives on an object already in a lasting contact hears
// that contact from then on: at the next step when it came between steps (here on the side told
// first, whose object had no hook so far), in the same step when the other side's handler added
// it before this side was told. The pair's end reaches it too.
TEST(Physics2D, AHandlerThatArrivesDuringALastingContactHearsItFromThenOn) {
  struct Case {
    const char* name;
    bool addedByTheOtherSidesBegin;  // else between steps
    Events heard;
  };
  const Case cases[] = {
      {"added between steps", false, {"stay:X", "|", "stay:X", "|", "exit:X", "|"}},
      {"added by the other side's begin", true, {"enter:X", "stay:X", "stay:X", "|", "stay:X", "|", "exit:X", "|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    // The side created first is told first.
    pc::SceneObject* y = c.addedByTheOtherSidesBegin ? nullptr : s.box("Y", {60, 0});
    pc::SceneObject* x = s.box("X", {0, 0});
    if (!y) y = s.box("Y", {60, 0});
    auto teller = keep(x->addComponent<Contacts>());
    std::shared_ptr<Contacts> arrived;
    if (c.addedByTheOtherSidesBegin)
      teller->whenEntered = [&](Contacts&, const pc::Contact2D&) { arrived = keep(y->addComponent<Contacts>()); };
    s.steps(1);
    // Still empty only in the case between steps; the begin has been dispatched by then, so this
    // recorder hears stays but no begin.
    if (!arrived) arrived = keep(y->addComponent<Contacts>());
    // Marks start with the second step, which is why the expected list of the second case has the
    // begin and two stays before its first "|".
    s.steps(2, {arrived});
    x->setLocalPosition({1000, 0, 0});
    s.steps(1, {arrived});
    EXPECT_EQ(arrived->events, c.heard);
  }
}

}  // namespace
