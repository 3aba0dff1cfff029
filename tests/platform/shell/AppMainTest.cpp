#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioDevice.h"
#include "platform/shell/AppMain.h"
#include "support/TempDir.h"

namespace {

// A window run on the dummy drivers (the test's environment), as the process's whole life: its
// sound device opens on a thread under the first frame, the home music waits for it, the
// pictures it rasterised are kept in the user's cache folder, and at the end the device is left
// to the system. The process must then end cleanly (the sanitizer build checks for leaks at this
// exit), and no second device may open after it.
TEST(AppMain, AWindowRunKeepsItsPicturesAndLeavesItsSoundDeviceToTheSystem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  pc::test::TempDir data;
  const std::string cache = (data.path() / "cache").string();
  const std::string assets = PETCARE_ASSET_DIR;
  std::vector<std::string> args = {
      "petcare",   "--assets", assets,       "--scene",           assets + "/scenes/HomeScene.json",
      "--seconds", "0.3",      "--data-dir", data.path().string()};
  EXPECT_EXIT(
      {
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        const int status = pc::runApp(static_cast<int>(argv.size()), argv.data());
        auto again = pc::SdlAudioDevice::open({"dummy"});
        std::error_code ec;
        const auto kept = std::distance(std::filesystem::directory_iterator(cache + "/petcare/pictures", ec),
                                        std::filesystem::directory_iterator());
        std::fprintf(stderr, "run %d; %ld pictures kept; %s\n", status, static_cast<long>(kept),
                     again.ok() ? "a second device opened" : again.error().c_str());
        std::exit(status);
      },
      ::testing::ExitedWithCode(0), "run 0; [1-9][0-9]* pictures kept; the sound device was left open for the end");
}

}  // namespace
