// Drawing speed of the SDL front end, with the software renderer of the dummy video driver:
//
// - BM_WorldFrame: one whole frame of a world showing 300 sprites at 1280 x 720 (every frame step
//   of the world, the drawing and the present).
// - BM_BareSdlFrame: a plain SDL loop drawing the same 300 textures at the same places: the
//   floor for the same picture. Our frame should cost at most 1.25 times this.
// - BM_RealSceneFrame: real scenes drawn frame after frame, scaled and turned sprites and all,
//   the software renderer's way (shown forms, only what changed drawn again) and, for
//   comparison, each frame drawn whole, with and without shown forms.
//
// After the benchmarks, start-up: the time from starting a process to its first presented frame
// and its peak resident memory, measured on a child process of this program that builds the same
// scene, and on the real `petcare` binary (a headless run with a screenshot of its first frame)
// when it sits beside this program.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/assets/AssetRoot.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that a child runs
// with the same environment.
extern char** environ;

namespace {

constexpr int kSprites = 300;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kKinds = 6;
constexpr float kSpriteSize = 120;  // reference pixels; 80 output pixels at 1280 x 720

const char* const kColours[kKinds] = {"#f2b880", "#9fd3f5", "#8fd18a", "#f5a3c7", "#c9b3f2", "#f5e08a"};

// The static local writes the pictures on the first call, and later calls return the same
// directory. mkdtemp replaces the X's inside the string itself, so the path must be built from it
// afterwards. A child process has its own static and so makes its own directory.
std::filesystem::path spriteDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "petcare-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    for (int k = 0; k < kKinds; ++k) {
      std::ofstream(std::filesystem::path(pattern) / ("s" + std::to_string(k) + ".svg"))
          << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
          << "<circle cx='50' cy='58' r='40' fill='" << kColours[k] << "'/>"
          << "<circle cx='50' cy='30' r='24' fill='" << kColours[k] << "' fill-opacity='0.8'/>"
          << "<circle cx='42' cy='26' r='4' fill='#333'/><circle cx='58' cy='26' r='4' fill='#333'/></svg>";
    }
    return std::filesystem::path(pattern);
  }();
  return dir;
}

struct Placement {
  int kind;
  pc::Vec2 centre;  // canvas pixels
};

// The fixed seed gives the world, the bare loop and the child the same picture. Centres stay half
// a sprite from the edges (x from 60 to 1860, y from 60 to 1020), so no sprite is clipped, and i %
// kKinds gives each kind 50 sprites.
std::vector<Placement> placements() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(kSpriteSize / 2, 1920 - kSpriteSize / 2);
  std::uniform_real_distribution<float> y(kSpriteSize / 2, 1080 - kSpriteSize / 2);
  std::vector<Placement> out;
  for (int i = 0; i < kSprites; ++i) out.push_back({i % kKinds, {x(rng), y(rng)}});
  return out;
}

// The world, its window and the 300 images.
struct WorldScene {
  std::unique_ptr<pc::World> world;
  // Declared after the world it was created on, so it is destroyed first.
  std::unique_ptr<pc::SdlFrontEnd> frontEnd;

  bool build() {
    pc::WorldServices services;
    services.assetRoot = spriteDir().string();
    world = std::make_unique<pc::World>(std::move(services));
    pc::FrontEndOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.headless = true;
    auto fe = pc::SdlFrontEnd::create(*world, o);
    if (!fe.ok()) {
      std::fprintf(stderr, "no front end: %s\n", fe.error().c_str());
      return false;
    }
    frontEnd = std::move(fe.value());
    pc::SceneObject* canvas = world->createObject("Canvas");
    // With its centre at (960, 540) the canvas covers 0 to 1920 by 0 to 1080, the range the
    // placements are drawn from.
    canvas->rect().sizeDelta = {1920, 1080};
    canvas->setLocalPosition({960, 540});
    // One Sprite per kind, shared by its 50 images, to match the six textures of the bare loop.
    std::vector<pc::SpriteRef> sprites;
    for (int k = 0; k < kKinds; ++k)
      sprites.push_back(std::make_shared<pc::Sprite>(pc::Sprite{"s" + std::to_string(k) + ".svg", {100, 100}}));
    int i = 0;
    for (const Placement& p : placements()) {
      pc::SceneObject* sprite = world->createObject("Sprite" + std::to_string(i++), canvas);
      sprite->rect().sizeDelta = {kSpriteSize, kSpriteSize};
      sprite->setPosition(pc::Vec3(p.centre));
      sprite->addComponent<pc::Image>()->sprite = sprites[static_cast<std::size_t>(p.kind)];
    }
    return true;
  }
};

