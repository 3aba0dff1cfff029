#pragma once
// Timed routines: C++20 coroutines started by a component. Starting one runs it at once up to
// its first wait; afterwards the world's scheduler resumes it when the wait is over:
//
//   pc::Routine Blink() {
//     while (true) { eye->setActive(false); co_await pc::WaitSeconds{0.1f}; ... }
//   }
//   startRoutine(Blink());
//
// A routine belongs to the component that started it: it stops when the component's object is
// deactivated or destroyed, or through its handle. Stopping a routine from inside itself (even
// indirectly, through a callback it raised) takes effect at its next wait.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace pc {

class Component;
class Scheduler;

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, PhysicsStep, Until };

// Control block shared by the scheduler's queues, the owning component and handles.
class RoutineState {
 public:
  ~RoutineState();
  bool finished() const { return !frame_; }
  bool stopRequested() const { return stopRequested_; }
  bool running() const { return running_; }
  void stop();

 private:
  friend class Scheduler;
  friend class Routine;
  friend class Component;
  friend struct RoutineWaiter;
  std::coroutine_handle<> frame_;
  Scheduler* scheduler_ = nullptr;
  Component* owner_ = nullptr;  // cleared when the owner lets go of the routine
  bool stopRequested_ = false;
  bool running_ = false;
  // The wait in progress; filled in by the awaiter, consumed by the scheduler.
  WaitKind wait_ = WaitKind::None;
  double waitSeconds_ = 0;
  std::function<bool()> until_;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Hands the coroutine frame over to its control block (used by Component::startRoutine).
  std::coroutine_handle<promise_type> release() {
    auto h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

// Awaiter base: records the wait on the routine's control block and suspends. The scheduler
// queues the routine once control returns to it.
struct RoutineWaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineState* s = h.promise().state;
    s->wait_ = kind;
    s->waitSeconds_ = seconds;
    if (until) s->until_ = std::move(until);
  }
  void await_resume() const noexcept {}
};

// Ends at the first frame whose game time is at or after the start of the wait plus `seconds`,
// and never before the next frame.
struct WaitSeconds : RoutineWaiter {
  explicit WaitSeconds(float s) : RoutineWaiter{WaitKind::Seconds, s, {}} {}
};
struct NextFrame : RoutineWaiter {
  NextFrame() : RoutineWaiter{WaitKind::NextFrame, 0, {}} {}
};
// Ends after this frame has been drawn, before pending destroys and scene loads apply.
struct EndOfFrame : RoutineWaiter {
  EndOfFrame() : RoutineWaiter{WaitKind::EndOfFrame, 0, {}} {}
};
// Ends after the next physics step (its contacts dispatched); a wait started during a physics
// step's callbacks ends after that same step.
struct NextPhysicsStep : RoutineWaiter {
  NextPhysicsStep() : RoutineWaiter{WaitKind::PhysicsStep, 0, {}} {}
};
// Checked once a frame, with the frame-waiting routines.
struct WaitUntil : RoutineWaiter {
  explicit WaitUntil(std::function<bool()> condition) : RoutineWaiter{WaitKind::Until, 0, std::move(condition)} {}
};

// A stoppable reference to a started routine; empty once it has finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
  bool running() const {
    auto s = s_.lock();
    return s && !s->finished() && !s->stopRequested();
  }
  explicit operator bool() const { return running(); }
  void stop() {
    if (auto s = s_.lock()) s->stop();
    s_.reset();
  }
  void reset() { s_.reset(); }
  bool operator==(const RoutineHandle& o) const { return !s_.owner_before(o.s_) && !o.s_.owner_before(s_); }

 private:
  std::weak_ptr<RoutineState> s_;
};

}  // namespace pc
