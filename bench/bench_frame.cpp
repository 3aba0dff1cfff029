// One headless frame of a synthetic scene: 1,000 objects, 100 moving trigger colliders in
// contact pairs, 300 routines waiting on timers, 30 running state machines. Also counts the
// heap allocations of frames in which routines only wait (the target is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineAsset.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

// The counting operator new below is a replacement of the global one, so its malloc/free pairing
// is right; g++ 12 cannot see that through inlining and warns at every new/delete in this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Counts calls to the replaced operator new from the whole program, libraries included, so only
// the difference between two readings means something. Relaxed order is enough because the count
// guards no other data.
std::atomic<long> gAllocations{0};
}

// malloc(0) may return null without having failed, so a request for 0 bytes asks for 1. Null then
// means out of memory and becomes bad_alloc.
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Waiter : public pc::Component {
 public:
  float period = 0.5f;
  // Never finishes: each wake-up goes straight into the next wait, so the number of live routines
  // stays the same for the whole run.
  pc::Routine waitForever() {
    while (true) co_await pc::WaitSeconds{period};
  }
};

class Mover : public pc::Component {
 public:
  pc::Vec2 home;
  float phase = 0;
  // Works the place out from home and the clock instead of adding to the last position, so
  // rounding never builds up and the object stays on a circle of radius 15.
  void update() override {
    const float t = static_cast<float>(world().time().time) + phase;
    object().setLocalPosition(home + pc::Vec2{15.0f * std::sin(t), 15.0f * std::cos(t)});
  }
};

// The path "Part" matches the child each pet is given below. Nothing here fires "poke", so the
// machines keep looping Idle.
constexpr const char* kMachine = R"({
  "parameters": [{"name": "poke", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1.0, "loop": true, "tracks": [
      {"path": "", "property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 0.5, "v": [1.05, 0.95]}, {"t": 1, "v": [1, 1]}]},
      {"path": "Part", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 10}]}]}},
    {"name": "Happy", "clip": {"length": 0.5, "loop": false, "tracks": [
      {"path": "", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [0, 20]}]}]}}
  ],
  "transitions": [{"from": "Idle", "to": "Happy", "conditions": [{"param": "poke", "mode": "trigger"}]},
                  {"from": "Happy", "to": "Idle", "exitTime": 1.0}]
})";

struct SyntheticScene {
  pc::World world;
  explicit SyntheticScene(bool withPhysicsAndAnimation = true) {
    pc::SceneObject* root = world.createObject("Root");
    // Starts at 1 for the root, and make() counts the rest. The full scene has 1 + 100 + 60 + 1 +
    // 300 = 462 objects before the fillers, the reduced one 302; the fillers bring both to 1,000.
    int made = 1;
    auto make = [&](const char* name, pc::SceneObject* parent) {
      ++made;
      return world.createObject(name, parent);
    };
    if (withPhysicsAndAnimation) {
      for (int i = 0; i < 50; ++i) {
        const pc::Vec2 home{static_cast<float>(i % 10) * 180.0f, static_cast<float>(i / 10) * 180.0f};
        pc::SceneObject* a = make("A", root);
        a->addComponent<pc::BoxCollider2D>()->size = {60, 60};
        a->addComponent<Mover>()->home = home;
        pc::SceneObject* b = make("B", root);
        b->addComponent<pc::CircleCollider2D>()->radius = 30;
        auto* m = b->addComponent<Mover>();
        m->home = home + pc::Vec2{40, 0};
        // The lag changes the 40 between the centres by at most about 4.5, well under the reach of
        // 30 + 30, so the pair moves against each other yet never parts.
        m->phase = 0.3f;
      }
      // Parsed once and shared by all 30 animators.
      auto machine = pc::StateMachineAsset::parse(kMachine, "bench", world.assets());
      if (!machine.ok()) std::abort();
      for (int i = 0; i < 30; ++i) {
        pc::SceneObject* pet = make("Pet", root);
        make("Part", pet);
        pet->addComponent<pc::Animator>()->controller = machine.value();
      }
    }
    pc::SceneObject* waiters = make("Waiters", root);
    for (int i = 0; i < 300; ++i) {
      pc::SceneObject* o = make("W", waiters);
      auto* w = o->addComponent<Waiter>();
      // Periods run from 0.25 to 0.74 s, six waiters on each, so wake-ups are spread over many
      // frames.
      w->period = 0.25f + 0.01f * static_cast<float>(i % 50);
      w->startRoutine(w->waitForever());
    }
    while (made < 1000) make("Filler", root);
    world.step(kFrame);
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  SyntheticScene scene;
  for (auto _ : state) scene.world.step(kFrame);
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Frames of 1,000 objects in which 300 routines only wait: allocations per frame.
void BM_WaitingRoutinesAllocations(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  SyntheticScene scene(false);
  // 120 frames are 2 s, so even the longest wait has ended twice before counting starts.
  for (int i = 0; i < 120; ++i) scene.world.step(kFrame);  // queues reach their steady size
  long frames = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    scene.world.step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_WaitingRoutinesAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
