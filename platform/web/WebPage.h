#pragma once
// The game as a web page: the one run of the page, its frames handed to the browser (one step
// per display frame), the store kept in the browser's storage, and what the page's script
// tells it (hidden, shown) or asks it (the probes that the browser test reads).
//
// The page's own script (page.js) turns the address's query into options: only --seed, --now
// and --sdk are taken (e.g. "?seed=1&sdk=rewarded=0"); the assets and the store are at fixed
// places of the page's file system.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/base/Vec.h"
#include "platform/core/WorldObserver.h"

namespace pc {

class AppRunner;
class BrowserStorage;

class WebPage : private WorldObserver {
 public:
  static constexpr const char* kAssetFolder = "/assets";
  static constexpr const char* kStoreFolder = "/store";
  // The asset paths, one a line, of the files the page fetches after its first frame (the music;
  // cmake/WebAssets.cmake writes the list into the first download).
  static constexpr const char* kLateList = "/assets/late.txt";

  static WebPage& instance();

  // Starts the run and hands its frames to the browser; the exit status when it cannot start.
  int start(const std::vector<std::string_view>& pageArgs);

  // The page was hidden (another tab, the tablet locked, the page closing): what is stored is
  // flushed now, as a phone app does when sent to the background; no frames come until shown.
  void hidden();
  // Shown again: the time away is not played.
  void shown();
  // A file of the late list landed in the assets folder (ok), or will never come (why).
  void fileArrived(const std::string& assetPath, bool ok, const std::string& why);

  // For the browser test and the page: the current scene, a stored integer, and the centre of
  // an active object in the canvas's pixels (origin top-left).
  std::string sceneName() const;
  // Game time in seconds: it stands still while the page is hidden.
  double gameSeconds() const;
  std::optional<int> storedInt(const std::string& key) const;
  // The rectangle around an active object as its centre and size, in the canvas's pixels.
  struct Box {
    Vec2 centre, size;
  };
  std::optional<Box> objectBox(const std::string& path) const;
  // Frames stepped since the start, and what the last one drew (images, texts and particle
  // systems): the page's frame rate and how much it draws, for the browser test's budgets.
  long long frames() const { return frames_; }
  int drawnLastFrame() const;
  // The game's one pointer as the last frame saw it: whether it is held, and the path of the
  // object a press where it is would go to ("" for none). A test waits on it for the game to
  // have taken a finger down or up, instead of waiting a fixed time.
  struct Pointer {
    bool held = false;
    std::string taker;
  };
  Pointer pointer() const;
  // Whether the audio source on the object at `path` is heard from a real clip: its voice plays
  // on the mixer (a play still waiting for its clip's file does not).
  bool voicePlaying(const std::string& path) const;

  // For pictures that must match: once the scene `scene` has played `seconds` of game time the
  // page stops stepping (the last frame stays on the canvas) until release(). The stop comes
  // at the first frame past that time, so two runs differ by at most a frame's time.
  void holdAt(const std::string& scene, double seconds);
  bool held() const { return held_; }
  void release();

  ~WebPage();

 private:
  WebPage();
  static void frame();
  void sceneLoaded(std::string_view name) override;
  // Tells the asset cache which files are on their way; returns them joined by newlines.
  std::string expectLateFiles();

  std::unique_ptr<AppRunner> runner_;
  std::unique_ptr<BrowserStorage> storage_;
  bool running_ = false;
  bool firstFrameSeen_ = false;
  std::string lateFiles_;  // the late list, fetched once the first frame is up
  long long frames_ = 0;
  double sceneStart_ = 0;  // game time at which the current scene loaded
  std::optional<std::pair<std::string, double>> holdAt_;
  bool held_ = false;
};

// The options of a page run from the arguments the page passes: --seed, --now and --sdk only.
Result<std::vector<std::string>> webRunArguments(const std::vector<std::string_view>& pageArgs);

}  // namespace pc
