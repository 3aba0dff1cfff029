/*
 * Spreads the reading of a scene's assets over the frames before its load. scene() queues a first
 * step; running it walks the object descriptions, whose field prefetch hooks call back into this
 * class and queue further steps. lateUpdate runs steps within a time budget, and finish() runs
 * whatever remains at once. Steps in steps_ go first in, first out; last_ is drained from its
 * back, and only while steps_ is empty.
 */
#include "platform/scene/ScenePrefetch.h"

#include <chrono>

#include "platform/base/Json.h"
#include "platform/core/SystemRegistry.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/internal/DescriptionJson.h"
#include "platform/scene/internal/SceneDescription.h"

namespace pc {

ScenePrefetch* ScenePrefetch::of(World& world) { return world.system<ScenePrefetch>(); }

void ScenePrefetch::scene(std::string_view name) {
  if (!world_.hasScene(name)) return;
  asked_.clear();
  const std::string path = FileSceneSource::assetPath(name);
  // A scene that is no file under the assets folder (a test's text) has nothing to read ahead.
  auto file = world_.assets().resolve(path);
  std::error_code ec;
  if (!file.ok() || !std::filesystem::is_regular_file(file.value(), ec)) return;
  // The step runs later, so it captures its own copy of the path; name is only a view.
  steps_.push_back([this, path] {
    auto d = world_.assets().get<SceneDescription>(path);
    if (!d.ok()) return;
    for (const ObjectDescription& root : d.value()->roots()) walk(root);
  });
}

void ScenePrefetch::objectTemplate(const std::string& path) {
  if (!firstTime("template:" + path)) return;
  steps_.push_back([this, path] {
    auto t = world_.assets().get<ObjectTemplate>(path);
    if (t.ok()) walk(t.value()->root());
  });
}

void ScenePrefetch::dataAsset(const std::string& path) {
  if (!firstTime("data:" + path)) return;
  // Its fields first, one step each, then the asset, which then finds them read: assets are
  // made once every read is done, the innermost (asked for last) first.
  steps_.push_back([this, path] {
    auto json = description::read(world_.assets(), path);
    if (!json.ok()) return;
    const Json* type = json.value().find("type");
    const TypeInfo* info = type && type->isString() ? TypeRegistry::instance().find(*type->getString()) : nullptr;
    if (const Json* f = json.value().find("fields"); f && info) fields(*f, *info);
    // If A has a field naming B, A's step queues B's and then pushes A here; B's step pushes B
    // after it. Taken from the back, B is made before A.
    last_.push_back([this, path] { (void)world_.assets().get<DataAsset>(path); });
  });
}

void ScenePrefetch::plain(const std::string& path, void (*load)(AssetCache&, const std::string&)) {
  if (!firstTime("asset:" + path)) return;
  steps_.push_back([this, path, load] { load(world_.assets(), path); });
}

void ScenePrefetch::fields(const Json& values, const TypeInfo& type) {
  for (const auto& [key, value] : values.members())
    if (const FieldInfo* f = type.findField(key); f && f->prefetch) f->prefetch(value, *this);
}

void ScenePrefetch::walk(const ObjectDescription& d) {
  for (const ComponentDescription& c : d.components)
    for (const FieldValue& f : c.fields)
      if (f.field->prefetch) f.field->prefetch(*f.value, *this);
  for (const FieldOverride& f : d.overrides)
    if (f.field->prefetch) f.field->prefetch(*f.value, *this);
  // The template's own fields are walked by its own queued step; only values written on the
  // instance are handled here.
  if (d.instanceOf) objectTemplate(d.instanceOf->path());
  for (const ObjectDescription& child : d.children) walk(child);
}

void ScenePrefetch::runOne() {
  // The step leaves its queue before it runs, since running it may push onto the same queue.
  // Something must be pending on entry: with both queues empty, back() would be undefined.
  std::function<void()> step;
  if (!steps_.empty()) {
    step = std::move(steps_.front());
    steps_.pop_front();
  } else {
    step = std::move(last_.back());
    last_.pop_back();
  }
  step();
}

void ScenePrefetch::lateUpdate(World&, float) {
  if (pending() == 0) return;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(kBudgetSeconds);
  // The clock is checked only after a step, so each frame with work pending runs at least one, and
  // a slow step can overrun the budget.
  do runOne();
  while (pending() > 0 && Clock::now() < end);
}

void ScenePrefetch::finish() {
  while (pending() > 0) runOne();
}

// After the sound (300): what is left of the frame's time is the read-ahead's.
PC_REGISTER_SYSTEM(ScenePrefetch, 350, [](World& w) { w.addSystem<ScenePrefetch>(w); });

}  // namespace pc
