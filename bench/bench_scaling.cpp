// How scene load and a steady frame grow with the number of objects: generated scenes of 1,000,
// 4,000 and 16,000 objects, each an image with a box trigger collider, either spread out on a
// grid (nothing touches) or in small groups of four overlapping colliders. "Load" is what a
// scene switch costs: replacing the running copy (its destruction included), the new scene's
// first frame with its first physics step. "Frame" is one more frame of the loaded scene.
//
// After the runs it prints, for each layout and measure, the 16,000 figure over the 1,000
// figure: 16 would be linear; a search per object shows as far more.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace {

enum Layout : int { Spread = 0, Groups = 1 };

constexpr float kFrame = 1.0f / 60.0f;

// One canvas with `n` - 1 children. Spread: 120 x 90 boxes 200 apart on a grid. Groups: four
// boxes around each grid point, each overlapping the other three.
std::string generatedScene(int n, Layout layout) {
  std::string s =
      R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [)";
  const int columns = 128;
  for (int i = 0; i < n - 1; ++i) {
    int x = 0, y = 0;
    if (layout == Spread) {
      x = (i % columns) * 200;
      y = (i / columns) * 200;
    } else {
      const int group = i / 4, member = i % 4;
      x = (group % columns) * 300 + (member % 2) * 40;
      y = (group / columns) * 300 + (member / 2) * 40;
    }
    s += (i ? "," : "") + std::string(R"({"name": "Item)") + std::to_string(i) +
         R"(", "rect": {"size": [120, 90], "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(]}, "components": [{"type": "Image", "fields": {"color": "#FFE0C0"}}, )"
         R"({"type": "BoxCollider2D", "fields": {"isTrigger": true, "useRectSize": true}}]})";
  }
  s += "]}]}";
  return s;
}

std::unique_ptr<pc::World> makeWorld(int n, Layout layout) {
  auto scenes = std::make_unique<pc::InlineSceneSource>();
  scenes->add("Bench", generatedScene(n, layout));
  pc::WorldServices services;
  services.scenes = std::move(scenes);
  services.collidersPerLoad = static_cast<std::size_t>(n);  // far above a game scene's budget on purpose
  return std::make_unique<pc::World>(std::move(services));
}

void BM_Load(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  const int n = static_cast<int>(state.range(0));
  auto owned = makeWorld(n, static_cast<Layout>(state.range(1)));
  pc::World& world = *owned;
  if (!world.loadSceneNow("Bench").ok()) state.SkipWithError("the generated scene does not load");
  world.step(kFrame);
  for (auto _ : state) {
    pc::Status s = world.loadSceneNow("Bench");
    world.step(kFrame);
    benchmark::DoNotOptimize(s);
  }
  state.counters["objects"] = n;
}

void BM_Frame(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  const int n = static_cast<int>(state.range(0));
  auto owned = makeWorld(n, static_cast<Layout>(state.range(1)));
  pc::World& world = *owned;
  if (!world.loadSceneNow("Bench").ok()) state.SkipWithError("the generated scene does not load");
  for (int i = 0; i < 3; ++i) world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
  state.counters["objects"] = n;
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int layout : {Spread, Groups})
    for (int n : {1000, 4000, 16000}) b->Args({n, layout});
  b->ArgNames({"objects", "groups"});
}

BENCHMARK(BM_Load)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Apply(sizes)->Unit(benchmark::kMillisecond);

// Keeps every run's time per iteration, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) seconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void printRatios() const {
    for (const char* measure : {"BM_Load", "BM_Frame"})
      for (int layout : {Spread, Groups}) {
        const auto name = [&](int n) {
          return std::string(measure) + "/objects:" + std::to_string(n) + "/groups:" + std::to_string(layout);
        };
        const auto small = seconds_.find(name(1000)), large = seconds_.find(name(16000));
        if (small == seconds_.end() || large == seconds_.end() || small->second <= 0) continue;
        std::printf("%s %s: 16,000 objects take %.1fx the time of 1,000 (linear: 16x)\n", measure + 3,
                    layout == Spread ? "spread" : "groups", large->second / small->second);
      }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
