// The bath's busiest moment, headless: the real scene with the hair dryer held on the wet pet's
// head and body (both fur areas blowing fluff, the dryer's air, the pet's hair-bang animation,
// a contact report per fur area and physics step), reached by playing the game with the
// pointer. One iteration is one frame of 1/60 s; the pointer moves a little every frame, as a
// child's hand does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "minigames/bath/MiniGame3Manager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/FileSceneSource.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BathPlay {
 public:
  BathPlay() {
    pc::WorldServices services;
    services.scenes = std::make_unique<pc::FileSceneSource>(std::string());
    world_ = std::make_unique<pc::World>(std::move(services));
  }

  pc::World& world() { return *world_; }

  // Canvas pixels from the canvas centre, y up.
  void Act(pc::PointerAction::Type type, pc::Vec2 canvas) {
    at_ = {canvas.x + 960, canvas.y + 540};
    world_->input().queue({type, world_->viewport().worldToScreen(at_)});
    world_->step(kFrame);
  }
  void Press(pc::Vec2 c) { Act(pc::PointerAction::Type::Press, c); }
  void Move(pc::Vec2 c) { Act(pc::PointerAction::Type::Move, c); }
  void Release() {
    world_->input().queue({pc::PointerAction::Type::Release, world_->viewport().worldToScreen(at_)});
    world_->step(kFrame);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world_->step(kFrame);
  }
  void Tap(pc::Vec2 c) {
    Press(c);
    Release();
  }
  // Carries a tool from `from` to `to` and keeps it there for `seconds`, moving a little.
  void Use(pc::Vec2 from, pc::Vec2 to, double seconds) {
    Press(from);
    for (int i = 1; i <= 10; ++i) Move(from + (to - from) * (static_cast<float>(i) / 10.0f));
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Move(to + pc::Vec2{static_cast<float>(i % 4) * 3.0f, 0});
    Release();
    Seconds(0.6);
  }

  // Plays from the start to the dryer phase and picks the dryer up over the pet.
  bool ToTheDryerOnThePet() {
    game::GlobalVariables::selectedPetIndex = 1;
    const pc::Status s = world_->loadSceneNow("Bath");
    if (!s.ok()) {
      std::fprintf(stderr, "%s\n", s.error().c_str());
      return false;
    }
    Seconds(2.0);
    const pc::Vec2 shower{200, 130}, soap{430, -330}, plug{-640, -330}, towel{720, 110}, dryer{640, -180};
    const pc::Vec2 head{-220, -10}, body{-220, -150};
    Tap(shower);
    Seconds(2.6);
    Use(soap, head, 3.5);
    Tap(shower);
    Seconds(2.2);
    Tap(shower);
    Seconds(0.6);
    Press(plug);
    for (int i = 1; i <= 8; ++i) Move(plug + pc::Vec2{0, 25.0f * static_cast<float>(i)});
    Release();
    Seconds(1.0);
    Use(towel, body, 3.6);
    Seconds(1.0);
    game::MiniGame3Manager* manager = game::MiniGame3Manager::Instance();
    if (!manager || manager->currentPhase != game::MiniGame3Phases::DryerPhase) {
      std::fprintf(stderr, "the play did not reach the dryer phase\n");
      return false;
    }
    manager->timeToDryFur = 1e9f;  // keep blowing for as long as the benchmark runs
    Press(dryer);
    nozzleAt_ = {-220 + 130, -90};  // the nozzle between head and body: both fur areas
    for (int i = 1; i <= 10; ++i) Move(dryer + (nozzleAt_ - dryer) * (static_cast<float>(i) / 10.0f));
    Seconds(0.5);
    return true;
  }

  void WiggleFrame(int i) { Move(nozzleAt_ + pc::Vec2{static_cast<float>(i % 8) * 4.0f, 0}); }

 private:
  std::unique_ptr<pc::World> world_;
  pc::Vec2 at_;
  pc::Vec2 nozzleAt_;
};

void BM_BathDryerOnThePet(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  BathPlay play;
  if (!play.ToTheDryerOnThePet()) {
    state.SkipWithError("could not reach the dryer phase");
    return;
  }
  int i = 0;
  for (auto _ : state) play.WiggleFrame(i++);
  game::MiniGame3Manager* manager = game::MiniGame3Manager::Instance();
  state.counters["dried_s"] = manager ? manager->timeFurDried : 0;
  std::size_t particles = 0;
  play.world().visitActive([&](pc::SceneObject& o) {
    for (auto* ps : o.getComponents<pc::ParticleSystem>()) particles += ps->particles().size();
  });
  state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_BathDryerOnThePet)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
