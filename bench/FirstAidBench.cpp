// The first-aid scene's busiest moment, headless: the flea powder held on the fleas and rubbed
// to and fro, so every frame carries a drag, trigger contacts on every physics step, the dust
// effect emitting, four fleas and the pet animating, and the manager counting dusting time.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GlobalVariables.h"
#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/FileSceneSource.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void queue(pc::World& w, pc::PointerAction::Type type, pc::Vec2 p) {
  w.input().queue({type, w.viewport().worldToScreen(p)});
}

void BM_FirstAidPowderOnTheFleas(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  pc::WorldServices services;
  services.scenes = std::make_unique<pc::FileSceneSource>();
  pc::World world(std::move(services));
  game::GlobalVariables::selectedPetIndex = 0;
  if (!world.loadSceneNow("FirstAid").ok()) {
    state.SkipWithError("the first-aid scene does not load");
    return;
  }
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  game::MiniGame1Manager* manager = game::MiniGame1Manager::Instance();
  if (!manager) {
    state.SkipWithError("no first-aid manager");
    return;
  }
  manager->timeToFleaDust = 1e9f;  // dust on for as long as the benchmark runs
  manager->NextPhase();            // the swatting is not what is measured
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  const pc::SceneObject* powder = world.findPath("Canvas/FG/FleaPowder");
  const pc::SceneObject* flea1 = world.findPath("Canvas/FG/Bugs/Flea1");
  const pc::SceneObject* flea2 = world.findPath("Canvas/FG/Bugs/Flea2");
  if (!powder || !flea1 || !flea2) {
    state.SkipWithError("the powder or the fleas are missing");
    return;
  }
  const pc::Vec2 between = (flea1->position().xy() + flea2->position().xy()) * 0.5f;
  queue(world, pc::PointerAction::Type::Press, powder->position().xy());
  world.step(kFrame);
  for (int i = 1; i <= 10; ++i) {
    queue(world, pc::PointerAction::Type::Move,
          powder->position().xy() + (between - powder->position().xy()) * 0.1f * static_cast<float>(i));
    world.step(kFrame);
  }
  for (int i = 0; i < 60; ++i) world.step(kFrame);  // the dust effect fills up
  int frame = 0;
  for (auto _ : state) {
    queue(world, pc::PointerAction::Type::Move, between + pc::Vec2{(frame++ % 2) ? 14.0f : -14.0f, 0});
    world.step(kFrame);
  }
  if (manager->currentPhase != game::MiniGame1Phases::FleaPhase || manager->timeDustedFlea <= 0)
    state.SkipWithError("the powder did not dust the fleas");
  // Dusting seconds counted per frame run, so a run that stopped dusting shows.
  state.counters["dusted_per_frame_s"] = manager->timeDustedFlea / static_cast<double>(frame);
  const pc::SceneObject* dust = world.findPath("Canvas/FleaPowder/Holder/psDust");
  if (!dust || !dust->getComponent<pc::ParticleSystem>()->isPlaying()) state.SkipWithError("the dust effect is off");
}
BENCHMARK(BM_FirstAidPowderOnTheFleas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
