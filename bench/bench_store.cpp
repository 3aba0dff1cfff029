// Cost of one store flush as the game does it: a handful of changed keys committed durably
// (WAL, synchronous=FULL) to a real file. Wall-clock time, since the flush waits on the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one benchmark run. mkdtemp replaces the X's in place, so it needs the
// string's own buffer; on failure path_ stays empty, which the caller tests.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "pc-bench-store-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_StoreFlush(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  // Declared before the store, so it is destroyed after it and the folder outlives the open
  // database.
  TempDir dir;
  if (dir.path().empty()) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  auto store = pc::KeyValueStore::openFile(dir.path() / "store.sqlite3");
  // An empty file name means the store lives in memory, where a flush would not measure the disk.
  if (store->file().empty()) {
    state.SkipWithError("store fell back to memory");
    return;
  }
  std::vector<std::string> names;
  for (int k = 0; k < keys; ++k) names.push_back("key" + std::to_string(k));

  int round = 0;
  for (auto _ : state) {
    // Setting the keys is kept out of the measured time; only the flush counts.
    state.PauseTiming();
    ++round;
    // Values depend on round, so each key differs from the previous round and there is something
    // to commit: key1 is 101 in round 1 and 201 in round 2.
    for (int k = 0; k < keys; ++k) {
      if (k % 4 == 0) {
        store->setString(names[static_cast<std::size_t>(k)], "2024-05-14 10:00:" + std::to_string(round % 60));
      } else {
        store->setInt(names[static_cast<std::size_t>(k)], round * 100 + k);
      }
    }
    state.ResumeTiming();
    auto status = store->flush();
    if (!status.ok()) {
      state.SkipWithError(status.error().c_str());
      break;
    }
  }
  state.counters["commits"] = static_cast<double>(store->writeStats().commits);
}

BENCHMARK(BM_StoreFlush)->Arg(20)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(10);

}  // namespace

BENCHMARK_MAIN();
