#include "platform/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/assets/AssetRoot.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/Shortcuts.h"
#include "platform/core/SystemRegistry.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/SystemLocalClock.h"

namespace pc {
namespace {

World* gCurrent = nullptr;

// Reports every request and query to the world's observers, then passes it on.
class TracedNativeBridge final : public NativeBridge {
 public:
  TracedNativeBridge(World& world, NativeBridge& inner) : world_(world), inner_(inner) {}
  Status request(int code, std::string_view arg) override {
    world_.notify([&](WorldObserver& o) { o.nativeRequest(code, arg); });
    return inner_.request(code, arg);
  }
  Result<bool> queryFlag(std::string_view method) override {
    auto r = inner_.queryFlag(method);
    world_.notify([&](WorldObserver& o) { o.nativeQuery(method, r.ok() ? (r.value() ? "true" : "false") : "error"); });
    return r;
  }
  Result<std::string> queryText(std::string_view method) override {
    auto r = inner_.queryText(method);
    world_.notify([&](WorldObserver& o) { o.nativeQuery(method, r.ok() ? std::string_view(r.value()) : "error"); });
    return r;
  }

 private:
  World& world_;
  NativeBridge& inner_;
};

class NoScenes final : public SceneSource {
 public:
  bool hasScene(std::string_view) const override { return false; }
  Status instantiate(std::string_view name, World&) override {
    return Status::fail("no scene source to load '" + std::string(name) + "' from");
  }
};

}  // namespace

World* World::current() { return gCurrent; }

World::World(WorldServices services)
    : scheduler_(time_),
      store_(services.store ? std::move(services.store) : KeyValueStore::inMemory()),
      clock_(services.clock ? std::move(services.clock) : std::make_unique<SystemLocalClock>()),
      random_(std::make_unique<Random>(services.seed)),
      seed_(services.seed),
      native_(services.native ? std::move(services.native) : std::make_unique<NullNativeBridge>()),
      scenes_(services.scenes ? std::move(services.scenes) : std::make_unique<NoScenes>()),
      host_(services.host ? std::move(services.host) : std::make_unique<AppHost>()),
      assets_(services.assetRoot.empty() ? AssetRoot::standard().string() : services.assetRoot),
      pointer_(std::make_unique<PointerDispatcher>(*this)) {
  chosenPet_ = services.chosenPet;
  collidersPerLoad_ = services.collidersPerLoad;
  tracedNative_ = std::make_unique<TracedNativeBridge>(*this, *native_);
  gCurrent = this;
  SystemRegistry::installAll(*this);
}

World::~World() {
  World* const previous = gCurrent;
  gCurrent = this;
  // Objects go first, in order, so every component sees onDisable/onDestroy and its routines are
  // stopped while the scheduler and the services still exist.
  while (!roots_.empty()) destroyNow(*roots_.back());
  systems_.clear();
  // Another world that was current stays current (tests may keep an older world alive).
  gCurrent = previous == this ? nullptr : previous;
}

NativeBridge& World::native() { return *tracedNative_; }

Status World::flushStore() {
  auto s = store_->flush();
  if (!s.ok())
    Log::error("store flush failed: " + s.error());
  else
    notify([](WorldObserver& o) { o.flushed(); });
  return s;
}

SceneObject* World::pointerTaker(Vec2 screen) const { return pointer_->takerAt(screen); }

void World::removeObserver(WorldObserver* o) { std::erase(observers_, o); }

// --- objects ---

SceneObject* World::createObject(std::string name, SceneObject* parent) {
  structureChanged();
  auto o = std::make_shared<SceneObject>(*this, std::move(name));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  return o.get();
}

void World::addRoot(SceneObject::Ptr o) {
  structureChanged();
  roots_.push_back(std::move(o));
}

SceneObject::Ptr World::removeRoot(SceneObject& o) {
  // From the back, as children are: a scene is torn down last root first.
  auto it = std::find_if(roots_.rbegin(), roots_.rend(), [&](const SceneObject::Ptr& p) { return p.get() == &o; });
  if (it == roots_.rend()) return nullptr;
  structureChanged();
  SceneObject::Ptr p = *it;
  roots_.erase(std::next(it).base());
  return p;
}

namespace {
// The first match in draw order below `o`, stopping there: game code looks objects up by name
// every frame, and a match is usually near the top.
SceneObject* firstActiveNamed(SceneObject& o, std::string_view name) {
  if (!o.activeSelf()) return nullptr;
  if (o.name() == name && o.alive()) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (SceneObject* found = firstActiveNamed(*o.child(i), name)) return found;
  return nullptr;
}
}  // namespace

SceneObject* World::find(std::string_view name) const {
  const bool remember = Shortcuts::on();
  if (remember) {
    if (foundAt_ != structure_) {
      foundByName_.clear();
      foundAt_ = structure_;
    }
    for (const auto& [known, object] : foundByName_)
      if (known == name) return object;
  }
  SceneObject* found = nullptr;
  for (std::size_t i = 0; i < roots_.size() && !found; ++i) found = firstActiveNamed(*roots_[i], name);
  if (remember && foundByName_.size() < 16) foundByName_.emplace_back(std::string(name), found);
  return found;
}

SceneObject* World::findPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != rootName || !r->alive()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* o = r->find(path.substr(slash + 1)); o && o != r.get()) return o;
  }
  return nullptr;
}

