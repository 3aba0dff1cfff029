// The feeding scene's busiest moment, headless: the spoon held by the finger going between the
// dish and the pet's mouth every few frames, so each round trip takes a spoonful, makes the pet
// eat and smears its face, while the hint, the pet, the progress bar and the finale's effects
// (idle) run as in the game. Frames are not drawn (as in tests and replays).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/GlobalVariables.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FeedingScene {
 public:
  FeedingScene() {
    pc::WorldServices services;
    services.scenes = std::make_unique<pc::FileSceneSource>();
    world = std::make_unique<pc::World>(std::move(services));
    game::GlobalVariables::selectedPetIndex = 2;
    if (!world->loadSceneNow("Feeding").ok()) std::abort();
    seconds(3.0);
    // The first three phases, played with the finger as the child plays them.
    drag("Canvas/FG/Milk", centre("Canvas/FG/DishHolder/MilkPoint"), 30, 12);
    seconds(2.0);
    drag("Canvas/FG/Cereal", centre("Canvas/FG/DishHolder/CerealPoint"), 30, 12);
    seconds(2.2);
    dish = centre("Canvas/FG/DishHolder");
    act(pc::PointerAction::Type::Press, centre("Canvas/FG/SpoonHolder"));
    act(pc::PointerAction::Type::Move, dish);
    for (int i = 0; i < 14; ++i) {
      seconds(0.3);
      act(pc::PointerAction::Type::Move, dish + pc::Vec2{i % 2 == 0 ? 70.0f : -70.0f, 0});
    }
    act(pc::PointerAction::Type::Release, dish);
    seconds(1.5);
    auto* manager = game::MiniGame5Manager::Instance();
    if (!manager || manager->currentPhase != game::MiniGame5Phases::SpoonFeedPhase) std::abort();
    manager->feedCount = 1 << 30;  // feeding never ends while measured
    mouth = centre("Canvas/CharacterHolder/Monkey/Head/MouthHolder");
    act(pc::PointerAction::Type::Press, centre("Canvas/FG/SpoonHolder"));
  }

  // One frame of the finger on its way: five frames towards the mouth, five back to the dish.
  void frame() {
    const float f = static_cast<float>(step_++ % 10) / 5.0f;
    const float k = f <= 1 ? f : 2 - f;
    act(pc::PointerAction::Type::Move, dish + (mouth - dish) * k);
  }

  std::unique_ptr<pc::World> world;
  pc::Vec2 dish, mouth;

 private:
  pc::Vec2 centre(const char* path) {
    pc::SceneObject* o = world->findPath(path);
    if (!o) std::abort();
    const auto c = o->worldCorners();
    return o->hasRect() ? (c[0] + c[2]) * 0.5f : o->position().xy();
  }
  void drag(const char* path, pc::Vec2 to, int frames, int hold) {
    const pc::Vec2 from = centre(path);
    act(pc::PointerAction::Type::Press, from);
    for (int i = 1; i <= frames; ++i)
      act(pc::PointerAction::Type::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    for (int i = 0; i < hold; ++i) world->step(kFrame);
    act(pc::PointerAction::Type::Release, to);
  }
  void act(pc::PointerAction::Type type, pc::Vec2 at) {
    world->input().queue({type, world->viewport().worldToScreen(at)});
    world->step(kFrame);
  }
  void seconds(double s) {
    const double end = world->time().time + s;
    while (world->time().time < end) world->step(kFrame);
  }
  int step_ = 0;
};

void BM_FeedingSpoonAtWork(benchmark::State& state) {
  pc::Log::setStderrEcho(std::getenv("FEED_DEBUG") != nullptr);
  FeedingScene scene;
  auto* manager = game::MiniGame5Manager::Instance();
  const int before = manager->feededTimes;
  for (int i = 0; i < 120; ++i) scene.frame();  // queues and pools at their steady size
  for (auto _ : state) scene.frame();
  if (manager->feededTimes == before) state.SkipWithError("the spoon fed nothing: the moment is not the busy one");
  state.counters["spoonfuls"] = manager->feededTimes - before;
}
BENCHMARK(BM_FeedingSpoonAtWork)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
