// Frame times of each mini-game as a playthrough meets them: the game's play script
// (assets/scripts/play/) run from a fresh start through the real headless runner, one step of
// AppRunner timed at a time, so the busiest frames are the real ones (a scene switch, a phase
// loading, a finale's burst) rather than a steady moment. Frames are timed in processor time of
// the thread (a machine busy with other work inflates it less than the clock). Per game: the
// median frame, the 99th
// percentile, the slowest, and the scene-switch frames (the step in which a new scene was built
// and ran its first frame; the slowest of them and the one into the game). Each figure is the
// median over --rounds (default 5) runs, the spread of the p99 and switch figures shown.
//
//   bench_playthrough [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetRoot.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/shell/AppOptions.h"
#include "platform/shell/AppRunner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/DateTime.h"

namespace {

constexpr const char* kGames[] = {"FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"};

struct Figures {
  double median = 0, p99 = 0, slowest = 0;  // microseconds
  double switchSlowest = 0, switchIntoGame = 0;
};

double threadMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

Figures play(int game, const std::filesystem::path& scripts, const std::filesystem::path& work) {
  const std::filesystem::path data = work / "data";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  pc::AppOptions o;
  o.headless = true;
  o.dataDir = data;
  o.script = scripts / (std::string(kGames[game]) + ".txt");
  o.seed = 1;
  o.now = pc::DateTime{2024, 6, 1, 10, 0, 0};
  {
    auto store = pc::KeyValueStore::openFile(o.storeFile());
    store->setInt("FirstPetMiniGameIndex", game);
    (void)store->flush();
  }
  pc::ProcessStatics::resetAll();
  std::ostringstream err;
  auto started = pc::AppRunner::start(o, err, pc::AppRunner::Pacing::Outside);
  if (!started.runner) {
    std::fprintf(stderr, "bench_playthrough: %s did not start: %s\n", kGames[game], err.str().c_str());
    std::exit(1);
  }
  pc::AppRunner& runner = *started.runner;
  std::vector<double> frames, switches;
  double intoGame = 0;
  std::string scene = runner.world().sceneName();
  for (;;) {
    const double t0 = threadMicroseconds();
    const bool more = runner.step();
    const double us = threadMicroseconds() - t0;
    if (!more) break;
    frames.push_back(us);
    if (runner.world().sceneName() != scene) {
      scene = runner.world().sceneName();
      switches.push_back(us);
      if (scene == kGames[game]) intoGame = us;
    }
  }
  if (const int status = runner.finish(); status != 0) {
    std::fprintf(stderr, "bench_playthrough: %s ended with status %d: %s\n", kGames[game], status, err.str().c_str());
    std::exit(1);
  }
  Figures f;
  f.median = percentile(frames, 0.5);
  f.p99 = percentile(frames, 0.99);
  f.slowest = *std::max_element(frames.begin(), frames.end());
  f.switchSlowest = switches.empty() ? 0 : *std::max_element(switches.begin(), switches.end());
  f.switchIntoGame = intoGame;
  return f;
}

double medianOf(std::vector<Figures>& runs, double Figures::*field, double& lo, double& hi) {
  std::vector<double> v;
  for (const Figures& f : runs) v.push_back(f.*field);
  std::sort(v.begin(), v.end());
  lo = v.front();
  hi = v.back();
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  pc::Log::setStderrEcho(false);
  const std::filesystem::path scripts = pc::AssetRoot::standard() / "scripts" / "play";
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "petcare-bench-playthrough";
  std::filesystem::create_directories(work);
  std::printf("| game | median frame | p99 frame | slowest frame | slowest scene switch | switch into the game |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (int g = 0; g < 6; ++g) {
    play(g, scripts, work);  // warm: files cached
    std::vector<Figures> runs;
    for (int r = 0; r < rounds; ++r) runs.push_back(play(g, scripts, work));
    double lo = 0, hi = 0;
    const double median = medianOf(runs, &Figures::median, lo, hi);
    const double p99 = medianOf(runs, &Figures::p99, lo, hi);
    const double p99lo = lo, p99hi = hi;
    const double slowest = medianOf(runs, &Figures::slowest, lo, hi);
    const double sw = medianOf(runs, &Figures::switchSlowest, lo, hi);
    const double swlo = lo, swhi = hi;
    const double into = medianOf(runs, &Figures::switchIntoGame, lo, hi);
    std::printf("| %s | %.0f us | %.0f us (%.0f-%.0f) | %.2f ms | %.2f ms (%.2f-%.2f) | %.2f ms (%.2f-%.2f) |\n",
                kGames[g], median, p99, p99lo, p99hi, slowest / 1000, sw / 1000, swlo / 1000, swhi / 1000, into / 1000,
                lo / 1000, hi / 1000);
  }
  std::filesystem::remove_all(work);
  return 0;
}
