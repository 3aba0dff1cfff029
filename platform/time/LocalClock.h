#pragma once
// The local wall-clock date and time, as a service so that tests and headless runs can set it.
#include "platform/time/DateTime.h"

namespace pc {

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual DateTime now() const = 0;
};

}  // namespace pc
