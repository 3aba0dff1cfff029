// The treatment stations' busiest moment, headless: the tool of the current phase held on the pet
// and rubbed to and fro over the spots it treats, with the pet animating, the tool's animator and
// particles running and its hold-over work (contacts, fades, sounds) going on.
// One iteration is one 1/60 s frame of the real scene files; every 60 frames the scene is loaded
// afresh (outside the timing) so the tool never runs out of work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEpisode = 60;  // frames of work before the scene is loaded again

struct Moment {
  const char* scene;
  int phase;                       // the phase whose tool works
  bool openMouth;                  // the dentist's first tap
  const char* tool;                // under Canvas
  std::vector<const char*> spots;  // under Canvas, rubbed over in turn
};

pc::Vec2 centreOf(const pc::SceneObject& o) {
  if (!o.hasRect()) return o.position().xy();
  const auto c = o.worldCorners();
  return (c[0] + c[2]) * 0.5f;
}

class Station {
 public:
  explicit Station(const Moment& m) : m_(m) {
    pc::WorldServices services;
    services.scenes = std::make_unique<pc::FileSceneSource>();
    world_ = std::make_unique<pc::World>(std::move(services));
  }

  // Loads the scene, brings the moment's tool and presses it onto the first spot.
  void setUp() {
    pc::ProcessStatics::resetAll();
    game::GlobalVariables::selectedPetIndex = 0;
    if (!world_->loadSceneNow(m_.scene).ok()) return;
    step(2);
    pc::SceneObject* manager = world_->findPath("MiniGameManager");
    if (m_.openMouth) manager->sendMessage("OpenMouth");
    for (int i = 0; i < m_.phase; ++i) manager->sendMessage("NextPhase");
    step(90);  // the tool has come in and the bar has filled
    pc::SceneObject* tool = world_->findPath(std::string("Canvas/") + m_.tool);
    pointer(pc::PointerAction::Type::Press, centreOf(*tool->child(0)));
    frame_ = 0;
  }

  // One frame of work: the finger rubs across the current spot, moving on to the next now and then.
  void workFrame() {
    const auto& spots = m_.spots;
    pc::SceneObject* spot = world_->findPath(std::string("Canvas/") + spots[(frame_ / 20) % spots.size()]);
    const float sway = 40.0f * std::sin(static_cast<float>(frame_) * 0.45f);
    pointer(pc::PointerAction::Type::Move, centreOf(*spot) + pc::Vec2{sway, 0});
    ++frame_;
  }

 private:
  void step(int n) {
    for (int i = 0; i < n; ++i) world_->step(kFrame);
  }
  void pointer(pc::PointerAction::Type type, pc::Vec2 at) {
    world_->input().queue({type, world_->viewport().worldToScreen(at)});
    world_->step(kFrame);
  }

  Moment m_;
  std::unique_ptr<pc::World> world_;
  int frame_ = 0;
};

void run(benchmark::State& state, const Moment& m) {
  pc::Log::setStderrEcho(false);
  Station s(m);
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      s.setUp();
      left = kEpisode;
      state.ResumeTiming();
    }
    s.workFrame();
    --left;
  }
  pc::Log::setStderrEcho(true);
}

void BM_DentistBrushing(benchmark::State& state) {
  run(state, {"Dentist",
              4,
              true,
              "MainPanel/ItemsHolder/ToothBrush",
              {"MainPanel/CharacterInjuriesHolder/AnimationHolder/Injuries/TeethDirt/Dirt1",
               "MainPanel/CharacterInjuriesHolder/AnimationHolder/Injuries/TeethDirt/Dirt2",
               "MainPanel/CharacterInjuriesHolder/AnimationHolder/Injuries/TeethDirt/Dirt3"}});
}
void BM_NailsPolishing(benchmark::State& state) {
  run(state, {"Nails",
              4,
              false,
              "ItemsHolder/PolishBrush",
              {"PawSpots/PolishNails/Polish1", "PawSpots/PolishNails/Polish2", "PawSpots/PolishNails/Polish3",
               "PawSpots/PolishNails/Polish4"}});
}
void BM_CheckUpStethoscope(benchmark::State& state) {
  run(state, {"CheckUp",
              1,
              false,
              "MainPanel/ItemsHolder/Stethoscope",
              {"MainPanel/Spots/LungLeft", "MainPanel/Spots/LungRight"}});
}

BENCHMARK(BM_DentistBrushing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NailsPolishing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckUpStethoscope)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
