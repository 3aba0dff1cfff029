#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/shell/AppOptions.h"
#include "platform/shell/AppRunner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/web/BrowserStorage.h"

// Pulls in the runtime functions that SDL's audio calls (runtime_deps.js).
extern "C" void petcare_web_runtime_deps();

namespace pc {

// Puts the page's fixed folders first and then the accepted arguments unchanged: "--seed=5"
// passes, while "--data-dir" fails, so the address cannot redirect the folders.
Result<std::vector<std::string>> webRunArguments(const std::vector<std::string_view>& pageArgs) {
  using R = Result<std::vector<std::string>>;
  static constexpr std::array<std::string_view, 3> kTaken = {"--seed=", "--now=", "--sdk="};
  std::vector<std::string> args = {"--assets", WebPage::kAssetFolder, "--data-dir", WebPage::kStoreFolder};
  for (std::string_view a : pageArgs) {
    bool taken = false;
    for (std::string_view prefix : kTaken) taken = taken || a.starts_with(prefix);
    if (!taken) return R::fail("the page takes only seed, now and sdk in its address, not '" + std::string(a) + "'");
    args.emplace_back(a);
  }
  return args;
}

WebPage& WebPage::instance() {
  // Lives as long as the page: the browser calls into it until the tab goes.
  static WebPage* page = new WebPage();
  return *page;
}

// Defined here, where BrowserStorage is a complete type, as std::unique_ptr needs in order to
// destroy it.
WebPage::WebPage() = default;
WebPage::~WebPage() = default;

int WebPage::start(const std::vector<std::string_view>& pageArgs) {
  auto args = webRunArguments(pageArgs);
  if (!args) {
    std::cerr << "petcare: " << args.error() << '\n';
    return 2;
  }
  std::vector<std::string_view> views(args->begin(), args->end());
  auto options = AppOptions::parse(views, nullptr);
  if (!options) {
    std::cerr << "petcare: " << options.error() << '\n';
    return 2;
  }

  petcare_web_runtime_deps();
  storage_ = std::make_unique<BrowserStorage>(kStoreFolder);
  if (auto restored = storage_->restore(); !restored)
    Log::error(restored.error() + "; the game starts from defaults");
  else if (restored.value() > 0)
    Log::info("browser storage: restored " + std::to_string(restored.value()) + " file(s) of " + kStoreFolder);

  AppRunner::Started started = AppRunner::start(options.value(), std::cerr, AppRunner::Pacing::Outside);
  if (!started.runner) return started.status;
  runner_ = std::move(started.runner);
  lateFiles_ = expectLateFiles();
  // A log grown by an earlier visit is moved into the file now, and the small file saved.
  storage_->setStore(&runner_->world().store());
  if (auto saved = storage_->save(); !saved) Log::error(saved.error());
  runner_->world().addObserver(storage_.get());
  runner_->world().addObserver(this);
  running_ = true;
  // 0: at the display's frame rate (requestAnimationFrame); false: start() returns, the page's
  // runtime stays alive and calls frame().
  emscripten_set_main_loop(&WebPage::frame, 0, false);
  return 0;
}

void WebPage::frame() {
  WebPage& page = instance();
  if (!page.running_) return;
  if (page.holdAt_ && !page.held_) {
    World& world = page.runner_->world();
    page.held_ =
        world.sceneName() == page.holdAt_->first && world.time().time - page.sceneStart_ >= page.holdAt_->second;
  }
  if (page.held_) return;
  page.storage_->retryIfDue();
  const bool goesOn = page.runner_->step();
  ++page.frames_;
  // When the first frame was drawn, in milliseconds since the page began to load; what waited
  // for it (the late files, the service worker's caching) starts now.
  if (!page.firstFrameSeen_) {
    page.firstFrameSeen_ = true;
    // The sound device opens in a task after this frame is shown, not under it.
    emscripten_async_call([](void*) { SdlAudioDevice::openHeld(); }, nullptr, 0);
    EM_ASM(
        {
          Module.firstFrameMs = performance.now();
          if (Module.onFirstFrame) Module.onFirstFrame(UTF8ToString($0).split("\n").filter(Boolean));
        },
        page.lateFiles_.c_str());
  }
  if (goesOn) return;
  page.running_ = false;
  emscripten_cancel_main_loop();
  page.runner_->world().removeObserver(page.storage_.get());
  page.runner_->world().removeObserver(&page);
  const int status = page.runner_->finish();
  // The quit flushed the store after the observer let go: save what it wrote.
  if (auto saved = page.storage_->save(); !saved) Log::error(saved.error());
  EM_ASM(
      {
        if (Module.onGameEnded) Module.onGameEnded($0);
      },
      status);
}

std::string WebPage::expectLateFiles() {
  // The list is in the first download; without one (an older build's assets) nothing is late.
  std::ifstream in(kLateList);
  std::string names, line;
  AssetCache& assets = runner_->world().assets();
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    assets.expectLater(line);
    names += line + '\n';
  }
  return names;
}

