#pragma once
// A local clock for headless runs and tests: a fixed start moment plus the game time elapsed, in
// whole seconds, so a run that is replayed sees the same dates.
#include <functional>

#include "platform/time/LocalClock.h"

namespace pc {

class SimulatedLocalClock final : public LocalClock {
 public:
  // `gameSeconds` returns the game time in seconds (for example the world's time since start).
  // Its fraction is dropped (rounded down); an empty function or a value that is not a number
  // counts as 0.
  SimulatedLocalClock(DateTime start, std::function<double()> gameSeconds);

  DateTime now() const override;

 private:
  DateTime start_;
  std::function<double()> gameSeconds_;
};

}  // namespace pc