void World::keepAcrossLoads(SceneObject& object) {
  // Only a root survives a load; a child is kept by keeping its root.
  SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  root->keepAcrossLoads_ = true;
}

void World::destroy(SceneObject* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  pendingDestroys_.push_back({object->handle(), {}, time_.time + delaySeconds});
}

void World::destroyImmediate(SceneObject* object) {
  if (object && object->alive()) destroyNow(*object);
}

void World::destroy(Component* component) {
  if (!component || !component->alive()) return;
  pendingDestroys_.push_back({{}, component->handle<Component>(), time_.time});
}

// --- lifecycle ---

void World::componentAttached(Component& c) {
  if (!c.object().activeInHierarchy()) return;
  if (lifecycleHold_ > 0) {
    heldComponents_.push_back(c.handle<Component>());
    return;
  }
  callAwake(c);
  if (c.enabled()) callEnable(c);
}

void World::releaseLifecycle() {
  if (lifecycleHold_ == 0 || --lifecycleHold_ > 0) return;
  auto held = std::move(heldComponents_);
  heldComponents_.clear();
  for (auto& h : held) {
    Component* c = h.get();
    if (!c || !c->object().activeInHierarchy()) continue;
    callAwake(*c);
    if (c->enabled() && c->alive()) callEnable(*c);
  }
}

// Both check the object is still active: a hook that ran just before (another component's awake
// or onEnable, even this one's awake) may have deactivated it. The rest wakes when it is shown.
void World::callAwake(Component& c) {
  if (c.awoken_ || !c.object().activeInHierarchy()) return;
  c.awoken_ = true;
  pendingStart_.push_back(c.handle<Component>());
  c.awake();
}

void World::callEnable(Component& c) {
  if (c.enabledCalled_ || !c.awoken_ || !c.object().activeInHierarchy()) return;
  c.enabledCalled_ = true;
  c.onEnable();
}

void World::callDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

void World::awakeAndEnable(SceneObject& o) {
  if (!o.activeSelf_) return;
  auto comps = o.components_;
  for (auto& c : comps) {
    if (!c->alive()) continue;
    if (lifecycleHold_ > 0 && !c->awoken_) {
      heldComponents_.push_back(c->handle<Component>());
      continue;
    }
    callAwake(*c);
    if (c->enabled() && c->alive()) callEnable(*c);
  }
  auto children = o.children_;
  for (auto& ch : children) awakeAndEnable(*ch);
}

void World::disableTree(SceneObject& o) {
  auto comps = o.components_;
  for (auto& c : comps) {
    callDisable(*c);
    c->stopAllRoutines();
  }
  auto children = o.children_;
  for (auto& ch : children) disableTree(*ch);
}

void World::destroyNow(SceneObject& object) {
  SceneObject::Ptr keep = object.shared_from_this();
  structureChanged();
  if (object.activeInHierarchy()) disableTree(object);
  // Children first, so a component's onDestroy still finds its parent.
  while (!object.children_.empty()) destroyNow(*object.children_.back());
  // By index and by value: onDestroy may add components to this object, which die with it.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    const std::shared_ptr<Component> c = object.components_[i];
    if (c->awoken_) c->onDestroy();
    c->stopAllRoutines();
    scheduler_.cancelInvoke(c.get(), {});
    c->markDead();
    structureChanged();
  }
  object.markDead();
  structureChanged();
  if (object.parent_)
    object.detachFromParent();
  else
    removeRoot(object);
  object.components_.clear();
}

