#include "platform/shell/AppMain.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sdl/SdlAudioDevice.h"
#include "platform/shell/AppOptions.h"
#include "platform/shell/AppRunner.h"
#include "platform/shell/StoreCommands.h"

namespace pc {

int runApp(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for every thread: the threads that rasterise a scene's pictures together would each
  // get a heap of their own, which keeps what they allocated resident after they end (some 11 MB
  // in a mini-game). Only they and the sound mixer's thread allocate besides the main one.
  mallopt(M_ARENA_MAX, 1);
#endif
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  auto options = AppOptions::parse(args, std::getenv("PETCARE_SDK"));
  if (!options) {
    std::cerr << "petcare: " << options.error() << '\n';
    return 2;
  }
  switch (options->command) {
    case AppOptions::Command::Help: std::cout << AppOptions::helpText(); return 0;
    case AppOptions::Command::StoreList: return StoreCommands::list(options->storeFile(), std::cout, std::cerr);
    case AppOptions::Command::StoreReset: return StoreCommands::reset(options->storeFile(), std::cout, std::cerr);
    case AppOptions::Command::StoreSet:
      return StoreCommands::set(options->storeFile(), options->storeWrite, std::cout, std::cerr);
    case AppOptions::Command::StoreDelete:
      return StoreCommands::remove(options->storeFile(), options->storeWrite.key, std::cout, std::cerr);
    case AppOptions::Command::Run: break;
  }
  // The process ends with the run: its sound device is left to the system rather than closed,
  // which would hold the exit for SDL's two-buffer drain (46 ms).
  SdlAudioDevice::leaveOpenAtExit();
  return AppRunner::run(options.value(), std::cerr);
}

}  // namespace pc
