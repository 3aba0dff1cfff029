#include "platform/shell/AppRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/assets/AssetRoot.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessAppHost.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/TraceWriter.h"
#include "platform/host/WireProtocol.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlPictureDiskCache.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/shell/ObservedAppHost.h"
#include "platform/shell/ScriptRecorder.h"
#include "platform/shell/StandInSdk.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/SimulatedLocalClock.h"
#include "platform/time/SystemLocalClock.h"

namespace pc {
namespace {

// Game times are sums of float frame times.
constexpr double kTimeEpsilon = 1e-6;

// Headless pictures are taken at the reference size, so a screenshot pixel is a canvas pixel.
constexpr int kHeadlessWidth = 1920;
constexpr int kHeadlessHeight = 1080;

std::string quoteArg(const std::string& s) {
  if (!s.empty() && s.find_first_of(" \t\"'\\$`") == std::string::npos) return s;
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The command line that replays a recording made with these options.
std::string replayHeader(const AppOptions& o, std::uint64_t seed, const DateTime& start) {
  std::string cmd = "petcare --headless --script FILE";
  if (o.sceneFile) cmd += " --scene " + quoteArg(o.sceneFile->string());
  cmd += fmt::format(" --seed {} --now {}", seed, quoteArg(start.toText()));
  cmd += " --sdk " + quoteArg(o.sdk.toText());
  return "input recorded by petcare in the window, in reference pixels (1920 x 1080, origin bottom-left)\n"
         "replay: " +
         cmd;
}

// The window, or headless the software renderer that takes the screenshots.
Result<std::unique_ptr<SdlFrontEnd>> openFrontEnd(World& world, const AppOptions& o) {
  const bool headless = o.headless;
  FrontEndOptions fo;
  fo.headless = headless;
  fo.fullscreen = o.fullscreen || world.store().getInt(AppHost::kFullscreenKey) == 1;
  fo.mute = o.mute;
  fo.hidePointer = o.touch;
  fo.closeIsBack = o.kiosk;
  if (headless) {
    fo.width = kHeadlessWidth;
    fo.height = kHeadlessHeight;
  } else {
#ifndef __EMSCRIPTEN__
    // Not headless, whose pictures come from their files alone (no run depends on an earlier
    // one), nor on the page, whose files are memory.
    fo.pictureCache = SdlPictureDiskCache::userFolder();
#endif
  }
  auto created = SdlFrontEnd::create(world, fo);
  if (!created)
    return Result<std::unique_ptr<SdlFrontEnd>>::fail(
        (headless ? "cannot start the software renderer for screenshots: " : "cannot open the window: ") +
        created.error());
  return created;
}

// Saves the screenshots due by the world's time and drops them from `shots`; false when one
// could not be written (said in the log).
bool takeDueScreenshots(const World& world, const SdlFrontEnd& frontEnd, std::vector<AppOptions::Screenshot>& shots) {
  bool ok = true;
  for (auto it = shots.begin(); it != shots.end();) {
    if (world.time().frameStartTime + kTimeEpsilon < it->seconds) {
      ++it;
      continue;
    }
    if (auto saved = frontEnd.saveScreenshot(it->file); !saved) {
      Log::error(fmt::format("screenshot {} failed: {}", it->file.string(), saved.error()));
      ok = false;
    }
    it = shots.erase(it);
  }
  return ok;
}

}  // namespace

int AppRunner::run(const AppOptions& o, std::ostream& err) {
  Started started = start(o, err, Pacing::Own);
  if (!started.runner) return started.status;
  while (started.runner->step()) {
  }
  return started.runner->finish();
}

AppRunner::Started AppRunner::start(const AppOptions& o, std::ostream& err, Pacing pacing) {
  // Past a file-size limit (ulimit -f) a write fails with EFBIG instead of the signal killing
  // the game without a word: the trace, screenshots and store handle failed writes already.
  std::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<AppRunner> runner(new AppRunner(o, err, pacing));
  if (const int status = runner->open(); status != 0) return {nullptr, status};
  return {std::move(runner), 0};
}

AppRunner::AppRunner(const AppOptions& options, std::ostream& err, Pacing pacing)
    : options_(options), err_(err), pacing_(pacing) {}

AppRunner::~AppRunner() {
  // The trace observes the world: it lets go before the world goes away, however the run ended.
  script_.reset();
  frontEnd_.reset();
  recorder_.reset();
  if (trace_) trace_->detach();
  world_.reset();
}

int AppRunner::open() {
  std::vector<ScriptCommand> script;
  if (const int status = openInputs(script); status != 0) return status;
  WorldStart begun;
  if (const int status = makeWorld(begun); status != 0) return status;
  if (const int status = openOutputs(begun); status != 0) return status;

  // After the window exists, so the scene's components see the real viewport when they wake.
  if (auto loaded = world_->loadSceneNow(begun.scene); !loaded) {
    err_ << "petcare: cannot load the scene '" << begun.scene << "': " << loaded.error() << '\n';
    return 1;
  }
  if (!options_.headless) world_->host().keepScreenAwake(true);

  frameSeconds_ = 1.0f / static_cast<float>(options_.fps);
  if (options_.script) script_ = std::make_unique<ScriptRunner>(*world_, std::move(script), frameSeconds_);
  shots_ = options_.screenshots;
  startFrameClock();
  return 0;
}

int AppRunner::openInputs(std::vector<ScriptCommand>& script) {
  const AppOptions& o = options_;
  // The script is read whole before anything else starts: a bad line costs nothing.
  if (o.script) {
    auto parsed = ScriptParser::parseFile(*o.script);
    if (!parsed) {
      err_ << "petcare: " << parsed.error() << '\n';
      return 2;
    }
    script = std::move(parsed).value();
  }

  // The trace exists before the store opens, so a store moved aside is in it.
  if (o.trace) {
    auto opened = TraceWriter::open(*o.trace);
    if (!opened) {
      err_ << "petcare: " << opened.error() << '\n';
      return 1;
    }
    trace_ = std::move(opened).value();
  }
  return 0;
}

int AppRunner::makeWorld(WorldStart& begun) {
  const AppOptions& o = options_;
  const bool headless = o.headless;
  // Services. The clock reads the world's game time once the world exists.
  auto gameSeconds = [this] { return world_ ? world_->time().time : 0.0; };
  WorldServices services;
  services.store = KeyValueStore::openFile(o.storeFile());
  begun.startTime = o.now ? *o.now : SystemLocalClock().now();
  if (o.now || headless) services.clock = std::make_unique<SimulatedLocalClock>(begun.startTime, gameSeconds);
  begun.seed = o.seed     ? *o.seed
               : headless ? 1
                          : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  services.seed = begun.seed;
  services.chosenPet = o.pet;
  auto sdk = std::make_unique<StandInSdk>(o.sdk, headless ? StandInSdk::Mode::Headless : StandInSdk::Mode::Window);
  StandInSdk& sdkRef = *sdk;
  services.native = std::move(sdk);
  const std::filesystem::path assets = o.assetDir ? *o.assetDir : AssetRoot::standard();
  if (std::error_code ec; !std::filesystem::is_directory(assets, ec)) {
    err_ << "petcare: no assets folder at '" << assets.string() << "' (name one with --assets DIR)\n";
    return 1;
  }
  services.assetRoot = assets.string();
  begun.scene = wire::kStartScene;
  if (o.sceneFile) {
    auto source = FileSceneSource::forFile(*o.sceneFile, assets);
    begun.scene = source->fileSceneName();
    services.scenes = std::move(source);
  } else {
    services.scenes = std::make_unique<FileSceneSource>(assets);
  }
  auto host = std::make_unique<ObservedAppHost>(headless ? std::unique_ptr<AppHost>(std::make_unique<HeadlessAppHost>())
                                                         : makeSdlAppHost());
  begun.host = host.get();
  begun.host->setKiosk(o.kiosk);
  services.host = std::move(host);

  world_ = std::make_unique<World>(std::move(services));
  begun.host->attach(*world_);
  sdkRef.attach(*world_);
  if (trace_) trace_->attach(*world_);

  // Before any window opens: a missing start scene needs no window to say so.
  if (!world_->hasScene(begun.scene)) {
    if (o.sceneFile)
      err_ << "petcare: cannot read the scene file '" << o.sceneFile->string() << "'\n";
    else
      err_ << "petcare: the game's start scene '" << wire::kStartScene << "' does not exist yet (no "
           << FileSceneSource::assetPath(wire::kStartScene)
           << " under the assets folder); run a scene file with --scene FILE\n";
    return 1;
  }
  return 0;
}

int AppRunner::openOutputs(const WorldStart& begun) {
  const AppOptions& o = options_;
  const bool headless = o.headless;
  if (!headless || !o.screenshots.empty()) {
    auto created = openFrontEnd(*world_, o);
    if (!created) {
      err_ << "petcare: " << created.error() << '\n';
      return 1;
    }
    frontEnd_ = std::move(created).value();
    // Through the runner, which outlives the world: after the window closes these do nothing.
    if (!headless)
      begun.host->setWindow({[this] { return frontEnd_ && frontEnd_->fullscreen(); },
                             [this](bool on) {
                               if (frontEnd_) frontEnd_->setFullscreen(on);
                             }});
  }

  if (o.record) {
    auto opened = ScriptRecorder::open(*o.record, replayHeader(o, begun.seed, begun.startTime));
    if (!opened) {
      err_ << "petcare: " << opened.error() << '\n';
      return 1;
    }
    recorder_ = std::move(opened).value();
    frontEnd_->setActionObserver([this](const PointerAction& a) {
      if (recorder_)
        recorder_->record(a.type, world_->viewport().screenToWorld(a.position), world_->time().frameStartTime);
    });
  }
  return 0;
}

void AppRunner::startFrameClock() {
  // The window draws no faster than its display shows frames, nor than --fps.
  double framesPerSecond = options_.fps;
  if (frontEnd_ && !options_.headless)
    if (const int refresh = frontEnd_->displayRefreshRate(); refresh > 0)
      framesPerSecond = std::min(framesPerSecond, static_cast<double>(refresh));
  frameBudget_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  lastFrame_ = Clock::now();
}

// One turn of the frame loop: steps the world until a quit, the script's end or --seconds; in
// the window at real time (capped at the frame rate when pacing its own frames), headless at
// fixed steps.
bool AppRunner::step() {
  if (finished_) return false;
  World& world = *world_;
  const AppOptions& o = options_;
  const bool headless = o.headless;
  SdlFrontEnd* frontEnd = frontEnd_.get();

  if (frontEnd && !headless) frontEnd->pumpEvents();
  if (world.quitRequested()) return false;
  if (frontEnd && !headless && frontEnd->minimised()) {
    // Paused and not drawn until restored: wait for the window's events, not for frames. The
    // time spent away is no frame time.
    if (pacing_ == Pacing::Own) frontEnd->waitForEvents(250);
    lastFrame_ = Clock::now();
    return true;
  }
  if (script_ && !script_->beforeFrame()) return false;
  if (o.seconds && world.time().frameStartTime + kTimeEpsilon >= *o.seconds) return false;

  float dt = frameSeconds_;
  const auto frameStart = Clock::now();
  if (!headless && world.frame() > 0) dt = std::chrono::duration<float>(frameStart - lastFrame_).count();
  lastFrame_ = frameStart;
  if (headless && frontEnd) {
    if (auto* renderer = world.system<SdlRenderer>()) {
      const double next = world.time().frameStartTime + dt;
      renderer->setSkipDrawing(std::none_of(shots_.begin(), shots_.end(), [&](const AppOptions::Screenshot& s) {
        return next + kTimeEpsilon >= s.seconds;
      }));
    }
  }
  world.step(dt);
  // A scene that cannot load leaves the world on the one it had: in the window the player
  // goes on there (the failure is in the log); a headless run must not report it as success.
  if (auto failed = world.takeFailedSceneLoad(); failed && headless) {
    err_ << "petcare: " << *failed << '\n';
    outputFailed_ = true;
    return false;
  }

  if (!shots_.empty() && !takeDueScreenshots(world, *frontEnd, shots_)) outputFailed_ = true;

  if (!headless && pacing_ == Pacing::Own) std::this_thread::sleep_until(frameStart + frameBudget_);
  return true;
}

int AppRunner::finish() {
  if (finished_) return outputFailed_ ? 1 : 0;
  finished_ = true;
  for (const auto& shot : shots_) {
    Log::error(fmt::format("screenshot {} at {} s not taken: the run ended at {:.3f} s", shot.file.string(),
                           shot.seconds, world_->time().frameStartTime));
    outputFailed_ = true;
  }
  shots_.clear();
  world_->shutdown();
  if (recorder_) recorder_->finish(world_->time().frameStartTime);
  if (trace_) {
    // The trace stays on through the world's teardown (its last log lines), and is checked after.
    trace_->detach();
    script_.reset();
    recorder_.reset();
    frontEnd_.reset();
    world_.reset();
    if (auto closed = trace_->close(); !closed) {
      err_ << "petcare: " << closed.error() << '\n';
      outputFailed_ = true;
    }
  }
  return outputFailed_ ? 1 : 0;
}

}  // namespace pc
