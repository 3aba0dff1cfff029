#include "platform/time/SimulatedLocalClock.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace pc {

SimulatedLocalClock::SimulatedLocalClock(DateTime start, std::function<double()> gameSeconds)
    : start_(start), gameSeconds_(std::move(gameSeconds)) {}

DateTime SimulatedLocalClock::now() const {
  double elapsed = gameSeconds_ ? gameSeconds_() : 0.0;
  if (std::isnan(elapsed)) elapsed = 0.0;
  // Clamp before converting: a double beyond the int64 range has no defined conversion. The
  // limit is far past the calendar's range anyway, where addSeconds saturates.
  constexpr double kLimit = 9.0e18;
  const double whole = std::floor(std::fmax(-kLimit, std::fmin(kLimit, elapsed)));
  return start_.addSeconds(static_cast<std::int64_t>(whole));
}

}  // namespace pc
