// The bath's busiest moments, headless, reached by playing the real scene with the pointer: the
// hair dryer held on the wet pet's head and body (both fur areas blowing fluff, the dryer's air,
// the pet's hair-bang animation, a contact report per fur area and physics step), and the towel
// rubbing the wet pet while all three drop emitters pour at their first rate. One iteration is
// one frame of 1/60 s; the pointer moves a little every frame, as a child's hand does.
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

  // Plays from the start to the towel phase (the drops falling from the wet pet).
  bool ToTheTowelPhase() {
    game::GlobalVariables::selectedPetIndex = 1;
    const pc::Status s = world_->loadSceneNow("Bath");
    if (!s.ok()) {
      std::fprintf(stderr, "%s\n", s.error().c_str());
      return false;
    }
    Seconds(2.0);
    Tap(kShower);
    Seconds(2.6);
    Use(kSoap, kHead, 3.5);
    Tap(kShower);
    Seconds(2.2);
    Tap(kShower);
    Seconds(0.6);
    Press(kPlug);
    for (int i = 1; i <= 8; ++i) Move(kPlug + pc::Vec2{0, 25.0f * static_cast<float>(i)});
    Release();
    Seconds(1.0);
    return InPhase(game::MiniGame3Phases::TowelPhase);
  }

  // The towel picked up and rubbing the wet body, its drops at their first, heaviest rate.
  bool ToTheTowelOnThePet() {
    if (!ToTheTowelPhase()) return false;
    game::MiniGame3Manager::Instance()->timesToUseTowel = 1 << 30;  // rub for as long as the benchmark runs
    PickUp(kTowel, kBody);
    return true;
  }

  // The dryer picked up and blowing between the head and the body: both fur areas.
  bool ToTheDryerOnThePet() {
    if (!ToTheTowelPhase()) return false;
    Use(kTowel, kBody, 3.6);
    Seconds(1.0);
    if (!InPhase(game::MiniGame3Phases::DryerPhase)) return false;
    game::MiniGame3Manager::Instance()->timeToDryFur = 1e9f;  // keep blowing for as long as the benchmark runs
    PickUp(kDryer, {-220 + 130, -90});
    return true;
  }

  void WiggleFrame(int i) { Move(heldAt_ + pc::Vec2{static_cast<float>(i % 8) * 4.0f, 0}); }

 private:
  static constexpr pc::Vec2 kShower{200, 130}, kSoap{430, -330}, kPlug{-640, -330}, kTowel{720, 110}, kDryer{640, -180},
      kHead{-220, -10}, kBody{-220, -150};

  bool InPhase(game::MiniGame3Phases phase) {
    game::MiniGame3Manager* manager = game::MiniGame3Manager::Instance();
    if (manager && manager->currentPhase == phase) return true;
    std::fprintf(stderr, "the play did not reach phase %d\n", static_cast<int>(phase));
    return false;
  }
  void PickUp(pc::Vec2 tool, pc::Vec2 to) {
    Press(tool);
    heldAt_ = to;
    for (int i = 1; i <= 10; ++i) Move(tool + (to - tool) * (static_cast<float>(i) / 10.0f));
    Seconds(0.5);
  }

  std::unique_ptr<pc::World> world_;
  pc::Vec2 at_;
  pc::Vec2 heldAt_;
};

std::size_t LiveParticles(pc::World& world) {
  std::size_t n = 0;
  world.visitActive([&](pc::SceneObject& o) {
    for (auto* ps : o.getComponents<pc::ParticleSystem>()) n += ps->particles().size();
  });
  return n;
}

void RunHeld(benchmark::State& state, bool (BathPlay::*reach)()) {
  pc::Log::setStderrEcho(false);
  BathPlay play;
  if (!(play.*reach)()) {
    state.SkipWithError("could not reach the moment");
    return;
  }
  int i = 0;
  for (auto _ : state) play.WiggleFrame(i++);
  state.counters["particles"] = static_cast<double>(LiveParticles(play.world()));
}

void BM_BathDryerOnThePet(benchmark::State& state) { RunHeld(state, &BathPlay::ToTheDryerOnThePet); }
void BM_BathTowelOnThePet(benchmark::State& state) { RunHeld(state, &BathPlay::ToTheTowelOnThePet); }
BENCHMARK(BM_BathDryerOnThePet)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BathTowelOnThePet)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
