#pragma once
// Plays a script through the real headless runner (the same AppRunner::run the command line
// uses, with its frame loop, stand-in SDK, store file and trace) and hands back what happened:
// the exit status, the trace, the log lines. Each run has a folder of its own (a TempDir) that
// holds the data dir, the trace and scripts given as text.
//
//   pc::test::Playthrough p;
//   p.scene("Bath").pet(2).beforeEachRun(pc::ProcessStatics::resetAll);
//   const auto r = p.runText("wait-for Canvas/Phase1\nrub Sponge 2\nwait-scene SelectMinigame\n");
//   EXPECT_EQ(r.status, 0) << r.err;
//   EXPECT_EQ(r.errors(), std::vector<std::string>{});
//   EXPECT_TRUE(r.has("scene", "name", "SelectMinigame"));
//   EXPECT_EQ(p.openStore()->getInt("FirstPetMiniGameIndex"), 4);
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Json.h"
#include "platform/shell/AppOptions.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace pc::test {

// One line of the trace.
struct TraceLine {
  double t = 0;
  std::int64_t frame = 0;
  std::string event;  // "scene", "log", "sound", "native", "query", "open-url", "flush", "quit"
  Json json;          // the whole line
  // A member's text, "" when it has none or it is not a text.
  std::string text(std::string_view member) const;
};

struct PlaythroughResult {
  int status = -1;  // the exit status: 0 done, 1 could not start or write, 2 a bad script line
  std::string err;  // what the runner wrote to stderr (the reason of a status other than 0)
  std::vector<TraceLine> trace;

  // The texts of the trace's log lines, of every level or of one ("info", "error", ...).
  std::vector<std::string> logTexts(std::string_view level = {}) const;
  std::vector<std::string> errors() const { return logTexts("error"); }
  // Whether some log line contains `part`.
  bool logged(std::string_view part) const;
  // The names of the scenes loaded, in order.
  std::vector<std::string> scenes() const;
  // Whether a line of that event has that text member (has("scene", "name", "Bath")).
  bool has(std::string_view event, std::string_view member, std::string_view value) const;
  // The first such line, or null.
  const TraceLine* find(std::string_view event, std::string_view member, std::string_view value) const;
};

class Playthrough {
 public:
  // Headless, 60 frames per second, seed 1, the clock at 2024-06-01 10:00:00, and the data dir
  // and trace in the playthrough's own folder; the game's start scene unless scene() is given.
  Playthrough();

  // Every option of the command line, for what the helpers below do not cover.
  AppOptions& options() { return options_; }
  // The scene file assets/scenes/NAME.json of the project.
  Playthrough& scene(std::string_view name);
  Playthrough& sceneFile(std::filesystem::path file);
  Playthrough& pet(int index);
  // A key in the store before the run, as `petcare store set` writes it (flushed to the file).
  Playthrough& storeInt(std::string_view key, int value);
  Playthrough& storeText(std::string_view key, std::string value);
  // Called before each run: process-wide game state back at its start values, as in a fresh
  // process (pc::ProcessStatics::resetAll).
  Playthrough& beforeEachRun(std::function<void()> reset);

  // Runs the script file; the run's log is kept off stderr.
  PlaythroughResult run(const std::filesystem::path& script);
  // Writes the text to a script file in the playthrough's folder and runs it.
  PlaythroughResult runText(std::string_view script);

  // The store file the runs use, opened afresh (after a run: what the run flushed).
  std::unique_ptr<KeyValueStore> openStore() const;
  const std::filesystem::path& dataDir() const { return *options_.dataDir; }
  const TempDir& folder() const { return dir_; }

 private:
  TempDir dir_;
  AppOptions options_;
  std::function<void()> reset_;
  int scripts_ = 0;
};

}  // namespace pc::test
