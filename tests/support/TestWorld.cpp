/*
 * Builds a world on simulated services and drives it one fixed step at a time. The world takes
 * ownership of the services, while raw pointers kept here reach its native bridge and scene
 * source. Pointer input is queued and followed by a step; what happens comes back through an
 * observer and a log sink, which append to vectors the tests read.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/WorldObserver.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/SimulatedLocalClock.h"

namespace pc::test {

// Copies each view into a string, so a record doesn't depend on the caller's text after the
// callback.
class TestWorld::Recorder final : public WorldObserver {
 public:
  void sceneLoaded(std::string_view name) override { scenes.emplace_back(name); }
  void sound(std::string_view action, std::string_view source) override {
    sounds.push_back({std::string(action), std::string(source)});
  }
  void animState(const SceneObject& object, std::string_view state) override {
    anims.push_back({object.path(), std::string(state)});
  }
  std::vector<std::string> scenes;
  std::vector<SoundEvent> sounds;
  std::vector<AnimEvent> anims;
};

// Inline scenes first, then (once asked for) the asset folder's.
class TestWorld::Scenes final : public SceneSource {
 public:
  bool hasScene(std::string_view name) const override {
    return inline_.hasScene(name) || (files_ && files_->hasScene(name));
  }
  Status instantiate(std::string_view name, World& world) override {
    // An inline scene that fails to instantiate returns its error; the files are not tried
    // instead.
    if (inline_.hasScene(name)) return inline_.instantiate(name, world);
    if (files_) return files_->instantiate(name, world);
    return Status::fail("there is no scene named '" + std::string(name) + "'");
  }
  InlineSceneSource inline_;
  std::unique_ptr<FileSceneSource> files_;
};

// A frame rate of zero or less counts as 1, which gives one-second frames rather than a division
// by zero.
TestWorld::TestWorld(TestWorldOptions options)
    : recorder_(std::make_unique<Recorder>()),
      assetRoot_(options.assetRoot),
      frameTime_(1.0f / static_cast<float>(std::max(options.fps, 1))) {
  // Added before the world exists, so lines logged during its construction are kept too.
  sink_ = Log::addSink([this](LogLevel level, std::string_view text) { log_.push_back({level, std::string(text)}); });
  auto native = std::make_unique<RecordingNativeBridge>();
  native_ = native.get();
  auto scenes = std::make_unique<Scenes>();
  scenes_ = scenes.get();
  WorldServices services;
  services.store = options.store ? std::move(options.store) : KeyValueStore::inMemory();
  // The callback reads 0 while world_ is still null, which covers calls made during the World
  // constructor.
  services.clock =
      std::make_unique<SimulatedLocalClock>(options.now, [this] { return world_ ? world_->time().time : 0.0; });
  services.native = std::move(native);
  services.scenes = std::move(scenes);
  services.seed = options.seed;
  services.assetRoot = options.assetRoot;
  world_ = std::make_unique<World>(std::move(services));
  world_->addObserver(recorder_.get());
}

TestWorld::~TestWorld() {
  // The world goes while the sink is still in place, so log_ also receives what its teardown logs.
  world_.reset();
  Log::removeSink(sink_);
}

void TestWorld::addScene(std::string name, std::string jsonText) {
  scenes_->inline_.add(std::move(name), std::move(jsonText));
}

void TestWorld::useAssetScenes() {
  if (!scenes_->files_) scenes_->files_ = std::make_unique<FileSceneSource>(assetRoot_);
}

Status TestWorld::loadScene(std::string_view name) { return world_->loadSceneNow(name); }

void TestWorld::frames(int n) {
  for (int i = 0; i < n; ++i) world_->step(frameTime_);
}

void TestWorld::seconds(double s) {
  // The same tolerance as the scheduler's "at or after", so seconds(t) ends on the frame at
  // which a wait of t ends.
  const double end = world_->time().time + s - 1e-6;
  while (world_->time().time < end) world_->step(frameTime_);
}

// Remembers the point in world pixels, so release() can repeat it without being given a position.
void TestWorld::act(PointerAction::Type type, Vec2 worldPoint) {
  pointer_ = worldPoint;
  world_->input().queue({type, world_->viewport().worldToScreen(worldPoint)});
  frames();
}

void TestWorld::press(Vec2 p) { act(PointerAction::Type::Press, p); }
void TestWorld::move(Vec2 p) { act(PointerAction::Type::Move, p); }
void TestWorld::release() { act(PointerAction::Type::Release, pointer_); }

// Takes two frames, one for the press and one for the release.
void TestWorld::tap(Vec2 p) {
  press(p);
  release();
}

Vec2 TestWorld::centreOf(const SceneObject& o) {
  if (!o.hasRect()) return o.position().xy();
  const auto c = o.worldCorners();
  // Corners 0 and 2 are diagonal, so their midpoint is the centre even when the rectangle is
  // rotated.
  return (c[0] + c[2]) * 0.5f;
}

bool TestWorld::pressObject(std::string_view path) {
  SceneObject* o = find(path);
  if (!o) {
    ADD_FAILURE() << "no object at '" << path << "' to press";
    return false;
  }
  press(centreOf(*o));
  return true;
}

bool TestWorld::tapObject(std::string_view path) {
  // The release reuses the pressed point without a second lookup, so the object may move or vanish
  // during the press frame.
  if (!pressObject(path)) return false;
  release();
  return true;
}

bool TestWorld::dragObject(std::string_view path, Vec2 to, double seconds) {
  SceneObject* o = find(path);
  if (!o) {
    ADD_FAILURE() << "no object at '" << path << "' to drag";
    return false;
  }
  // Taken before the press, whose frame could move the object.
  const Vec2 from = centreOf(*o);
  press(from);
  // At 60 fps, 0.5 seconds gives 30 moves. A zero duration still gives one, and the last fraction
  // is 1, so the drag ends on the target.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / frameTime_)));
  for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  release();
  return true;
}

void TestWorld::back() {
  world_->input().queue({PointerAction::Type::Back, {}});
  frames();
}

bool TestWorld::hasLog(std::string_view substring) const {
  return std::any_of(log_.begin(), log_.end(),
                     [&](const LogLine& l) { return l.text.find(substring) != std::string::npos; });
}

bool TestWorld::hasLog(std::string_view substring, LogLevel level) const {
  // The level must match exactly: an error line doesn't answer a search for warnings.
  return std::any_of(log_.begin(), log_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text.find(substring) != std::string::npos; });
}

const std::vector<SoundEvent>& TestWorld::soundEvents() const { return recorder_->sounds; }
const std::vector<AnimEvent>& TestWorld::animEvents() const { return recorder_->anims; }
const std::vector<std::string>& TestWorld::scenesLoaded() const { return recorder_->scenes; }

}  // namespace pc::test
