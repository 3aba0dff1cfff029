#pragma once
// The headless harness every test of the game uses: a world with an in-memory store, a
// recording native side, a seeded random source, a simulated local clock and a fixed frame time,
// fed with scenes from inline JSON or from the real assets/scenes, and driven like a child
// would: frames or seconds, pointer presses over positions or objects, the back key, pause.
//
//   pc::test::TestWorld t;
//   t.addScene("Menu", R"({"objects": [...]})");
//   ASSERT_TRUE(t.loadScene("Menu").ok());
//   t.tapObject("Canvas/ButtonPlay");
//   t.seconds(0.7);
//   EXPECT_EQ(t.world().sceneName(), "SelectMinigame");
//
// Positions are world (reference canvas) pixels. Each pointer action is queued and one frame is
// stepped, so the action is delivered before the call returns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Vec.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/DateTime.h"
#include "support/RecordingNativeBridge.h"
#include "support/Require.h"

namespace pc::test {

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

struct SoundEvent {
  std::string action;  // as the audio system reports it ("play", "stop", ...)
  std::string source;
  bool operator==(const SoundEvent&) const = default;
};

struct AnimEvent {
  std::string path;  // the animator's object, from its root
  std::string state;
};

struct TestWorldOptions {
  std::unique_ptr<KeyValueStore> store;  // in memory when null
  std::uint64_t seed = 1;
  int fps = 60;
  std::string assetRoot;               // the project's assets folder when empty
  DateTime now{2024, 6, 1, 10, 0, 0};  // the local clock at game time 0
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;
  ~TestWorld();

  World& world() { return *world_; }
  World* operator->() { return world_.get(); }

  // --- scenes ---
  // Inline scenes win over the asset folder's scenes of the same name.
  void addScene(std::string name, std::string jsonText);
  void useAssetScenes();
  // Loads a scene at once (as at process start); a failure is also in the log.
  Status loadScene(std::string_view name);
  SceneObject* find(std::string_view path) const { return world_->findPath(path); }
  // The object at `path`, and the component of type T on it: what a test body reaches into. A
  // missing one ends the test with a failure naming the path (support/Require.h) instead of
  // crashing the test binary.
  SceneObject& object(std::string_view path) const { return requireObject(*world_, path); }
  template <class T>
  T& component(std::string_view path) const {
    return requireComponent<T>(*world_, path);
  }

  // --- time ---
  void frames(int n = 1);
  // Steps whole frames until at least `s` more game seconds have passed.
  void seconds(double s);
  float frameTime() const { return frameTime_; }

  // --- pointer (world pixels) and keys ---
  void press(Vec2 p);
  void press(float x, float y) { press(Vec2{x, y}); }
  void move(Vec2 p);
  void move(float x, float y) { move(Vec2{x, y}); }
  void release();  // where the pointer is
  void tap(Vec2 p);
  void tap(float x, float y) { tap(Vec2{x, y}); }
  // Over the centre of the object's rectangle (its position when it has none). False, with a
  // test failure, when there is no object at that path.
  bool pressObject(std::string_view path);
  bool tapObject(std::string_view path);
  // Press at the object's centre, move in a straight line to `to` over `seconds` (one move per
  // frame, at least one), release there.
  bool dragObject(std::string_view path, Vec2 to, double seconds);
  static Vec2 centreOf(const SceneObject& o);
  void back();
  void pause() { world_->setPaused(true); }
  void resume() { world_->setPaused(false); }
  void quit() { world_->shutdown(); }

  // --- what happened ---
  KeyValueStore& store() { return world_->store(); }
  RecordingNativeBridge& native() { return *native_; }
  const std::vector<RecordingNativeBridge::Request>& nativeRequests() const { return native_->requests(); }
  const std::vector<LogLine>& logLines() const { return log_; }
  bool hasLog(std::string_view substring) const;
  bool hasLog(std::string_view substring, LogLevel level) const;
  void clearLog() { log_.clear(); }
  const std::vector<SoundEvent>& soundEvents() const;
  // Every state an animator entered, in order (the trace's "anim" lines).
  const std::vector<AnimEvent>& animEvents() const;
  const std::vector<std::string>& scenesLoaded() const;

 private:
  class Recorder;
  class Scenes;
  void act(PointerAction::Type type, Vec2 worldPoint);

  std::vector<LogLine> log_;
  Log::SinkId sink_ = 0;
  std::unique_ptr<Recorder> recorder_;
  RecordingNativeBridge* native_ = nullptr;  // owned by the world
  Scenes* scenes_ = nullptr;                 // owned by the world
  std::string assetRoot_;
  float frameTime_ = 1.0f / 60.0f;
  Vec2 pointer_;
  std::unique_ptr<World> world_;
};

}  // namespace pc::test
