#pragma once
// Resumes timed routines and runs delayed calls at the fixed points of the frame. Queues hold
// shared control blocks, so a routine stopped while queued is skipped and its frame is already
// gone; steady-state waiting reuses the queues' storage and allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace pc {

class Component;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();

  // Runs the routine at once up to its first wait, then queues it.
  std::shared_ptr<RoutineState> start(Routine routine, Component* owner);

  // Frame points, called by the world in frame order.
  void resumePhysicsWaiters();
  void resumeFrameWaiters();  // seconds, next frame, until
  void runDueCalls();
  void resumeEndOfFrameWaiters();

  // Delayed and repeating calls of an operation by name; rate < 0 calls once.
  void invoke(Handle<Component> target, std::string operation, double delay, double rate);
  void cancelInvoke(const Component* target, std::string_view operation);  // empty: all of target's
  bool isInvoking(const Component* target, std::string_view operation) const;

  std::size_t waitingCount() const;

 private:
  struct TimedEntry {
    std::shared_ptr<RoutineState> state;
    double due = 0;
    std::uint64_t queuedFrame = 0;
  };
  struct Call {
    Handle<Component> target;
    const Component* targetKey = nullptr;
    std::string operation;
    double due = 0;
    double rate = -1;
    std::uint64_t queuedFrame = 0;
    bool cancelled = false;
  };

  void resume(const std::shared_ptr<RoutineState>& state);
  void enqueue(const std::shared_ptr<RoutineState>& state);
  void finish(RoutineState& state);

  const Time& time_;
  std::vector<TimedEntry> frameQueue_, frameProcessing_, frameKeep_;
  std::vector<std::shared_ptr<RoutineState>> physicsQueue_, physicsProcessing_;
  std::vector<std::shared_ptr<RoutineState>> endQueue_, endProcessing_;
  std::vector<Call> calls_;
};

}  // namespace pc
