/*
 * Steps small worlds by hand and checks what their objects, components, input, physics and store
 * do frame by frame. Several test components append what happens to them to a list, which a test
 * compares whole, so order and count matter as much as content. For Lifecycle that list is reached
 * through gEvents, which an EventLog sets for the length of a test; without one the notes are
 * dropped. A destroy or a queued pointer action waits for world.step(), while adding a component
 * or changing an object's activity calls the hooks at once unless the lifecycle is held.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/core/WorldObserver.h"
#include "platform/store/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A global, since awake can run inside addComponent, before a test could hand the new component a
// list.
std::vector<std::string>* gEvents = nullptr;

class Lifecycle : public pc::Component {
 public:
  std::string label;
  int fixedSteps = 0;
  int messageValue = 0;
  // Serves two purposes: DestroysPartner destroys what it points at, and the instantiate test
  // follows it to see which references move to the copy.
  pc::Handle<pc::SceneObject> partner;
  pc::CallbackList calls;
  pc::Handle<pc::SceneObject> shown;

  void note(const std::string& what) {
    if (gEvents) gEvents->push_back(label + ":" + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { ++fixedSteps; }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void SetValue(int v) { messageValue = v; }
  void Show(pc::Handle<pc::SceneObject> o) { shown = o; }
};

// sendMessage and callbacks find the methods by these strings, so they must match the names used
// in the tests. The instantiate test relies on the three fields being copied.
PC_REGISTER_TYPE(Lifecycle, [](pc::TypeBuilder<Lifecycle>& t) {
  t.field("label", &Lifecycle::label)
      .field("partner", &Lifecycle::partner)
      .field("calls", &Lifecycle::calls)
      .op("SetValue", &Lifecycle::SetValue)
      .op("Show", &Lifecycle::Show);
});

// A panel that starts hidden: it deactivates its own object while waking.
class HidesItself : public Lifecycle {
 public:
  // Set in the constructor because awake can run within addComponent, too early for a test to set
  // the label from outside.
  HidesItself() { label = "h"; }
  void awake() override {
    Lifecycle::awake();
    object().setActive(false);
  }
};

// Takes its partner with it when it is destroyed (a pet and its shadow).
class DestroysPartner : public Lifecycle {
 public:
  void onDestroy() override {
    Lifecycle::onDestroy();
    // This asks for the destroy; the partner's own hooks run after this one has returned, which is
    // why the expected events end with the shadow's.
    world().destroy(partner.get());
  }
};

// Adds a component to its own object while that object is being destroyed.
class AddsWhileDying : public pc::Component {
 public:
  // Points to a handle owned by the test, which outlives this component and can still be read once
  // both components are gone. It must be set before the object is destroyed, as onDestroy writes
  // through it.
  pc::Handle<Lifecycle>* late = nullptr;
  void onDestroy() override { *late = object().addComponent<Lifecycle>()->handle<Lifecycle>(); }
};

class Probe : public pc::Component {
 public:
  std::vector<std::string> got;
  // There is no recorder for the release itself, so a tap shows as "down" and "click" with nothing
  // between them.
  unsigned pointerEvents() const override { return pc::PointerDown | pc::PointerClick | pc::PointerAllDrag; }
  bool raycastHit(pc::Vec2 p) const override { return object().containsWorldPoint(p); }
  void onPointerDown(const pc::PointerEvent&) override { got.push_back("down"); }
  void onPointerClick(const pc::PointerEvent&) override { got.push_back("click"); }
  void onBeginDrag(const pc::PointerEvent&) override { got.push_back("begin"); }
  void onDrag(const pc::PointerEvent&) override { got.push_back("drag"); }
  void onEndDrag(const pc::PointerEvent&) override { got.push_back("end"); }
};

// Declare it before the World: locals are destroyed in reverse order, so the list is still there
// for any notes made while the world is torn down. Use one at a time, as a second would take
// gEvents over and set it to null when it goes.
struct EventLog {
  std::vector<std::string> events;
  EventLog() { gEvents = &events; }
  ~EventLog() { gEvents = nullptr; }
};

TEST(World, LifecycleOrder) {
  EventLog log;
  pc::World world;
  auto* o = world.createObject("A");
  o->addComponent<Lifecycle>()->label = "a";
  // awake and enable run inside addComponent, before the label is assigned, hence the empty name
  // in front of the colon.
  EXPECT_EQ(log.events, (std::vector<std::string>{":awake", ":enable"}));
  log.events.clear();
  world.step(1 / 60.f);
  world.step(1 / 60.f);
  // start comes once, just before the first update; the second frame has the update alone.
  EXPECT_EQ(log.events, (std::vector<std::string>{"a:start", "a:update", "a:update"}));
  log.events.clear();
  o->setActive(false);
  world.step(1 / 60.f);
  world.destroy(o);
  world.step(1 / 60.f);
  // Hiding has already called onDisable, so the destroy adds no second one, and the inactive
  // object gets no update in the steps around it.
  EXPECT_EQ(log.events, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST(World, HeldLifecycleWaitsForTheWholeBatch) {
  EventLog log;
  pc::World world;
  world.holdLifecycle();
  auto* parent = world.createObject("P");
  parent->addComponent<Lifecycle>()->label = "p";
  auto* child = world.createObject("C", parent);
  child->addComponent<Lifecycle>()->label = "c";
  EXPECT_TRUE(log.events.empty());
  // Nothing wakes until here, so the labels set meanwhile are in place and the events carry them,
  // unlike in LifecycleOrder. The parent goes through both awake and enable before the child's
  // awake.
  world.releaseLifecycle();
  EXPECT_EQ(log.events, (std::vector<std::string>{"p:awake", "p:enable", "c:awake", "c:enable"}));
}

TEST(World, InactiveObjectAwakesWhenFirstActivated) {
  EventLog log;
  pc::World world;
  auto* o = world.createObject("A");
  o->setActive(false);
  o->addComponent<Lifecycle>()->label = "a";
  world.step(1 / 60.f);
  EXPECT_TRUE(log.events.empty());
  // Activating wakes and enables the component; start still waits for the next step, where it
  // comes before update.
  o->setActive(true);
  world.step(1 / 60.f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update"}));
}

// Whatever deactivates an object while it wakes (loader or plain addComponent), nothing on it is
// enabled while it is inactive; it all wakes and enables once the object is shown.
TEST(World, ObjectDeactivatedWhileWakingEnablesNothingUntilShown) {
  // When held, all three components exist before the first awake; when direct, the panel is
  // already inactive by the time the second one is added. Both ways must leave the same events.
  for (const bool held : {false, true}) {
    EventLog log;
    pc::World world;
    if (held) world.holdLifecycle();
    auto* panel = world.createObject("Panel");
    panel->addComponent<HidesItself>();
    panel->addComponent<Lifecycle>()->label = "b";
    world.createObject("Child", panel)->addComponent<Lifecycle>()->label = "c";
    if (held) world.releaseLifecycle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"h:awake"})) << (held ? "held" : "direct");
    log.events.clear();
    panel->setActive(true);
    // h is not woken again, since its awake has run; it gets just the enable it missed. b and c
    // had not woken yet, so each gets awake and then enable.
    EXPECT_EQ(log.events, (std::vector<std::string>{"h:enable", "b:awake", "b:enable", "c:awake", "c:enable"}))
        << (held ? "held" : "direct");
  }
}

// A destroy asked for while the end-of-frame destroys are applied belongs to the same frame.
TEST(World, DestroyFromADestroyHookTakesEffectInTheSameFrame) {
  EventLog log;
  pc::World world;
  auto* pet = world.createObject("Pet");
  auto* shadow = world.createObject("Shadow");
  auto* p = pet->addComponent<DestroysPartner>();
  p->label = "pet";
  p->partner = shadow->handle();
  shadow->addComponent<Lifecycle>()->label = "shadow";
  pc::Handle<pc::SceneObject> hs = shadow->handle();
  world.step(1 / 60.f);
  // Drops the start and update events of the first step, so the list checked below holds a single
  // frame.
  log.events.clear();
  world.destroy(pet);
  world.step(1 / 60.f);
  EXPECT_FALSE(hs) << "the shadow goes in the frame its pet went";
  EXPECT_EQ(log.events, (std::vector<std::string>{"pet:update", "shadow:update", "pet:disable", "pet:destroy",
                                                  "shadow:disable", "shadow:destroy"}));
}

TEST(World, DestroyHookMayAddComponentsToItsDyingObject) {
  pc::World world;
  auto* o = world.createObject("A");
  pc::Handle<Lifecycle> late;
  o->addComponent<AddsWhileDying>()->late = &late;
  pc::Handle<pc::SceneObject> h = o->handle();
  world.destroy(o);
  // The hook adds its component while this step is applying the destroy, so the same removal has
  // to catch the newcomer too.
  world.step(1 / 60.f);
  EXPECT_FALSE(h);
  EXPECT_FALSE(late) << "a component added to a dying object dies with it";
}

TEST(World, DestroyTakesEffectAtTheEndOfTheFrame) {
  pc::World world;
  auto* o = world.createObject("A");
  auto* child = world.createObject("B", o);
  pc::Handle<pc::SceneObject> h = o->handle();
  pc::Handle<pc::SceneObject> hc = child->handle();
  pc::Handle<Lifecycle> hcomp = child->addComponent<Lifecycle>()->handle<Lifecycle>();
  // The child and its component have handles of their own because destroying the parent must take
  // the whole subtree with it.
  world.destroy(o);
  EXPECT_TRUE(h) << "still there during the frame";
  EXPECT_EQ(world.find("A"), o);
  world.step(1 / 60.f);
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hcomp);
  EXPECT_EQ(world.find("A"), nullptr);

  auto* later = world.createObject("Later");
  pc::Handle<pc::SceneObject> hl = later->handle();
  world.destroy(later, 0.5f);
  // 29 frames are about 0.483 s, short of the 0.5 s delay. The two frames after the check bring it
  // to about 0.517 s, so the result does not hang on which side of 0.5 rounding puts frame 30.
  for (int i = 0; i < 29; ++i) world.step(1 / 60.f);
  EXPECT_TRUE(hl);
  world.step(1 / 60.f);
  world.step(1 / 60.f);
  EXPECT_FALSE(hl);
}

// Physics steps of 0.02 s per frame, for a few frame times.
TEST(World, PhysicsStepsPerFrame) {
  struct Case {
    float dt;
    std::vector<int> perFrame;
  };
  // Time left over from one frame carries into the next. At 1/60 s the first frame has 0.0167 s,
  // too little for a step; the second has 0.0333 s, which gives one step and leaves 0.0133 s. The
  // leftover shrinks by 0.0033 s a frame until the sixth uses it up, so the seventh is again
  // without a step. At 0.05 s the leftover alternates between 0.01 s and nothing, hence 2, 3, 2,
  // 3.
  const Case cases[] = {
      {1 / 60.f, {0, 1, 1, 1, 1, 1, 0, 1}},
      {1 / 30.f, {1, 2, 2, 1, 2, 2}},
      {0.02f, {1, 1, 1, 1}},
      {0.05f, {2, 3, 2, 3}},
  };
  for (const auto& c : cases) {
    pc::World world;
    auto* comp = world.createObject("A")->addComponent<Lifecycle>();
    std::vector<int> got;
    for (std::size_t i = 0; i < c.perFrame.size(); ++i) {
      const int before = comp->fixedSteps;
      world.step(c.dt);
      got.push_back(comp->fixedSteps - before);
    }
    EXPECT_EQ(got, c.perFrame) << "dt " << c.dt;
  }
}

TEST(World, FindByNameAndPath) {
  pc::World world;
  auto* canvas = world.createObject("Canvas");
  auto* menus = world.createObject("Menus", canvas);
  auto* home = world.createObject("ButtonHome", menus);
  auto* hidden = world.createObject("Hidden", canvas);
  hidden->setActive(false);
  EXPECT_EQ(world.findPath("Canvas/Menus/ButtonHome"), home);
  // A leading slash makes no difference here. A path given to an object, as in the next check,
  // starts at its children instead of at the roots.
  EXPECT_EQ(world.findPath("/Canvas/Menus"), menus);
  EXPECT_EQ(canvas->find("Menus/ButtonHome"), home);
  EXPECT_EQ(world.findPath("Canvas/Nope"), nullptr);
  EXPECT_EQ(world.find("ButtonHome"), home);
  EXPECT_EQ(world.find("Hidden"), nullptr) << "find by name sees active objects only";
  EXPECT_EQ(world.findPath("Canvas/Hidden"), hidden) << "paths reach inactive objects";
  EXPECT_EQ(home->path(), "Canvas/Menus/ButtonHome");
}

// By name, the first active match in draw order wins: parents before their children, earlier
// siblings (and their whole subtrees) before later ones, earlier roots before later ones.
TEST(World, FindByNameTakesTheFirstActiveMatchInDrawOrder) {
  pc::World world;
  auto* first = world.createObject("First");
  auto* hidden = world.createObject("Hidden", first);
  hidden->setActive(false);
  // Active itself but under a hidden parent, so it must be passed over: activity in the hierarchy
  // is what counts.
  world.createObject("Target", hidden);
  auto* early = world.createObject("Early", first);
  auto* deep = world.createObject("Target", world.createObject("Deeper", early));
  auto* later = world.createObject("Target", first);
  auto* second = world.createObject("Target");
  // deep lies further down than later yet wins, because Early's whole subtree comes before Early's
  // next sibling.
  EXPECT_EQ(world.find("Target"), deep);
  deep->setActive(false);
  EXPECT_EQ(world.find("Target"), later);
  first->setActive(false);
  EXPECT_EQ(world.find("Target"), second);
  EXPECT_EQ(world.find("Nothing"), nullptr);
  // Names change too: the answers follow them.
  second->setName("Renamed");
  EXPECT_EQ(world.find("Target"), nullptr);
  EXPECT_EQ(world.find("Renamed"), second);
  early->setName("Nothing");
  EXPECT_EQ(world.find("Nothing"), nullptr) << "inside an inactive root";
  first->setActive(true);
  EXPECT_EQ(world.find("Nothing"), early);
}

TEST(World, ReparentKeepsWorldOrLocalPlacement) {
  pc::World world;
  auto* a = world.createObject("A");
  a->setLocalPosition({100, 50, 0});
  a->setLocalScale({2, 2, 1});
  auto* b = world.createObject("B");
  b->setLocalPosition({10, 10, 0});
  // Keeping the world x of 10 under a parent at 100 with scale 2 needs a local x of (10 - 100) / 2
  // = -45, and a local scale of 0.5 to keep the world scale at 1.
  b->setParent(a, true);
  EXPECT_FLOAT_EQ(b->position().x, 10);
  EXPECT_FLOAT_EQ(b->localPosition().x, -45);
  EXPECT_FLOAT_EQ(b->lossyScale().x, 1);
  // Here the local x of -45 is kept and becomes the world x of a root. Back under A, the same
  // local value gives 100 + 2 * -45 = 10.
  b->setParent(nullptr, false);
  EXPECT_FLOAT_EQ(b->position().x, -45);
  b->setParent(a, false);
  b->setAsFirstSibling();
  EXPECT_FLOAT_EQ(b->position().x, 100 - 90);
  EXPECT_EQ(b->siblingIndex(), 0);
}

TEST(World, MessagesReachEveryComponentThatTakesThem) {
  pc::World world;
  auto* o = world.createObject("A");
  auto* c1 = o->addComponent<Lifecycle>();
  auto* c2 = o->addComponent<Lifecycle>();
  EXPECT_TRUE(o->sendMessage("SetValue", 7));
  EXPECT_EQ(c1->messageValue, 7);
  EXPECT_EQ(c2->messageValue, 7);
  EXPECT_FALSE(o->sendMessage("NoSuchOperation"));
  std::size_t errors = 0;
  {
    pc::test::LogCapture log;
    // The result tells whether the operation was found, not whether the argument fitted. The two
    // components log one error each, which makes the count of 2 below.
    EXPECT_TRUE(o->sendMessage("SetValue", std::string("seven"))) << "taken, but the argument does not fit";
    errors = log.errors.size();
  }
  EXPECT_EQ(c1->messageValue, 7);
  EXPECT_EQ(errors, 2u);
}

TEST(World, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  pc::World world;
  auto* outside = world.createObject("Outside");
  auto* root = world.createObject("Pet");
  auto* head = world.createObject("Head", root);
  auto* rootComp = root->addComponent<Lifecycle>();
  rootComp->label = "root";
  rootComp->partner = head->handle();
  auto* headComp = head->addComponent<Lifecycle>();
  headComp->partner = outside->handle();
  auto* holder = world.createObject("Holder");
  holder->setLocalPosition({500, 0, 0});

  auto* copy = world.instantiate(*root, holder, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_FLOAT_EQ(copy->position().x, 500);
  auto* copyComp = copy->getComponent<Lifecycle>();
  ASSERT_NE(copyComp, nullptr);
  EXPECT_EQ(copyComp->label, "root");
  EXPECT_EQ(copyComp->partner.get(), copy->findChild("Head")) << "inner reference points at the copy";
  EXPECT_EQ(copy->findChild("Head")->getComponent<Lifecycle>()->partner.get(), outside) << "outer reference is kept";

  // A callback's object argument is a reference too.
  rootComp->calls.add({head->handle(), "Lifecycle", "Show", pc::Arg(head->handle())});
  // A second copy is needed because the first was made before the callback was added. The
  // callback's target and its argument both lie inside the original, so both must move to this
  // copy.
  auto* copy2 = world.instantiate(*root, holder, false);
  copy2->getComponent<Lifecycle>()->calls.invoke();
  pc::SceneObject* copyHead = copy2->findChild("Head");
  EXPECT_EQ(copyHead->getComponent<Lifecycle>()->shown.get(), copyHead) << "callback argument points at the copy";
  EXPECT_FALSE(headComp->shown) << "the original is not called";
}

// Without worldPositionStays the copy takes the original's local values (as a root or under
// the new parent); with it, the original's world position, rotation and scale.
TEST(World, InstantiateKeepsLocalOrWorldPlacement) {
  struct Case {
    const char* name;
    bool underHolder;
    bool worldStays;
    pc::Vec3 position;
    float scale;
  };
  // The original's world x is 100 + 2 * 10 = 120, its y 2 * 5 = 10 and its scale 2 * 1.5 = 3. Its
  // local values under the holder give x 500 + 0.5 * 10 = 505, y 0.5 * 5 = 2.5 and scale 0.5 * 1.5
  // = 0.75.
  const Case cases[] = {
      {"root, local values", false, false, {10, 5, 0}, 1.5f},
      {"root, world values", false, true, {120, 10, 0}, 3},
      {"under holder, local values", true, false, {505, 2.5f, 0}, 0.75f},
      {"under holder, world values", true, true, {120, 10, 0}, 3},
  };
  for (const Case& c : cases) {
    pc::World world;
    auto* parent = world.createObject("Parent");
    parent->setLocalPosition({100, 0, 0});
    parent->setLocalScale({2, 2, 1});
    auto* original = world.createObject("Original", parent);
    original->setLocalPosition({10, 5, 0});
    original->setLocalScale({1.5f, 1.5f, 1});
    original->setLocalEulerAngles({0, 0, 30});
    auto* holder = world.createObject("Holder");
    holder->setLocalPosition({500, 0, 0});
    holder->setLocalScale({0.5f, 0.5f, 1});

    auto* copy = world.instantiate(*original, c.underHolder ? holder : nullptr, c.worldStays);
    EXPECT_EQ(copy->parent(), c.underHolder ? holder : nullptr) << c.name;
    EXPECT_NEAR(copy->position().x, c.position.x, 1e-3) << c.name;
    EXPECT_NEAR(copy->position().y, c.position.y, 1e-3) << c.name;
    EXPECT_NEAR(copy->lossyScale().x, c.scale, 1e-5) << c.name;
    EXPECT_NEAR(copy->lossyScale().y, c.scale, 1e-5) << c.name;
    // Neither the parent nor the holder is turned, so the angle is 30 in all four cases.
    EXPECT_NEAR(copy->eulerAngles().z, 30, 1e-4) << c.name;
  }
}

TEST(World, PointerGoesToTopmostAndBubblesToHandlers) {
  pc::World world;
  auto* back = world.createObject("Back");
  back->rect().sizeDelta = {400, 400};
  back->setLocalPosition({200, 200, 0});
  auto* backProbe = back->addComponent<Probe>();
  // Made after Back, so it lies on top. It spans 150 to 250 on each axis and Back spans 0 to 400,
  // so a tap at (50, 50) meets Back alone.
  auto* front = world.createObject("Front");
  front->rect().sizeDelta = {100, 100};
  front->setLocalPosition({200, 200, 0});
  auto* frontProbe = front->addComponent<Probe>();

  auto tap = [&](pc::Vec2 p) {
    world.input().queue({pc::PointerAction::Type::Press, p});
    world.step(1 / 60.f);
    world.input().queue({pc::PointerAction::Type::Release, p});
    world.step(1 / 60.f);
  };
  tap({200, 200});
  EXPECT_EQ(frontProbe->got, (std::vector<std::string>{"down", "click"}));
  EXPECT_TRUE(backProbe->got.empty());
  tap({50, 50});
  EXPECT_EQ(backProbe->got, (std::vector<std::string>{"down", "click"}));

  // A drag past the threshold is not a click.
  frontProbe->got.clear();
  world.input().queue({pc::PointerAction::Type::Press, {200, 200}});
  // 5 units from the press is within the threshold and brings no event; the move to 230, 30 units
  // away, brings both "begin" and the first "drag". All four actions are queued up front and
  // handled in order within one step.
  world.input().queue({pc::PointerAction::Type::Move, {205, 200}});
  world.input().queue({pc::PointerAction::Type::Move, {230, 200}});
  world.input().queue({pc::PointerAction::Type::Release, {230, 200}});
  world.step(1 / 60.f);
  EXPECT_EQ(frontProbe->got, (std::vector<std::string>{"down", "begin", "drag", "end"}));
}

}  // namespace

namespace {

TEST(World, DestroyingAnOlderWorldKeepsTheCurrentOne) {
  auto older = std::make_unique<pc::World>();
  pc::World newer;
  EXPECT_EQ(pc::World::current(), &newer);
  // The newer world is current by now, so the older one's destruction must not reset current().
  older.reset();
  EXPECT_EQ(pc::World::current(), &newer);
}

}  // namespace

namespace {

class StartsFirst : public pc::Component {
 public:
  std::vector<std::string> order;
  void start() override { order.push_back("start"); }
  void fixedUpdate() override {
    // The cap of three entries keeps just the opening of the first frame. 0.05 s holds two physics
    // steps of 0.02 s, so "start" and two "fixed" fill the list and the update after them is not
    // recorded.
    if (order.size() < 3) order.push_back("fixed");
  }
  void update() override {
    if (order.size() < 3) order.push_back("update");
  }
};

TEST(World, StartComesBeforeTheFirstPhysicsStep) {
  pc::World world;
  auto* c = world.createObject("A")->addComponent<StartsFirst>();
  world.step(0.05f);  // a long frame: physics steps run before the frame's updates
  EXPECT_EQ(c->order, (std::vector<std::string>{"start", "fixed", "fixed"}));
}

}  // namespace

namespace {

class FlushCounter : public pc::WorldObserver {
 public:
  int flushes = 0;
  void flushed() override { ++flushes; }
};

// Another program holding the store's write lock: the frame loop tries the waiting changes
// again about once a second, without logging each miss, and tells the observers once written.
TEST(World, ChangesThatMetABusyStoreAreWrittenByALaterFrame) {
  pc::test::TempDir dir;
  const auto file = dir.path() / "store.sqlite3";
  pc::WorldServices services;
  services.store = pc::KeyValueStore::openFile(file);
  ASSERT_EQ(services.store->file(), file);
  pc::World world(std::move(services));
  FlushCounter counter;
  world.addObserver(&counter);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the world's
  // flush meets a busy file for as long as this transaction is open.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  world.store().setInt("LevelReward", 4);
  pc::test::LogCapture log(true);
  EXPECT_FALSE(world.flushStore().ok());
  // The wait is in real time, not in stepped time: 1.3 s leaves room for a retry when they come
  // about once a second.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
  while (std::chrono::steady_clock::now() < until) world.step(1.0f / 60.0f);
  EXPECT_EQ(world.store().pendingCount(), 1u) << "still locked";
  // The one error comes from the direct flushStore() call above.
  EXPECT_EQ(log.errors.size(), 1u) << "the tries while locked are not logged";

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // The deadline ends the loop if no retry succeeds, so the test fails at the next check instead
  // of running on.
  const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
  while (world.store().pendingCount() > 0 && std::chrono::steady_clock::now() < later) world.step(1.0f / 60.0f);
  EXPECT_EQ(world.store().pendingCount(), 0u);
  EXPECT_EQ(counter.flushes, 1);
  EXPECT_TRUE(log.has("the file is free again"));
  sqlite3_close(other);
  // counter is declared after world and so is destroyed before it; removing it here keeps the
  // world from holding a pointer to a dead observer.
  world.removeObserver(&counter);
  // Reading the file separately shows that the value reached the disk and not just the store's
  // memory. front() is enough because the test sets a single key.
  EXPECT_EQ(pc::KeyValueStore::readFile(file).value().front().intValue, 4);
}

}  // namespace
