// Frame times of each mini-game as a playthrough meets them: the game's play script
// (assets/scripts/play/) run from a fresh start through the real headless runner, one step of
// AppRunner timed at a time, so the busiest frames are the real ones (a scene switch, a phase
// loading, a finale's burst) rather than a steady moment. Frames are timed in processor time of
// the thread (a machine busy with other work inflates it less than the clock).
//
// A scene switch is two frames: the one that ends by destroying the old scene and building the
// new one (its awake and onEnable included), and the new scene's first frame (every start, the
// first update, physics and animation). Each is a frame the child waits for, so a switch counts
// as the slower of the two. Parsed descriptions are kept for the process (SharedAssetStore), so
// each round plays the game twice with a fresh runner: first with nothing kept, as the first
// playthrough after a launch meets it, then again with what that one kept, as a child's next
// playthrough does. Per game: the median frame, the 99th percentile, the slowest frame, the
// slowest switch of both, and the two frames of the switch into the game played again. Each figure is the median
// over --rounds (default 5), the spread shown.
//
//   bench_playthrough [ROUNDS]
//   valgrind --tool=callgrind --collect-atstart=no build-rel/bench_playthrough --callgrind [GAME]
// counts instructions of the switch frames only (every game, or the one named), one play each
// with nothing kept; --callgrind-again counts a play after one that kept what it read.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/AssetRoot.h"
#include "platform/assets/SharedAssetStore.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/shell/AppOptions.h"
#include "platform/shell/AppRunner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/DateTime.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PC_CALLGRIND_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define PC_CALLGRIND_TOGGLE() ((void)0)
#endif

