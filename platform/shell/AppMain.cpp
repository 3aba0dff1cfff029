/*
 * Turns the command line into a single action and its exit status. The arguments and the
 * PETCARE_SDK variable go through AppOptions::parse, and the command it finds decides between the
 * help text, one of the store commands and the game itself.
 */
#include "platform/shell/AppMain.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/shell/AppOptions.h"
#include "platform/shell/AppRunner.h"
#include "platform/shell/StoreCommands.h"

namespace pc {

int runApp(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  auto options = AppOptions::parse(args, std::getenv("PETCARE_SDK"));
  // A bad command line ends here with status 2, before a store file or the game is touched.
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
  return AppRunner::run(options.value(), std::cerr);
}

}  // namespace pc
