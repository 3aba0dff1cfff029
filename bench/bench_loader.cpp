// Loading scene descriptions: a generated scene of 1,000 objects (a canvas, 9 panels of 110
// images each; every third image carries a component with an object reference and a callback
// list), loaded as a running game loads a scene (World::loadSceneNow, which also unloads the
// previous copy), and the shares of that spent reading the JSON and checking it. The same scene
// as a file under an assets folder loads from the description the process keeps, as a game's
// scene does when it is met again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetCache.h"
#include "platform/assets/AssetRoot.h"
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/internal/DescriptionJson.h"
#include "platform/scene/internal/DescriptionParser.h"

namespace {

class BenchLink : public pc::Component {
 public:
  pc::Handle<pc::SceneObject> target;
  pc::CallbackList onDone;
  float weight = 0;
  std::string label;
  void Poke() {}
};

PC_REGISTER_TYPE(BenchLink, [](pc::TypeBuilder<BenchLink>& t) {
  t.field("target", &BenchLink::target)
      .field("onDone", &BenchLink::onDone)
      .field("weight", &BenchLink::weight)
      .field("label", &BenchLink::label)
      .op("Poke", &BenchLink::Poke);
});

constexpr int kPanels = 9;
constexpr int kPerPanel = 110;  // 1 canvas + 9 panels + 990 images = 1,000 objects

std::string generatedScene() {
  std::string s =
      R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [)";
  for (int p = 0; p < kPanels; ++p) {
    const std::string panel = "Panel" + std::to_string(p);
    s += (p ? "," : "") + std::string(R"({"name": ")") + panel +
         R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [)";
    for (int i = 0; i < kPerPanel; ++i) {
      const std::string name = "Item" + std::to_string(i);
      s +=
          (i ? "," : "") + std::string(R"({"name": ")") + name +
          R"(", "tag": "Item", "rect": {"size": [120, 90], "anchoredPosition": [)" + std::to_string(i * 10 - 500) +
          ", " + std::to_string(p * 100 - 400) +
          R"(]}, "components": [{"type": "Image", "fields": {"sprite": "sprites/pets/bunny/head.svg", "color": "#FFE0C0", "fillAmount": 0.5}})";
      if (i % 3 == 0) {
        const std::string other = "Canvas/" + panel + "/Item" + std::to_string((i + 1) % kPerPanel);
        s += R"(, {"type": "BenchLink", "fields": {"weight": 1.5, "label": "link", "target": ")" + other +
             R"(", "onDone": [{"target": ")" + other +
             R"(", "component": "Image", "operation": "SetFillAmount", "arg": 1}]}})";
      }
      s += "]}";
    }
    s += "]}";
  }
  s += "]}]}";
  return s;
}

// Loads the scene "Bench" of `services` again and again, as a running game switches to it.
void loadRepeatedly(benchmark::State& state, pc::WorldServices services) {
  pc::World world(std::move(services));
  if (!world.loadSceneNow("Bench").ok()) state.SkipWithError("the benchmark scene does not load");
  for (auto _ : state) {
    // As in the game, the scene being replaced has run a frame (its components have started).
    state.PauseTiming();
    world.step(1.0f / 60.0f);
    state.ResumeTiming();
    pc::Status s = world.loadSceneNow("Bench");
    benchmark::DoNotOptimize(s);
  }
}

void BM_LoadScene1000Objects(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  auto scenes = std::make_unique<pc::InlineSceneSource>();
  scenes->add("Bench", generatedScene());
  pc::WorldServices services;
  services.scenes = std::move(scenes);
  loadRepeatedly(state, std::move(services));
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

// An assets folder holding the scene file (old enough to be kept) and the real sprites.
std::filesystem::path sceneFolder() {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "petcare-bench-loader";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directory_symlink(pc::AssetRoot::standard() / "sprites", root / "sprites");
  const std::filesystem::path file = root / "scenes" / "Bench.json";
  std::ofstream(file, std::ios::binary) << generatedScene();
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  return root;
}

void BM_LoadSceneFileAgain1000Objects(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  const std::filesystem::path root = sceneFolder();
  pc::AssetCache::clearShared();
  pc::WorldServices services;
  services.scenes = std::make_unique<pc::FileSceneSource>(root);
  services.assetRoot = root.string();
  loadRepeatedly(state, std::move(services));
  pc::AssetCache::clearShared();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneFileAgain1000Objects)->Unit(benchmark::kMillisecond);

void BM_ParseAndCheck1000Objects(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  const std::string text = generatedScene();
  pc::World world;
  for (auto _ : state) {
    auto json = pc::description::parse("bench", text);
    pc::DescriptionParser parser("bench", world.assets());
    auto roots = parser.parseScene(json.value());
    benchmark::DoNotOptimize(roots);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndCheck1000Objects)->Unit(benchmark::kMillisecond);

// The JSON reading alone, for the share of the above that is not the loader's own checking.
void BM_ParseJson1000Objects(benchmark::State& state) {
  const std::string text = generatedScene();
  for (auto _ : state) {
    auto json = pc::description::parse("bench", text);
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJson1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