void BM_WorldFrame(benchmark::State& state) {
  pc::Log::setStderrEcho(false);
  WorldScene scene;
  if (!scene.build()) {
    state.SkipWithError("no front end");
    return;
  }
  // Drawn whole every frame, as the bare loop is: the scene does not move, so drawing only what
  // changed would draw nothing.
  scene.world->system<pc::SdlRenderer>()->setDrawChangedOnly(false);
  scene.world->step(1.0f / 60);  // rasterises the sprites once
  for (auto _ : state) scene.world->step(1.0f / 60);
  state.counters["sprites"] = scene.world->system<pc::SdlRenderer>()->lastFrame().images;
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareSdlFrame(benchmark::State& state) {
  // Override priority beats an SDL_VIDEODRIVER set in the environment. The hint is reset at the
  // end so it does not outlive this benchmark.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // SDL reads this hint when a texture is created, so it has to come before the loading loop.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  const float scale = static_cast<float>(kWidth) / 1920.0f;
  // 120 * 1280 / 1920 = 80: the SVG is rasterised at the size it is drawn, so the copies need no
  // scaling.
  const int side = static_cast<int>(kSpriteSize * scale);
  std::vector<SDL_Texture*> textures;
  for (int k = 0; k < kKinds; ++k) {
    const auto file = spriteDir() / ("s" + std::to_string(k) + ".svg");
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, side, side);
    // The sized SVG loader leaves the stream open, so it is closed here.
    SDL_RWclose(rw);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    // The SVGs are transparent around the circles; without blending, their corners would overwrite
    // the sprites beneath.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
  }
  std::vector<std::pair<SDL_Texture*, SDL_FRect>> draws;
  for (const Placement& p : placements()) {
    const float w = kSpriteSize * scale;
    // Canvas y grows upwards and SDL's downwards, hence the flip. A centre of (960, 270) gives x =
    // 640 - 40 = 600 and y = 720 - 180 - 40 = 500. The rectangles are worked out before the
    // timing, so the loop pays for drawing only.
    draws.push_back({textures[static_cast<std::size_t>(p.kind)],
                     {p.centre.x * scale - w / 2, static_cast<float>(kHeight) - p.centre.y * scale - w / 2, w, w}});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const auto& [t, dst] : draws) SDL_RenderCopyF(renderer, t, nullptr, &dst);
    SDL_RenderPresent(renderer);
  }
  state.counters["sprites"] = kSprites;
  // Textures go before their renderer, because destroying the renderer frees those it still holds.
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A real scene drawn frame after frame at 1280 x 720 as the window draws it, its pets moving in
// their idle animations (stretched and turned sprites) and the rest steady. Argument 0: the
// scene (HomeScene, Dentist with the cat, Nails with the dog); argument 1: the software renderer's
// way (2: steady sprites copied from their shown form, only the areas that changed drawn again),
// every frame drawn whole (1), or also every sprite stretched from its size bucket (0).
void BM_RealSceneFrame(benchmark::State& state) {
  static const char* const kScenes[] = {"HomeScene", "Dentist", "Nails"};
  static const int kPets[] = {0, 1, 3};
  const auto which = static_cast<std::size_t>(state.range(0));
  pc::Log::setStderrEcho(false);
  pc::ProcessStatics::resetAll();
  game::GlobalVariables::selectedPetIndex = kPets[which];
  pc::WorldServices services;
  services.scenes = std::make_unique<pc::FileSceneSource>();
  pc::World world(std::move(services));
  pc::FrontEndOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.headless = true;
  auto fe = pc::SdlFrontEnd::create(world, o);
  if (!fe.ok() || !world.loadSceneNow(kScenes[which]).ok()) {
    state.SkipWithError("the scene cannot be shown");
    return;
  }
  pc::SdlRenderer* renderer = world.system<pc::SdlRenderer>();
  renderer->setDrawShown(state.range(1) != 0);
  renderer->setDrawChangedOnly(state.range(1) == 2);
  for (int i = 0; i < 150; ++i) world.step(1.0f / 60);  // entrances settled, shown forms made
  for (auto _ : state) world.step(1.0f / 60);
  state.SetLabel(kScenes[which]);
  state.counters["images"] = renderer->lastFrame().images;
  state.counters["shown"] = renderer->lastFrame().shown;
  pc::ProcessStatics::resetAll();
}
BENCHMARK(BM_RealSceneFrame)->ArgsProduct({{0, 1, 2}, {2, 1, 0}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// --- start-up ---

double monotonicMs() {
  timespec ts{};
  // This clock is shared by all processes of the machine, so a time read in the child can be
  // compared with the start read in the parent.
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The child: builds the scene, presents its first frame and reports when that happened.
int startupChild(const char* reportFile) {
  pc::Log::setStderrEcho(false);
  WorldScene scene;
  if (!scene.build()) return 1;
  scene.world->step(1.0f / 60);
  // Read as soon as the step that presents returns, so neither writing the report nor tearing down
  // the scene counts.
  const double presented = monotonicMs();
  std::ofstream(reportFile) << std::to_string(presented);
  return 0;
}

struct Run {
  bool ok = false;
  double toFirstFrameMs = 0;  // or to exit, when the child cannot say when it presented
  long maxRssKb = 0;
};

// Runs args[0], which must be a path since PATH is not searched, and blocks until it exits. If it
// cannot be started, the returned Run has ok false.
Run spawnAndWait(const std::vector<std::string>& args, const std::string& reportFile) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which outlive the call; the list must end in a
  // null.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run r;
  // A report left by an earlier run would otherwise be taken for this one's when the child writes
  // none.
  std::filesystem::remove(reportFile);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Taken before the spawn, so creating the process is part of the figure.
  const double start = monotonicMs();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return r;
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child, where getrusage would give the largest of all
  // children so far.
  wait4(pid, &status, 0, &usage);
  const double exited = monotonicMs();
  posix_spawn_file_actions_destroy(&actions);
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.maxRssKb = usage.ru_maxrss;
  // The exit time stands unless the child left a report. With a start at 5000, a report of 5180
  // and an exit at 5230, the result is 180 ms rather than 230.
  double presented = exited;
  if (std::ifstream in(reportFile); in) in >> presented;
  r.toFirstFrameMs = presented - start;
  return r;
}

// One failed run drops the whole line, so no median is printed from a partial set. With 7 runs the
// median is the sorted entry 3; the memory figure is the highest of the runs.
void report(const char* what, const std::vector<Run>& runs) {
  std::vector<double> ms;
  long rss = 0;
  for (const Run& r : runs) {
    if (!r.ok) {
      std::printf("%s: a run failed\n", what);
      return;
    }
    ms.push_back(r.toFirstFrameMs);
    rss = std::max(rss, r.maxRssKb);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s: median %.1f ms, worst %.1f ms (%zu runs); peak resident memory %.1f MB\n", what, ms[ms.size() / 2],
              ms.back(), ms.size(), static_cast<double>(rss) / 1024.0);
}

void measureStartup(const std::string& self) {
  const std::string reportFile = (spriteDir() / "presented.txt").string();
  constexpr int kRuns = 7;
  std::vector<Run> own;
  for (int i = 0; i < kRuns; ++i) own.push_back(spawnAndWait({self, "--startup-child", reportFile}, reportFile));
  report("start to first presented frame, 300-sprite scene at 1280x720 (this program as the child)", own);

  // The real binary gets no report file to write to, so its time runs to its exit.
  const auto petcare = std::filesystem::path(self).parent_path() / "petcare";
  const auto scene = pc::AssetRoot::standard() / "scenes" / "Example.json";
  if (!std::filesystem::exists(petcare) || !std::filesystem::exists(scene)) {
    std::printf("petcare binary or its example scene not found beside this program: not measured\n");
    return;
  }
  const std::string shot = (spriteDir() / "first.png").string();
  std::vector<Run> real;
  for (int i = 0; i < kRuns; ++i)
    real.push_back(spawnAndWait({petcare.string(), "--headless", "--scene", scene.string(), "--screenshot", "0:" + shot,
                                 "--seconds", "0.001", "--data-dir", spriteDir().string()},
                                reportFile));
  report("petcare --headless --scene Example.json, start to exit after its first frame's screenshot", real);
}

}  // namespace

int main(int argc, char** argv) {
  // Handled before the benchmark library sees the arguments: it would reject the flag, and the
  // child must only build its scene.
  if (argc == 3 && std::string(argv[1]) == "--startup-child") return startupChild(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Resolves the link to the program's real path, since argv[0] may be relative or a bare name,
  // and petcare is looked for in the same directory.
  measureStartup(std::filesystem::canonical("/proc/self/exe").string());
  std::error_code ec;
  // Comes last because the start-up runs still write here. The error code keeps a failed removal
  // from throwing.
  std::filesystem::remove_all(spriteDir(), ec);
  return 0;
}
