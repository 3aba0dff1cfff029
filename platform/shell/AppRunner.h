#pragma once
// One run of the game: builds the world with its services from the options (store, clock,
// stand-in SDK, scenes, host), the window or the headless loop, the trace, the script, the
// screenshots and the recording, plays until the run ends and shuts the world down.
//
// A run ends at the end of the script or its `quit`, after --seconds of game time, or when the
// app quits (the window closed, the game or the exit dialog asked). Ending always goes through
// World::shutdown(): quit hooks, then the store flush.
#include <ostream>

#include "platform/shell/AppOptions.h"

namespace pc {

class AppRunner {
 public:
  // Returns the exit status: 0 done; 1 the run could not start, a headless run's scene change
  // failed to load, or an output could not be written (a screenshot that was asked for
  // included); 2 the script has a bad line. Messages go to `err`.
  static int run(const AppOptions& options, std::ostream& err);
};

}  // namespace pc
