// Autoplay speed: every mini-game's play script (assets/scripts/play/) run to its end in one
// process through the real headless runner, as the end-to-end tests play them, one after another
// with the store set to offer each game. Reports the game time played over the wall-clock time
// it took (times real time) and over the processor time the process used (which a machine busy
// with other work inflates less), the median of ROUNDS rounds (default 5) with the spread, with the
// engine's shortcuts on and, for comparison in the same run, off (platform/core/Shortcuts.h).
//
//   bench_autoplay [ROUNDS] [on|off]   (one mode only: for a profiler)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetRoot.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Shortcuts.h"
#include "platform/shell/AppOptions.h"
#include "platform/shell/AppRunner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/DateTime.h"

namespace {

constexpr const char* kGames[] = {"FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"};

// The game time of the trace's last line.
double lastGameTime(const std::filesystem::path& trace) {
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  auto json = pc::Json::parse(last);
  if (!json) return 0;
  const pc::Json* t = json.value().find("t");
  return t ? t->getNumber().value_or(0) : 0;
}

double processSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Speed {
  double wall = 0, cpu = 0;  // game seconds per second of each
};

// One round of the six games.
Speed round(const std::filesystem::path& scripts, const std::filesystem::path& work) {
  double game = 0, wall = 0, cpu = 0;
  for (int i = 0; i < 6; ++i) {
    const std::filesystem::path data = work / (std::string(kGames[i]) + "-data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    pc::AppOptions o;
    o.headless = true;
    o.dataDir = data;
    o.trace = work / "trace.jsonl";
    o.script = scripts / (std::string(kGames[i]) + ".txt");
    o.seed = 1;
    o.now = pc::DateTime{2024, 6, 1, 10, 0, 0};
    {
      auto store = pc::KeyValueStore::openFile(o.storeFile());
      store->setInt("FirstPetMiniGameIndex", i);
      (void)store->flush();
    }
    pc::ProcessStatics::resetAll();
    std::ostringstream err;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processSeconds();
    const int status = pc::AppRunner::run(o, err);
    cpu += processSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      std::fprintf(stderr, "bench_autoplay: %s ended with status %d: %s\n", kGames[i], status, err.str().c_str());
      std::exit(1);
    }
    game += lastGameTime(*o.trace);
  }
  return {game / wall, game / cpu};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  pc::Log::setStderrEcho(false);
  const std::filesystem::path& root = pc::AssetRoot::standard();
  const std::filesystem::path scripts = root / "scripts" / "play";
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "petcare-bench-autoplay";
  std::filesystem::create_directories(work);
  const std::string only = argc > 2 ? argv[2] : "";
  for (const bool shortcuts : {true, false}) {
    if ((only == "on" && !shortcuts) || (only == "off" && shortcuts)) continue;
    pc::Shortcuts::set(shortcuts);
    round(scripts, work);  // warm: files cached, first allocations made
    std::vector<double> wall, cpu;
    for (int r = 0; r < rounds; ++r) {
      const Speed s = round(scripts, work);
      wall.push_back(s.wall);
      cpu.push_back(s.cpu);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf(
        "all six games, engine shortcuts %s: %.0fx real time by the clock (median of %d, %.0f-%.0f), %.0fx by "
        "processor time (%.0f-%.0f)\n",
        shortcuts ? "on " : "off", wall[wall.size() / 2], rounds, wall.front(), wall.back(), cpu[cpu.size() / 2],
        cpu.front(), cpu.back());
  }
  pc::Shortcuts::set(true);
  std::filesystem::remove_all(work);
  return 0;
}
