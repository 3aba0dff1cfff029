// Crash safety of the store: a headless run that flushes a new key every frame is killed with
// SIGKILL at random moments, again and again on one data folder. Every key the trace reported
// flushed before the kill must be in the store afterwards, and the store must open cleanly
// (nothing moved aside as damaged).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/shell/AppRunner.h"
#include "platform/store/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Each frame: one new key, its name in the log (so in the trace), then a flush (a "flush" line
// in the trace once it has committed).
class FlushKillWriter : public pc::Component {
 public:
  std::string prefix;
  void update() override {
    const std::string key = prefix + std::to_string(next_);
    world().store().setInt(key, next_++);
    pc::Log::info("stored " + key);
    (void)world().flushStore();
  }

 private:
  int next_ = 0;
};

PC_REGISTER_TYPE(FlushKillWriter,
                 [](pc::TypeBuilder<FlushKillWriter>& t) { t.field("prefix", &FlushKillWriter::prefix); });

// The keys the trace says were flushed: each "stored K" line followed by a "flush" line. A kill
// may cut the last line short; a line that does not parse ends the reading.
std::set<std::string> flushedKeys(const std::filesystem::path& trace) {
  std::set<std::string> flushed;
  std::set<std::string> pending;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    auto j = pc::Json::parse(line);
    if (!j.ok()) break;
    const std::string* event = j.value().find("event") ? j.value().find("event")->getString() : nullptr;
    if (!event) break;
    if (*event == "log") {
      const std::string* text = j.value().find("text")->getString();
      if (text && text->rfind("stored ", 0) == 0) pending.insert(text->substr(7));
    } else if (*event == "flush") {
      flushed.insert(pending.begin(), pending.end());
      pending.clear();
    }
  }
  return flushed;
}

bool traceHasFlush(const std::filesystem::path& trace) {
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line))
    if (line.find(R"("event":"flush")") != std::string::npos) return true;
  return false;
}

TEST(FlushKill, EveryKeyReportedFlushedSurvivesSigkill) {
  pc::test::TempDir dir;
  const auto dataDir = dir.path() / "data";
  const auto store = dataDir / "store.sqlite3";
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterUs(0, 40'000);
  constexpr int kRounds = 30;
  std::size_t totalFlushed = 0;
  std::set<std::string> everFlushed;
  int roundsWithKeys = 0;
  const auto started = std::chrono::steady_clock::now();

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    const std::string prefix = "r" + std::to_string(round) + "k";
    const auto scene = dir.write("Flush.json", R"({"objects": [{"name": "W", "components": [
      {"type": "FlushKillWriter", "fields": {"prefix": ")" +
                                                   prefix + R"("}}]}]})");
    const auto trace = dir.path() / ("trace" + std::to_string(round) + ".jsonl");
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      pc::Log::setStderrEcho(false);
      pc::AppOptions o;
      o.headless = true;
      o.sceneFile = scene;
      o.dataDir = dataDir;
      o.trace = trace;
      o.seconds = 1e6;
      std::ostringstream err;
      _exit(pc::AppRunner::run(o, err));
    }
    // The kill lands at a random moment once the loop is flushing (the first "flush" line).
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!traceHasFlush(trace) && std::chrono::steady_clock::now() < waitUntil)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself before the kill";

    const auto flushed = flushedKeys(trace);
    auto entries = pc::KeyValueStore::readFile(store);
    if (flushed.empty() && !std::filesystem::exists(store)) continue;  // killed before the store existed
    ASSERT_TRUE(entries.ok()) << entries.error();
    std::set<std::string> stored;
    for (const auto& e : entries.value()) stored.insert(e.key);
    for (const auto& key : flushed) EXPECT_TRUE(stored.count(key)) << key << " was reported flushed but is lost";
    totalFlushed += flushed.size();
    everFlushed.insert(flushed.begin(), flushed.end());
    if (!flushed.empty()) ++roundsWithKeys;
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%d kills, %zu flushed keys checked in %d of them, %.1f s\n", kRounds, totalFlushed, roundsWithKeys,
              took);
  EXPECT_EQ(roundsWithKeys, kRounds) << "every kill lands after the loop has flushed";
  EXPECT_LT(took, 45.0) << "the test is meant to stay well under a minute";

  // The store opens cleanly through the game's own open: nothing was set aside as damaged.
  pc::test::LogCapture log(true);
  auto reopened = pc::KeyValueStore::openFile(store);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_EQ(reopened->file(), store) << "runs from the file, not in memory";
  std::set<std::string> stored;
  for (const auto& e : reopened->entries()) stored.insert(e.key);
  for (const auto& key : everFlushed) EXPECT_TRUE(stored.count(key)) << key;
  for (const auto& f : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(f.path().filename().string().find(".corrupt"), std::string::npos) << f.path();
}

}  // namespace
