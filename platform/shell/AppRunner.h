#pragma once
// One run of the game: builds the world with its services from the options (store, clock,
// stand-in SDK, scenes, host), the window or the headless loop, the trace, the script, the
// screenshots and the recording, plays until the run ends and shuts the world down.
//
// A run ends at the end of the script or its `quit`, after --seconds of game time, or when the
// app quits (the window closed, the game or the exit dialog asked). Ending always goes through
// World::shutdown(): quit hooks, then the store flush.
//
// run() owns the frame loop (the desktop and headless programs). A host whose frames are
// driven from outside (the browser calls once per display frame) starts a run, calls step()
// for every frame it is given until step() returns false, then finish().
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/shell/AppOptions.h"
#include "platform/time/DateTime.h"

namespace pc {

class World;
class SdlFrontEnd;
class ScriptRunner;
class ScriptRecorder;
class TraceWriter;
class ObservedAppHost;
struct ScriptCommand;

class AppRunner {
 public:
  // How frames are paced. Own: run() waits out each frame's budget and blocks while the window
  // is minimised. Outside: the caller is called back once per frame and nothing here waits.
  enum class Pacing { Own, Outside };

  // A started run, or the exit status of one that could not start.
  struct Started {
    std::unique_ptr<AppRunner> runner;
    int status = 0;
  };

  // Returns the exit status: 0 done; 1 the run could not start, a headless run's scene change
  // failed to load, or an output could not be written (a screenshot that was asked for
  // included); 2 the script has a bad line. Messages go to `err`.
  static int run(const AppOptions& options, std::ostream& err);

  // Everything up to the first frame. `err` must outlive the runner.
  static Started start(const AppOptions& options, std::ostream& err, Pacing pacing);
  // One turn of the frame loop; false once the run has ended (then call finish()).
  bool step();
  // Shuts the world down and closes the outputs; the exit status as run() returns it.
  int finish();

  // The time until the next step is no frame time: the host was away (a hidden page draws no
  // frames) and the world must not jump by it.
  void restartFrameClock() { lastFrame_ = Clock::now(); }
  // The running world; only between start() and finish().
  World& world() { return *world_; }

  AppRunner(const AppRunner&) = delete;
  AppRunner& operator=(const AppRunner&) = delete;
  ~AppRunner();

 private:
  using Clock = std::chrono::steady_clock;
  AppRunner(const AppOptions& options, std::ostream& err, Pacing pacing);
  // What building the world settled that the outputs need.
  struct WorldStart {
    std::string scene;  // the scene the run starts in
    std::uint64_t seed = 0;
    DateTime startTime;
    ObservedAppHost* host = nullptr;
  };
  // Everything up to the first frame, in its steps; each returns the exit status (0: go on).
  int open();
  int openInputs(std::vector<ScriptCommand>& script);  // the script, read whole; the trace
  int makeWorld(WorldStart& begun);                    // the services, the world, the start scene
  int openOutputs(const WorldStart& begun);            // the window or screenshot front end, the recording
  void startFrameClock();

  AppOptions options_;
  std::ostream& err_;
  Pacing pacing_;
  // Declared in the order they are built; torn down in reverse, the trace last.
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<World> world_;
  std::unique_ptr<ScriptRecorder> recorder_;
  std::unique_ptr<SdlFrontEnd> frontEnd_;
  std::unique_ptr<ScriptRunner> script_;
  std::vector<AppOptions::Screenshot> shots_;
  float frameSeconds_ = 0;
  Clock::duration frameBudget_{};
  Clock::time_point lastFrame_;
  bool outputFailed_ = false;
  bool finished_ = false;
};

}  // namespace pc