// --- copies ---

namespace {

struct CopyPair {
  const Component* original;
  Component* copy;
};

SceneObject::Ptr copyTree(World& world, const SceneObject& o, ObjectRemap& remap, std::vector<CopyPair>& pairs,
                          SceneObject* parent) {
  SceneObject* c = world.createObject(o.name(), parent);
  c->setTag(o.tag());
  c->setLayer(o.layer());
  c->setActive(o.activeSelf());
  c->setLocalPosition(o.localPosition());
  c->setLocalEulerAngles(o.localEulerAngles());
  c->setLocalScale(o.localScale());
  if (const RectTransform* r = o.rectIfAny()) c->rect() = *r;
  SceneObject::Ptr ptr = c->shared_from_this();
  remap.add(&o, std::static_pointer_cast<void>(ptr));
  for (auto& comp : o.components()) {
    if (!comp->alive()) continue;
    Component* made = c->addComponent(comp->typeInfo());
    if (!made) continue;
    made->setEnabled(comp->enabled());
    auto shared = made->handle<Component>().lock();
    remap.add(dynamic_cast<const void*>(comp.get()), std::shared_ptr<void>(shared, dynamic_cast<void*>(made)));
    pairs.push_back({comp.get(), made});
  }
  for (auto& ch : o.children()) copyTree(world, *ch, remap, pairs, c);
  return ptr;
}

}  // namespace

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
  holdLifecycle();
  ObjectRemap remap;
  std::vector<CopyPair> pairs;
  // Built as a root first, so the copy's lifecycle waits until it has its final place and fields.
  SceneObject::Ptr copy = copyTree(*this, original, remap, pairs, nullptr);
  for (const CopyPair& p : pairs)
    for (const TypeInfo* t = &p.original->typeInfo(); t; t = t->base())
      for (const FieldInfo& f : t->ownFields()) f.copy(*p.original, *p.copy, remap);
  if (worldPositionStays) {
    // The copy is a root here: its local values are world values.
    copy->setPosition(original.position());
    copy->setEulerAngles(original.eulerAngles());
    copy->setLocalScale(original.lossyScale());
  }
  if (parent) copy->setParent(parent, worldPositionStays);
  releaseLifecycle();
  return copy.get();
}

// --- scenes ---

bool World::hasScene(std::string_view name) const { return scenes_->hasScene(name); }

Status World::loadScene(std::string_view name) {
  if (!scenes_->hasScene(name)) return Status::fail("there is no scene named '" + std::string(name) + "'");
  pendingScene_ = std::string(name);
  pendingSceneFrames_ = 0;
  return {};
}

Status World::loadSceneAsync(std::string_view name) {
  if (!scenes_->hasScene(name)) return Status::fail("there is no scene named '" + std::string(name) + "'");
  pendingScene_ = std::string(name);
  pendingSceneFrames_ = 1;
  return {};
}

void World::unloadScene(const std::vector<SceneObject::Ptr>& previousRoots) {
  for (auto& s : systems_) s->beforeSceneUnload(*this);
  pointer_->cancel();
  for (auto it = previousRoots.rbegin(); it != previousRoots.rend(); ++it)
    if (!(*it)->keepAcrossLoads_ && (*it)->alive()) destroyNow(**it);
}

Status World::loadSceneNow(std::string_view name) {
  if (!scenes_->hasScene(name)) {
    Status s = Status::fail("there is no scene named '" + std::string(name) + "'");
    Log::error("loading scene '" + std::string(name) + "' failed: " + s.error());
    return s;
  }
  // Staging: the new scene's roots are appended beside the current ones, with their lifecycle
  // held, so the current scene is only unloaded (its onDisable/onDestroy before any of the new
  // scene's awake) once the new one is complete. The new scene loads its assets afresh.
  const std::vector<SceneObject::Ptr> previous = roots_;
  assets_.clear();
  holdLifecycle();
  Status s = scenes_->instantiate(name, *this);
  if (!s.ok()) {
    // A source must leave nothing behind on failure; make sure of it before anything wakes.
    for (std::size_t i = roots_.size(); i-- > 0;) {
      SceneObject::Ptr r = roots_[i];
      if (std::find(previous.begin(), previous.end(), r) == previous.end()) destroyNow(*r);
    }
    releaseLifecycle();
    Log::error("loading scene '" + std::string(name) + "' failed: " + s.error());
    return s;
  }
  unloadScene(previous);
  releaseLifecycle();
  sceneName_ = std::string(name);
  notify([&](WorldObserver& o) { o.sceneLoaded(sceneName_); });
  return {};
}

