#pragma once
// The running game: the scene's objects, the frame loop and the services components use.
//
// One frame (step()), in this order:
//  0. incoming native messages are delivered; components added since the last frame start;
//  1. as many physics steps as the accumulated time calls for: fixedUpdate, physics systems
//     (contacts dispatched), then routines waiting for a physics step;
//  2. pointer actions and the back key;
//  3. start for components that have not had it, then update;
//  4. routines waiting a frame or whose time is due; due delayed calls;
//  5. animate (state machines, particles), then systems' late update (audio);
//  6. draw; routines waiting for the end of the frame; pending destroys and scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/base/Random.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WorldObserver.h"
#include "platform/host/AppHost.h"
#include "platform/host/NativeBridge.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneSource.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/LocalClock.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/ui/Viewport.h"

namespace pc {

// See WorldServices::collidersPerLoad.
inline constexpr std::size_t kDefaultCollidersPerLoad = 256;

struct WorldServices {
  std::unique_ptr<KeyValueStore> store;  // in memory when not given
  std::unique_ptr<LocalClock> clock;     // the system's local clock when not given
  std::unique_ptr<NativeBridge> native;  // NullNativeBridge when not given
  std::unique_ptr<SceneSource> scenes;   // no scenes when not given
  std::unique_ptr<AppHost> host;         // a host that can do nothing when not given
  std::uint64_t seed = 1;
  std::optional<int> chosenPet;  // the pet given on the command line (--pet)
  std::string assetRoot;         // AssetRoot::standard() when empty
  // Colliders one scene load may build (a scene with its templates, or one template copied):
  // a description is outside input, and colliders at one spot cost the physics step a pair
  // each. Our busiest scene builds about forty; see docs/scene-format.md. Tools and benchmarks
  // that build far larger scenes on purpose raise it.
  std::size_t collidersPerLoad = kDefaultCollidersPerLoad;
};

class World {
 public:
  explicit World(WorldServices services = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world whose frame is running or that was created last; for the few process-wide game
  // singletons that must find or create their object without one at hand.
  static World* current();

  // --- services ---
  const Time& time() const { return time_; }
  Time& mutableTime() { return time_; }
  Input& input() { return input_; }
  // The object a pointer press at this screen position would be delivered to (the nearest one
  // from the topmost hit up that takes pointer events), or null; for components that watch the
  // pointer without taking it.
  SceneObject* pointerTaker(Vec2 screen) const;
  Viewport& viewport() { return viewport_; }
  KeyValueStore& store() { return *store_; }
  // Flushes the store and tells observers; logs a failed flush.
  Status flushStore();
  LocalClock& clock() { return *clock_; }
  Random& random() { return *random_; }
  // The seed the random source started from (WorldServices::seed): a component that needs a
  // sequence of its own, unmoved by other draws, seeds one from it.
  std::uint64_t seed() const { return seed_; }
  NativeBridge& native();  // requests and queries are reported to observers
  AssetCache& assets() { return assets_; }
  Scheduler& scheduler() { return scheduler_; }
  AppHost& host() { return *host_; }
  // The pet the command line chose for a scene run directly; the game applies it when the world
  // is made. None in a normal run, where the selection screen chooses.
  std::optional<int> chosenPet() const { return chosenPet_; }
  std::size_t collidersPerLoad() const { return collidersPerLoad_; }

  template <class S, class... A>
  S& addSystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    systemIndex_[std::type_index(typeid(S))] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  S* system() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }

  void addObserver(WorldObserver* o) { observers_.push_back(o); }
  void removeObserver(WorldObserver* o);
  template <class F>
  void notify(F&& f) {
    for (auto* o : observers_) f(*o);
  }

  // --- objects ---
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<SceneObject::Ptr>& roots() const { return roots_; }
  // The first active object of that name, searching the hierarchy in draw order.
  SceneObject* find(std::string_view name) const;
  // A path from a root: "Canvas/Menus/ButtonPlay"; a leading "/" is allowed.
  SceneObject* findPath(std::string_view path) const;
  template <class T>
  T* findComponent() const {
    T* found = nullptr;
    visitActive([&](SceneObject& o) {
      if (!found) found = o.getComponent<T>();
    });
    return found;
  }
  // A copy of an object tree, placed under `parent` (keeping the original's local values unless
  // worldPositionStays); references inside the copied tree point at the copies.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool worldPositionStays = false);
  // Takes effect at the end of the frame (of the frame `delay` seconds later).
  void destroy(SceneObject* object, float delaySeconds = 0);
  void destroy(Component* component);
  // Removes an object tree at once instead of at the end of the frame: for a loader discarding
  // what it built before an error. Game code uses destroy().
  void destroyImmediate(SceneObject* object);
  void keepAcrossLoads(SceneObject& object);

  // Visits every object whose whole ancestry is active, in draw order (parents first).
  template <class F>
  void visitActive(F&& f) const {
    for (auto& r : roots_) visitActiveFrom(*r, f);
  }

