#pragma once
// The device's local date and time, in its current time zone.
#include "platform/time/LocalClock.h"

namespace pc {

class SystemLocalClock final : public LocalClock {
 public:
  DateTime now() const override;
};

}  // namespace pc