void World::applyPendingLoad() {
  if (pendingScene_.empty()) return;
  if (pendingSceneFrames_ > 0) {
    --pendingSceneFrames_;
    return;
  }
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  pendingSceneFrames_ = -1;
  if (Status s = loadSceneNow(name); !s.ok()) failedSceneLoad_ = "cannot load the scene '" + name + "': " + s.error();
}

void World::sceneNeedFailed(std::string message) {
  if (!failedSceneLoad_) failedSceneLoad_ = "the scene '" + sceneName_ + "' cannot be played: " + std::move(message);
}

// --- messages and app ---

void World::postNativeMessage(std::string objectName, std::string operation, std::string text) {
  nativeMessages_.push_back({std::move(objectName), std::move(operation), std::move(text)});
}

void World::deliverNativeMessages() {
  if (nativeMessages_.empty()) return;
  auto messages = std::move(nativeMessages_);
  nativeMessages_.clear();
  for (auto& m : messages) {
    SceneObject* target = find(m.object);
    if (!target) {
      Log::error("native message to '" + m.object + "' dropped: no active object of that name");
      continue;
    }
    if (!target->sendMessage(m.operation, Arg(m.text)))
      Log::error("native message '" + m.operation + "' to '" + m.object + "' dropped: no component takes it");
  }
}

void World::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (paused) pointer_->cancel();
  collectActiveComponents();
  auto comps = frameComponents_;
  for (Component* c : comps)
    if (c->isActiveAndEnabled()) c->onApplicationPause(paused);
  for (auto& s : systems_) s->pausedChanged(*this, paused);
}

void World::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  collectActiveComponents();
  auto comps = frameComponents_;
  for (Component* c : comps)
    if (c->isActiveAndEnabled()) c->onApplicationQuit();
  // The last chance to write: worth a wait for a lock that another program is about to drop.
  store_->setBusyWait(std::chrono::seconds(2));
  (void)flushStore();
  notify([](WorldObserver& o) { o.quit(); });
}

// --- the loop ---

void World::collectActiveComponents() {
  if (collectedStructure_ == structure_ && Shortcuts::on()) return;
  collectedStructure_ = structure_;
  frameComponents_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  animated_.clear();
  const bool shortcuts = Shortcuts::on();
  visitActive([this, shortcuts](SceneObject& o) {
    for (auto& c : o.components_) {
      if (!c->enabled_ || !c->alive()) continue;
      frameComponents_.push_back(c.get());
      const unsigned hooks = shortcuts ? c->typeInfo().frameHooks() : kAllFrameHooks;
      if (hooks & kFixedUpdate) fixedUpdaters_.push_back(c.get());
      if (hooks & kUpdate) updaters_.push_back(c.get());
      if (hooks & kAnimate) animated_.push_back(c.get());
    }
  });
}

void World::runPhysicsStep() {
  time_.fixedTime += time_.fixedDeltaTime;
  time_.inPhysicsStep = true;
  time_.time = time_.fixedTime;
  time_.deltaTime = time_.fixedDeltaTime;
  collectActiveComponents();
  for (Component* c : fixedUpdaters_)
    if (c->isActiveAndEnabled()) c->fixedUpdate();
  for (auto& s : systems_) s->physicsStep(*this, time_.fixedDeltaTime);
  scheduler_.resumePhysicsWaiters();
  time_.inPhysicsStep = false;
  time_.time = time_.frameStartTime;
  time_.deltaTime = time_.frameDeltaTime;
}