namespace {

constexpr const char* kGames[] = {"FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"};

struct Switch {
  std::string into;
  double load = 0, first = 0;  // microseconds
  double worst() const { return std::max(load, first); }
};

struct Figures {
  double median = 0, p99 = 0, slowest = 0;  // microseconds
  double switchSlowest = 0, intoGameLoad = 0, intoGameFirst = 0;
  std::string slowestInto;  // the scene the slowest switch went to
  std::vector<Switch> switches;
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

struct Play {
  std::vector<double> frames;
  std::vector<Switch> switches;
  std::vector<std::size_t> switchSteps;  // indices into frames of the load frames
};

// One playthrough from a fresh start; `measured(i)` says whether step i is counted by callgrind.
// `cold`: nothing kept from earlier playthroughs of the process.
Play play(int game, const std::filesystem::path& scripts, const std::filesystem::path& work, bool cold,
          const std::function<bool(std::size_t)>& measured) {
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
  if (cold) pc::AssetCache::clearShared();
  std::ostringstream err;
  auto started = pc::AppRunner::start(o, err, pc::AppRunner::Pacing::Outside);
  if (!started.runner) {
    std::fprintf(stderr, "bench_playthrough: %s did not start: %s\n", kGames[game], err.str().c_str());
    std::exit(1);
  }
  pc::AppRunner& runner = *started.runner;
  Play p;
  std::string scene = runner.world().sceneName();
  bool firstOfScene = false;
  for (;;) {
    const bool counted = measured(p.frames.size());
    if (counted) PC_CALLGRIND_TOGGLE();
    const double t0 = threadMicroseconds();
    const bool more = runner.step();
    const double us = threadMicroseconds() - t0;
    if (counted) PC_CALLGRIND_TOGGLE();
    if (!more) break;
    if (firstOfScene) p.switches.back().first = us;
    firstOfScene = runner.world().sceneName() != scene;
    if (firstOfScene) {
      scene = runner.world().sceneName();
      p.switches.push_back({scene, us, 0});
      p.switchSteps.push_back(p.frames.size());
    }
    p.frames.push_back(us);
  }
  if (const int status = runner.finish(); status != 0) {
    std::fprintf(stderr, "bench_playthrough: %s ended with status %d: %s\n", kGames[game], status, err.str().c_str());
    std::exit(1);
  }
  return p;
}

Figures figuresOf(int game, const Play& p) {
  Figures f;
  f.median = percentile(p.frames, 0.5);
  f.p99 = percentile(p.frames, 0.99);
  f.slowest = *std::max_element(p.frames.begin(), p.frames.end());
  f.switches = p.switches;
  for (const Switch& s : p.switches) {
    if (s.worst() > f.switchSlowest) {
      f.switchSlowest = s.worst();
      f.slowestInto = s.into;
    }
    if (s.into == kGames[game]) {
      f.intoGameLoad = s.load;
      f.intoGameFirst = s.first;
    }
  }
  return f;
}

struct Spread {
  double median = 0, lo = 0, hi = 0;
};

Spread spreadOf(const std::vector<Figures>& runs, double Figures::*field) {
  std::vector<double> v;
  for (const Figures& f : runs) v.push_back(f.*field);
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

std::string ms(const Spread& s) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f ms (%.2f-%.2f)", s.median / 1000, s.lo / 1000, s.hi / 1000);
  return text;
}

// Each switch of the runs, in the order met: "into: load frame / first frame", medians in ms.
std::string eachSwitch(const std::vector<Figures>& runs) {
  std::string line;
  for (std::size_t i = 0; i < runs.front().switches.size(); ++i) {
    std::vector<double> load, first;
    for (const Figures& f : runs) {
      if (i >= f.switches.size()) continue;
      load.push_back(f.switches[i].load);
      first.push_back(f.switches[i].first);
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s%s %.2f / %.2f", i ? ", " : "", runs.front().switches[i].into.c_str(),
                  percentile(load, 0.5) / 1000, percentile(first, 0.5) / 1000);
    line += text;
  }
  return line;
}

// One game's table row; `detail` gets the switches of its first playthrough one by one.
std::string benchGame(int g, int rounds, const std::filesystem::path& scripts, const std::filesystem::path& work,
                      std::string& detail) {
  const auto never = [](std::size_t) { return false; };
  play(g, scripts, work, true, never);  // warm: files in the system's cache
  std::vector<Figures> cold, again;
  for (int r = 0; r < rounds; ++r) {
    cold.push_back(figuresOf(g, play(g, scripts, work, true, never)));
    again.push_back(figuresOf(g, play(g, scripts, work, false, never)));
  }
  detail = std::string(kGames[g]) + ", first playthrough: slowest frame " + ms(spreadOf(cold, &Figures::slowest)) +
           "; switches (ms): " + eachSwitch(cold);
  const Spread median = spreadOf(again, &Figures::median), p99 = spreadOf(again, &Figures::p99);
  char row[512];
  std::snprintf(row, sizeof row, "| %s | %.0f us | %.0f us (%.0f-%.0f) | %s | %s (%s) | %s (%s) | %s | %s |", kGames[g],
                median.median, p99.median, p99.lo, p99.hi, ms(spreadOf(again, &Figures::slowest)).c_str(),
                ms(spreadOf(cold, &Figures::switchSlowest)).c_str(), cold.front().slowestInto.c_str(),
                ms(spreadOf(again, &Figures::switchSlowest)).c_str(), again.front().slowestInto.c_str(),
                ms(spreadOf(again, &Figures::intoGameLoad)).c_str(),
                ms(spreadOf(again, &Figures::intoGameFirst)).c_str());
  return row;
}

// The switch frames of each game's playthrough under callgrind: a first play finds them (the
// runs are repeatable), a second counts only them, with nothing kept (`cold`) or with what the
// first kept.
int countSwitches(const std::filesystem::path& scripts, const std::filesystem::path& work, std::string_view only,
                  bool cold) {
  for (int g = 0; g < 6; ++g) {
    if (!only.empty() && only != kGames[g]) continue;
    const Play dry = play(g, scripts, work, true, [](std::size_t) { return false; });
    std::set<std::size_t> steps;
    for (std::size_t s : dry.switchSteps) steps.insert({s, s + 1});
    play(g, scripts, work, cold, [&](std::size_t i) { return steps.count(i) > 0; });
    std::printf("%s: %zu switches, %zu frames counted\n", kGames[g], dry.switches.size(), steps.size());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  pc::Log::setStderrEcho(false);
  const std::filesystem::path scripts = pc::AssetRoot::standard() / "scripts" / "play";
  // Of this process: two benches at once must not share a store file.
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("petcare-bench-playthrough-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--callgrind" || mode == "--callgrind-again") {
    const int status = countSwitches(scripts, work, argc > 2 ? argv[2] : "", mode == "--callgrind");
    std::filesystem::remove_all(work);
    return status;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::printf(
      "| game | median frame | p99 frame | slowest frame | slowest switch, first playthrough (into) | slowest switch, "
      "played again (into) | played again, into the game: load frame | first frame |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  std::vector<std::string> details(6);
  for (int g = 0; g < 6; ++g) std::printf("%s\n", benchGame(g, rounds, scripts, work, details[g]).c_str());
  std::printf("\nEach switch, load frame / the new scene's first frame:\n");
  for (const std::string& d : details) std::printf("%s\n", d.c_str());
  // What keeping the parsed descriptions costs: the heap they hold once all six games were played.
  const std::size_t entries = pc::SharedAssetStore::instance().size();
  const std::size_t held = mallinfo2().uordblks;
  pc::AssetCache::clearShared();
  std::printf("\nkept for the process after all six games: %zu assets, %.1f MB of heap\n", entries,
              static_cast<double>(held - mallinfo2().uordblks) / 1e6);
  std::filesystem::remove_all(work);
  return 0;
}
