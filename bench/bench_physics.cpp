// One physics step of 100 moving trigger colliders: 50 pairs of a box and a circle, each pair
// overlapping, every collider moved before the step, with a component on each object that
// receives the contacts. Report the median of the repetitions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kPairs = 50;

class ContactCounter : public pc::Component {
 public:
  long enters = 0, stays = 0, exits = 0;
  void onTriggerEnter(const pc::Contact2D&) override { ++enters; }
  void onTriggerStay(const pc::Contact2D&) override { ++stays; }
  void onTriggerExit(const pc::Contact2D&) override { ++exits; }
};

struct Pairs {
  pc::World world;
  pc::Physics2D& physics = *pc::Physics2D::of(world);
  std::vector<pc::SceneObject*> boxes, circles;
  std::vector<pc::Vec2> homes;

  Pairs() {
    for (int i = 0; i < kPairs; ++i) {
      // A 10 x 5 grid, pairs 200 px apart so no pair touches another.
      const pc::Vec2 home{static_cast<float>(i % 10) * 200.0f, static_cast<float>(i / 10) * 200.0f};
      pc::SceneObject* box = world.createObject("Box");
      box->addComponent<pc::BoxCollider2D>()->size = {60, 60};
      box->addComponent<ContactCounter>();
      pc::SceneObject* circle = world.createObject("Circle");
      circle->addComponent<pc::CircleCollider2D>()->radius = 30;
      circle->addComponent<ContactCounter>();
      boxes.push_back(box);
      circles.push_back(circle);
      homes.push_back(home);
    }
  }
  // Moves every collider; `apart` is the gap between the two shapes' centres.
  void place(float t, float apart) {
    const pc::Vec2 drift{20.0f * std::sin(t), 20.0f * std::cos(t)};
    for (int i = 0; i < kPairs; ++i) {
      boxes[i]->setLocalPosition(homes[i] + drift);
      circles[i]->setLocalPosition(homes[i] + drift + pc::Vec2{apart, 0});
    }
  }
};

// Every pair stays in contact: one lasting contact per pair per step.
void BM_PhysicsStep100MovingTriggersInContact(benchmark::State& state) {
  Pairs p;
  float t = 0;
  p.place(t, 40);
  p.physics.physicsStep(p.world, kStep);
  for (auto _ : state) {
    t += kStep;
    p.place(t, 40);
    p.physics.physicsStep(p.world, kStep);
  }
  state.counters["contacts"] = static_cast<double>(p.physics.contactCount());
}
BENCHMARK(BM_PhysicsStep100MovingTriggersInContact)->Repetitions(15)->ReportAggregatesOnly(true);

// Every pair alternates between touching and apart: 50 begins or 50 ends per step.
void BM_PhysicsStep100MovingTriggersBeginAndEnd(benchmark::State& state) {
  Pairs p;
  float t = 0;
  bool touching = false;
  for (auto _ : state) {
    t += kStep;
    touching = !touching;
    p.place(t, touching ? 40.0f : 120.0f);
    p.physics.physicsStep(p.world, kStep);
  }
}
BENCHMARK(BM_PhysicsStep100MovingTriggersBeginAndEnd)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
