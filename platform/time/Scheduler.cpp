/*
 * Drives coroutines and named delayed calls from the frame's clock. A started routine runs until
 * it suspends, and the wait it recorded on its control block picks the queue it joins; the resume
 * methods later empty those queues and send each ready routine through the same cycle. Every pass
 * works on a swapped-out queue, so routines may start or wait again while it runs. Delayed calls
 * live in a separate list, where cancelling only marks an entry until runDueCalls erases it.
 */
#include "platform/time/Scheduler.h"

#include <limits>

#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace pc {
namespace {
// Frame times are sums of float steps: "at or after" tolerates the rounding of those sums.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  // Frames must go before the queues that could still resume them.
  auto drop = [](auto& queue) {
    for (auto& e : queue) {
      // Frame entries wrap the control block in a struct, while the other queues hold the pointer
      // directly.
      if constexpr (requires { e.state; })
        e.state->stop();
      else
        e->stop();
    }
    queue.clear();
  };
  drop(frameQueue_);
  drop(physicsQueue_);
  drop(endQueue_);
}

std::shared_ptr<RoutineState> Scheduler::start(Routine routine, Component* owner) {
  // From here the control block owns the coroutine frame and destroys it.
  auto h = routine.release();
  if (!h) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->frame_ = h;
  state->scheduler_ = this;
  state->owner_ = owner;
  // Must be set before the first resume, because the awaiter writes its wait through this pointer.
  h.promise().state = state.get();
  // Registered before running, since a routine that ends without waiting already makes finish call
  // releaseRoutine on the owner.
  if (owner) owner->routines_.push_back(state);
  resume(state);
  return state;
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& state) {
  RoutineState& s = *state;
  if (!s.frame_) return;
  s.wait_ = WaitKind::None;
  // While this is set, stop() only raises the flag and leaves the frame alone; the check after the
  // resume then destroys it.
  s.running_ = true;
  s.frame_.resume();
  s.running_ = false;
  // done() can still be read after the body ends because final_suspend keeps the frame suspended
  // instead of freeing it.
  if (s.frame_.done() || s.stopRequested_) {
    finish(s);
    return;
  }
  enqueue(state);
}

// Can be called again on a finished routine: the frame and owner are cleared as they are released,
// so the second call finds nothing to do.
void Scheduler::finish(RoutineState& s) {
  if (s.frame_) {
    s.frame_.destroy();
    s.frame_ = nullptr;
  }
  s.until_ = nullptr;
  if (s.owner_) {
    Component* owner = s.owner_;
    s.owner_ = nullptr;
    owner->releaseRoutine(&s);
  }
}

void Scheduler::enqueue(const std::shared_ptr<RoutineState>& state) {
  switch (state->wait_) {
    case WaitKind::Seconds: frameQueue_.push_back({state, time_.time + state->waitSeconds_, time_.frameCount}); break;
    case WaitKind::PhysicsStep: physicsQueue_.push_back(state); break;
    case WaitKind::EndOfFrame: endQueue_.push_back(state); break;
    case WaitKind::NextFrame:
    case WaitKind::Until:
    case WaitKind::None:
      // These kinds have no due time; queuedFrame alone holds them back until a later frame.
      frameQueue_.push_back({state, -std::numeric_limits<double>::infinity(), time_.frameCount});
      break;
  }
}

void Scheduler::resumePhysicsWaiters() {
  // A routine that waits for physics again joins the now separate queue, so it runs at the next
  // step and not again in this pass.
  physicsProcessing_.swap(physicsQueue_);
  for (auto& s : physicsProcessing_) {
    if (s->stopRequested_)
      finish(*s);
    else
      resume(s);
  }
  physicsProcessing_.clear();
}

void Scheduler::resumeFrameWaiters() {
  frameProcessing_.swap(frameQueue_);
  frameKeep_.clear();
  for (auto& e : frameProcessing_) {
    RoutineState& s = *e.state;
    if (!s.frame_ || s.stopRequested_) {
      finish(s);
      continue;
    }
    // A routine queued in frame 7 is first considered in frame 8, even if its wait was zero
    // seconds.
    bool ready = e.queuedFrame < time_.frameCount;
    if (ready && s.wait_ == WaitKind::Seconds) ready = time_.time + kTimeEpsilon >= e.due;
    if (ready && s.wait_ == WaitKind::Until) ready = s.until_ && s.until_();
    if (ready)
      resume(e.state);
    else
      frameKeep_.push_back(std::move(e));
  }
  frameProcessing_.clear();
  // Still-waiting routines keep their place ahead of the ones that queued during this pass.
  for (auto& e : frameQueue_) frameKeep_.push_back(std::move(e));
  frameQueue_.clear();
  // The three vectors trade storage here, so their capacity is kept for later frames.
  frameQueue_.swap(frameKeep_);
}

void Scheduler::resumeEndOfFrameWaiters() {
  endProcessing_.swap(endQueue_);
  for (auto& s : endProcessing_) {
    if (s->stopRequested_)
      finish(*s);
    else
      resume(s);
  }
  endProcessing_.clear();
}

void Scheduler::invoke(Handle<Component> target, std::string operation, double delay, double rate) {
  // Read before target is moved from. The key is only compared, never dereferenced, so it may
  // outlive the component.
  const Component* key = target.get();
  calls_.push_back({std::move(target), key, std::move(operation), time_.time + delay, rate, time_.frameCount, false});
}

void Scheduler::cancelInvoke(const Component* target, std::string_view operation) {
  // Entries are marked rather than erased because this may be called from an operation that
  // runDueCalls is running by index.
  for (auto& c : calls_)
    if (c.targetKey == target && (operation.empty() || c.operation == operation)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component* target, std::string_view operation) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.targetKey == target && (operation.empty() || c.operation == operation)) return true;
  return false;
}

void Scheduler::runDueCalls() {
  // Calls added by a running call wait for a later frame; indices stay valid as calls_ grows.
  const std::size_t count = calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || calls_[i].queuedFrame >= time_.frameCount) continue;
    if (time_.time + kTimeEpsilon < calls_[i].due) continue;
    Component* target = calls_[i].target.get();
    if (!target) {
      calls_[i].cancelled = true;
      continue;
    }
    // Copied because the call may add to calls_ and move its elements.
    const std::string operation = calls_[i].operation;
    // Rescheduled before the call, so that the operation can cancel its own repetition. Adding to
    // due keeps the rhythm: due 2.0 with rate 0.5 run at 2.1 is next due at 2.5. A zero rate runs
    // once in each later frame.
    if (calls_[i].rate >= 0)
      calls_[i].due += calls_[i].rate > 0 ? calls_[i].rate : 0;
    else
      calls_[i].cancelled = true;
    if (!target->call(operation))
      Log::error("delayed call of '" + operation + "': " + target->typeInfo().name() + " has no such operation");
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

std::size_t Scheduler::waitingCount() const {
  // Stopped routines can stay queued until their next pass, so they are left out of the count.
  auto live = [](const RoutineState& s) { return s.frame_ && !s.stopRequested_; };
  std::size_t n = 0;
  for (auto& e : frameQueue_) n += live(*e.state);
  for (auto& s : physicsQueue_) n += live(*s);
  for (auto& s : endQueue_) n += live(*s);
  return n;
}

}  // namespace pc
