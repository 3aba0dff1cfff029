#pragma once
// The command line of `petcare`. Parsing never exits or prints: it returns the options or an
// error that names the option and what is wrong with its value (the caller exits with status 2).
// Options take their value as the next argument or after '=' ("--fps 30", "--fps=30").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/shell/StandInSettings.h"
#include "platform/time/DateTime.h"

namespace pc {

struct AppOptions {
  enum class Command { Run, Help, StoreList, StoreReset, StoreSet, StoreDelete };

  struct Screenshot {
    double seconds = 0;  // taken after the first frame whose game time is at or after this
    std::filesystem::path file;
  };

  Command command = Command::Run;
  bool headless = false;
  // The window: filling the screen (also the stored setting AppHost::kFullscreenKey, which the
  // grown-ups' page switches), silent, without a mouse pointer for touch screens, and a kiosk in
  // which Escape and the window's close ask a grown-up before quitting.
  bool fullscreen = false;
  bool mute = false;
  bool touch = false;
  bool kiosk = false;
  std::optional<std::filesystem::path> sceneFile;
  std::optional<std::filesystem::path> assetDir;  // AssetRoot::standard() when not given
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> script;
  std::optional<double> seconds;
  int fps = 60;
  std::optional<std::uint64_t> seed;
  std::optional<DateTime> now;
  StandInSettings sdk;  // PETCARE_SDK, then --sdk over it
  std::optional<std::filesystem::path> trace;
  std::vector<Screenshot> screenshots;
  std::optional<std::filesystem::path> record;
  std::optional<int> pet;  // --pet: the pet a scene run with --scene is played with

  // `store set KEY int|text VALUE` and `store delete KEY`.
  struct StoreWrite {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string text;
  };
  StoreWrite storeWrite;
  static constexpr int kPetCount = 4;

  // `args` without the program name. `sdkEnvironment` is the value of PETCARE_SDK (null when
  // unset).
  static Result<AppOptions> parse(std::span<const std::string_view> args, const char* sdkEnvironment);
  static std::string helpText();

  // <data dir>/store.sqlite3, the data dir defaulting to the user's data folder.
  std::filesystem::path storeFile() const;
};

}  // namespace pc
