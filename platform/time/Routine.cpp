#include "platform/time/Routine.h"

#include <exception>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Component.h"

namespace pc {

RoutineState::~RoutineState() {
  if (frame_) frame_.destroy();
}

void RoutineState::stop() {
  stopRequested_ = true;
  // A routine that is running right now (it stopped itself, perhaps through a callback it
  // raised) cannot have its frame destroyed under its feet: the scheduler finishes it as soon
  // as it suspends.
  if (!running_ && frame_) {
    frame_.destroy();
    frame_ = nullptr;
    if (owner_) {
      Component* owner = owner_;
      owner_ = nullptr;
      owner->releaseRoutine(this);
    }
  }
}

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::error(std::string("a timed routine ended with an error: ") + e.what());
  } catch (...) {
    Log::error("a timed routine ended with an unknown error");
  }
}

}  // namespace pc