// The pointer and back-key actions queued since the last frame, in order: they update the
// frame's input state and reach the pointer dispatcher (not while paused).
void World::applyQueuedInput() {
  input_.downThisFrame_ = input_.upThisFrame_ = input_.backThisFrame_ = false;
  input_.frameStart_ = input_.position_;
  input_.processing_.swap(input_.queued_);
  for (const PointerAction& a : input_.processing_) {
    switch (a.type) {
      case PointerAction::Type::Press:
        input_.position_ = a.position;
        input_.held_ = true;
        input_.downThisFrame_ = true;
        if (!paused_) pointer_->press(a.position);
        break;
      case PointerAction::Type::Move:
        input_.position_ = a.position;
        if (!paused_) pointer_->move(a.position);
        break;
      case PointerAction::Type::Release:
        input_.position_ = a.position;
        input_.held_ = false;
        input_.upThisFrame_ = true;
        if (!paused_) pointer_->release(a.position);
        break;
      case PointerAction::Type::Back: input_.backThisFrame_ = true; break;
    }
  }
  input_.processing_.clear();
  input_.frameDelta_ = input_.position_ - input_.frameStart_;
}

void World::step(float dt) {
  World* previous = gCurrent;
  gCurrent = this;
  dt = std::clamp(dt, 0.0f, time_.maximumDeltaTime);
  ++time_.frameCount;
  time_.frameStartTime += dt;
  time_.frameDeltaTime = dt;
  time_.time = time_.frameStartTime;
  time_.deltaTime = dt;

  deliverNativeMessages();
  // Components start before their first physics step, contact or pointer event too.
  runPendingStarts();

  // 1. physics
  if (!paused_) {
    physicsAccumulator_ += dt;
    const double step = time_.fixedDeltaTime;
    while (physicsAccumulator_ + 1e-9 >= step) {
      physicsAccumulator_ -= step;
      runPhysicsStep();
    }
  }

  // 2. input
  applyQueuedInput();

  // 3. start (for components added since), update
  runPendingStarts();
  collectActiveComponents();
  for (Component* c : updaters_)
    if (c->started_ && c->isActiveAndEnabled()) c->update();

  // 4. routines and delayed calls
  scheduler_.resumeFrameWaiters();
  scheduler_.runDueCalls();

  // 5. animation, particles, audio
  collectActiveComponents();
  for (Component* c : animated_)
    if (c->isActiveAndEnabled()) c->animate(dt);
  for (auto& s : systems_) s->lateUpdate(*this, dt);

  // 6. draw, end of frame, destroys and loads
  for (auto& s : systems_) s->draw(*this);
  scheduler_.resumeEndOfFrameWaiters();
  applyPendingDestroys();
  applyPendingLoad();
  retryBusyStore();
  gCurrent = previous ? previous : this;
}

void World::retryBusyStore() {
  // Changes that met a file locked by another program are tried again now and then; each try
  // waits a few milliseconds at most, and only the recovery is said.
  if (!store_->retryDue()) return;
  const std::size_t count = store_->pendingCount();
  if (!store_->flush().ok()) return;
  Log::info(fmt::format("store: the file is free again; {} waiting change(s) written", count));
  notify([](WorldObserver& o) { o.flushed(); });
}

void World::runPendingStarts() {
  if (pendingStart_.empty()) return;
  startProcessing_.swap(pendingStart_);  // two buffers: a disabled component waits without allocating
  for (auto& h : startProcessing_) {
    Component* c = h.get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(std::move(h));  // starts once it is active and enabled
      continue;
    }
    c->started_ = true;
    c->start();
  }
  startProcessing_.clear();
}

void World::applyPendingDestroys() {
  // In passes: a destroy that an onDisable or onDestroy of this pass asks for is due in this
  // frame too. A destroy is only queued for what is alive, so the passes end (unless the hooks
  // keep making new objects to destroy).
  while (!pendingDestroys_.empty()) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : pendingDestroys_) {
      if (time_.time + 1e-6 >= d.due)
        due.push_back(std::move(d));
      else
        later.push_back(std::move(d));
    }
    pendingDestroys_ = std::move(later);
    if (due.empty()) return;
    for (auto& d : due) {
      if (SceneObject* o = d.object.get()) {
        destroyNow(*o);
      } else if (Component* c = d.component.get()) {
        SceneObject& owner = c->object();
        if (owner.activeInHierarchy()) callDisable(*c);
        if (c->awoken_) c->onDestroy();
        c->stopAllRoutines();
        scheduler_.cancelInvoke(c, {});
        c->markDead();
        structureChanged();
        std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
      }
    }
  }
}

}  // namespace pc