  // Holds awake/onEnable of objects created meanwhile until the outermost release, so a loader
  // can wire every reference first.
  void holdLifecycle() { ++lifecycleHold_; }
  void releaseLifecycle();

  // --- scenes ---
  bool hasScene(std::string_view name) const;
  // Replaces the scene at the end of this frame. Fails at once (and nothing changes) for a name
  // no scene has.
  Status loadScene(std::string_view name);
  // Replaces the scene at the end of the next frame, as a background load would.
  Status loadSceneAsync(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }
  // Builds a scene into the world right now (tests and process start). The new scene is built
  // beside the current one, which is unloaded only once the new one is complete: a scene that
  // fails to load leaves the current scene in place (and the failure in the log).
  Status loadSceneNow(std::string_view name);
  // The message of the latest scene load asked for by loadScene/loadSceneAsync that failed (the
  // world stayed on the scene it had), taken once; nothing when none failed since the last take.
  std::optional<std::string> takeFailedSceneLoad() { return std::exchange(failedSceneLoad_, std::nullopt); }
  // Something the current scene needs turned out broken after its objects were built (a
  // template that cannot be copied): counted as a failed load of that scene, taken as above.
  // The first such message since the last take is kept.
  void sceneNeedFailed(std::string message);

  // --- messages ---
  void postNativeMessage(std::string objectName, std::string operation, std::string text);

  // --- app ---
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs the quit hooks and flushes the store; idempotent.
  void shutdown();

  // --- the loop ---
  void step(float dt);
  std::uint64_t frame() const { return time_.frameCount; }
  // Grows with every change of which objects and components are active (readers compare it with
  // the value they saw last, to redo work that depends on the hierarchy).
  std::uint64_t structureVersion() const { return structure_; }

 private:
  friend class SceneObject;
  friend class Component;
  template <class F>
  static void visitActiveFrom(SceneObject& o, F& f) {
    if (!o.activeSelf_) return;
    f(o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) visitActiveFrom(*o.children_[i], f);
  }
  // Fills frameComponents_: the enabled components of active objects, in hierarchy order, and
  // the part of it with each frame hook (TypeInfo::frameHooks; all of it with the Shortcuts
  // off). The lists are kept while nothing they depend on changed (structureChanged()), so the
  // several walks of a frame and of each physics step cost one walk per change.
  void collectActiveComponents();
  // Called by every change of what collectActiveComponents() sees: an object made, destroyed,
  // moved in the hierarchy or (de)activated, a component added, removed or (en/dis)abled.
  void structureChanged() { ++structure_; }
  void runPendingStarts();
  void runPhysicsStep();
  void applyQueuedInput();
  void deliverNativeMessages();
  void applyPendingDestroys();
  void applyPendingLoad();
  void retryBusyStore();
  void destroyNow(SceneObject& object);
  void componentAttached(Component& c);
  void awakeAndEnable(SceneObject& o);
  void disableTree(SceneObject& o);
  void callAwake(Component& c);
  void callEnable(Component& c);
  void callDisable(Component& c);
  void addRoot(SceneObject::Ptr o);
  SceneObject::Ptr removeRoot(SceneObject& o);
  void unloadScene(const std::vector<SceneObject::Ptr>& previousRoots);

  Time time_;
  double physicsAccumulator_ = 0;
  Input input_;
  Viewport viewport_;
  Scheduler scheduler_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<LocalClock> clock_;
  std::unique_ptr<Random> random_;
  std::uint64_t seed_ = 1;
  std::unique_ptr<NativeBridge> native_;
  std::unique_ptr<NativeBridge> tracedNative_;
  std::unique_ptr<SceneSource> scenes_;
  std::unique_ptr<AppHost> host_;
  AssetCache assets_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  std::vector<WorldObserver*> observers_;
  std::unique_ptr<class PointerDispatcher> pointer_;

  std::vector<SceneObject::Ptr> roots_;
  std::vector<Component*> frameComponents_;
  std::vector<Component*> fixedUpdaters_, updaters_, animated_;
  // What find() answered since the structure last changed (game code asks for the same few
  // names every frame): a handful of names, looked through in turn.
  mutable std::vector<std::pair<std::string, SceneObject*>> foundByName_;
  mutable std::uint64_t foundAt_ = 0;
  std::uint64_t structure_ = 1, collectedStructure_ = 0;
  std::vector<Handle<Component>> pendingStart_;  // weak: a component may be destroyed first
  std::vector<Handle<Component>> startProcessing_;
  std::vector<Handle<Component>> heldComponents_;
  int lifecycleHold_ = 0;
  struct PendingDestroy {
    Handle<SceneObject> object;
    Handle<Component> component;
    double due = 0;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  struct NativeMessage {
    std::string object, operation, text;
  };
  std::vector<NativeMessage> nativeMessages_;
  std::string pendingScene_;
  int pendingSceneFrames_ = -1;
  std::optional<std::string> failedSceneLoad_;
  std::string sceneName_;
  std::optional<int> chosenPet_;
  std::size_t collidersPerLoad_ = kDefaultCollidersPerLoad;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace pc
