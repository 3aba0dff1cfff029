#include "platform/time/SystemLocalClock.h"

#include <algorithm>
#include <ctime>

namespace pc {

DateTime SystemLocalClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (t == static_cast<std::time_t>(-1) || localtime_r(&t, &local) == nullptr) return DateTime{};
  // A leap second reads as :59 so that the value stays valid and parses back.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

}  // namespace pc