void WebPage::fileArrived(const std::string& assetPath, bool ok, const std::string& why) {
  if (!running_) return;
  AssetCache& assets = runner_->world().assets();
  if (!assets.arriving(assetPath)) {
    Log::warning("web page: '" + assetPath + "' arrived but was not expected");
    return;
  }
  if (ok)
    assets.arrived(assetPath);
  else
    assets.neverArrived(assetPath, why);
}

void WebPage::sceneLoaded(std::string_view name) {
  sceneStart_ = runner_->world().time().time;
  // When each scene first loaded, in milliseconds since the page began to load and in game
  // seconds (the time to the home screen, against the intro's own length, is a budget of the
  // browser test).
  const std::string scene(name);
  EM_ASM(
      {
        Module.sceneLoadedMs = Module.sceneLoadedMs || {};
        Module.sceneLoadedGameSeconds = Module.sceneLoadedGameSeconds || {};
        const name = UTF8ToString($0);
        if (!(name in Module.sceneLoadedMs)) {
          Module.sceneLoadedMs[name] = performance.now();
          Module.sceneLoadedGameSeconds[name] = $1;
        }
      },
      scene.c_str(), sceneStart_);
}

void WebPage::holdAt(const std::string& scene, double seconds) {
  // Replaces an earlier hold, even one already reached; frame() tests the new one from its next
  // call.
  holdAt_ = std::make_pair(scene, seconds);
  held_ = false;
}

void WebPage::release() {
  holdAt_.reset();
  if (!held_) return;
  held_ = false;
  // Restarted only after an actual hold, so the time spent waiting is not taken for one long
  // frame.
  if (running_) runner_->restartFrameClock();
}

void WebPage::hidden() {
  // The flush also reaches the storage observer, which saves the files before the tab may be
  // closed.
  if (!running_) return;
  (void)runner_->world().flushStore();
}

void WebPage::shown() {
  if (running_) runner_->restartFrameClock();
}

std::string WebPage::sceneName() const { return running_ ? runner_->world().sceneName() : std::string(); }

double WebPage::gameSeconds() const { return running_ ? runner_->world().time().time : 0.0; }

std::optional<int> WebPage::storedInt(const std::string& key) const {
  if (!running_) return std::nullopt;
  const KeyValueStore& store = runner_->world().store();
  // Tells a missing key apart from a stored 0.
  if (!store.hasKey(key)) return std::nullopt;
  return store.getInt(key);
}

std::optional<WebPage::Box> WebPage::objectBox(const std::string& path) const {
  if (!running_) return std::nullopt;
  World& world = runner_->world();
  SceneObject* o = path.find('/') != std::string::npos ? world.findPath(path) : world.find(path);
  if (!o || !o->alive() || !o->activeInHierarchy()) return std::nullopt;
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const Vec2 corner : o->worldCorners()) {
    const Vec2 screen = world.viewport().worldToScreen(corner);
    low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
    high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
  }
  // Screen pixels have their origin bottom-left; the canvas's top-left.
  const Vec2 centre = (low + high) * 0.5f;
  return Box{{centre.x, world.viewport().windowSize().y - centre.y}, high - low};
}

WebPage::Pointer WebPage::pointer() const {
  if (!running_) return {};
  World& world = runner_->world();
  const Input& input = world.input();
  const SceneObject* taker = world.pointerTaker(input.pointerPosition());
  return {input.pointerHeld(), taker ? taker->path() : std::string()};
}

bool WebPage::voicePlaying(const std::string& path) const {
  if (!running_) return false;
  World& world = runner_->world();
  SceneObject* o = path.find('/') != std::string::npos ? world.findPath(path) : world.find(path);
  const AudioSource* source = o ? o->getComponent<AudioSource>() : nullptr;
  AudioSystem* audio = world.system<AudioSystem>();
  if (!source || !audio || source->id() == 0 || !source->clip || !source->clip->awaiting.empty()) return false;
  return audio->backend().isPlaying(source->id());
}

int WebPage::drawnLastFrame() const {
  if (!running_) return 0;
  const SdlRenderer* renderer = runner_->world().system<SdlRenderer>();
  if (!renderer) return 0;
  const SdlRenderer::Counts& c = renderer->lastFrame();
  return c.images + c.texts + c.particles;
}

}  // namespace pc
