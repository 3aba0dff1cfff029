/*
 * Plays a list of script commands into the world's input, one frame at a time. beforeFrame()
 * loops: while a phase is active stepPhase() acts on it, otherwise startCommand() takes the next
 * command, and the loop returns as soon as a frame has to run. A command that spans frames keeps
 * its progress in shared members such as phase_, waitUntil_, from_ and parts_, so one command must
 * finish before the next starts. Phases other than a plain wait end in Settle, which moves
 * timeline_ to the current clock.
 */
#include "platform/headless/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/host/WireProtocol.h"
#include "platform/ui/Viewport.h"

namespace pc {
namespace {

// Frame times are sums of floats: a wait that should end exactly on a frame must not miss it by
// a rounding error.
constexpr double kTimeEpsilon = 1e-6;

using Kind = ScriptCommand::Kind;
using ActionType = PointerAction::Type;

// Any object of that name, active or not (to tell a hidden object from a missing one).
bool existsByName(const World& world, std::string_view name) {
  // A std::function, because a lambda held in auto cannot call itself by name.
  std::function<bool(const SceneObject&)> visit = [&](const SceneObject& o) {
    if (o.alive() && o.name() == name) return true;
    for (const auto& c : o.children())
      if (visit(*c)) return true;
    return false;
  };
  for (const auto& r : world.roots())
    if (visit(*r)) return true;
  return false;
}

// A root object written without a slash counts as a bare name and is looked up by name.
bool isPath(const std::string& path) { return path.find('/') != std::string::npos; }

// Inside the visible canvas, in reference pixels (its edges count).
bool onCanvas(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= Viewport::kReference.x && p.y <= Viewport::kReference.y; }

// The mean of the four corners is the centre of a rotated rectangle too, whatever order the
// corners come in.
Vec2 centreOf(const SceneObject& o) {
  const auto corners = o.worldCorners();
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

// The horizontal extent on the canvas, not the object's own width: a 100 by 20 rectangle turned by
// 90 degrees gives 20.
float widthOf(const SceneObject& o) {
  const auto c = o.worldCorners();
  const float lo = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
  const float hi = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  return hi - lo;
}

// -1..1 over one period: 0 at the start, 1 at a quarter, -1 at three quarters, 0 again.
double triangle(double phase) {
  // Just the fraction of the phase counts: 2.3 becomes 0.3 and gives 2 - 4 * 0.3 = 0.8.
  const double p = phase - std::floor(phase);
  if (p < 0.25) return 4 * p;
  if (p < 0.75) return 2 - 4 * p;
  return 4 * p - 4;
}

}  // namespace

// A frame time of zero or less becomes 1/60 s, because framesFor() divides by it.
ScriptRunner::ScriptRunner(World& world, std::vector<ScriptCommand> commands, float frameSeconds)
    : world_(world), commands_(std::move(commands)), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f) {
  timeline_ = now();
  // Gives a release or back that comes before any press a position to use.
  pointer_ = world_.viewport().screenToWorld(world_.input().pointerPosition());
}

double ScriptRunner::now() const { return world_.time().frameStartTime; }

int ScriptRunner::currentLine() const { return current_ ? current_->line : 0; }

// Durations are bounded by the parser, so the count fits with room to spare.
std::int64_t ScriptRunner::framesFor(double seconds) const {
  // The epsilon is in frames here. With 0.01f as frame time, 0.05 s divides to slightly more than
  // 5, which would round up to 6 without it.
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(seconds / frameSeconds_ - kTimeEpsilon)));
}

// Callers pass reference pixels and pointer_ keeps them; the input queue takes screen pixels, so
// the conversion belongs here alone.
void ScriptRunner::queue(ActionType type, Vec2 referencePoint) {
  pointer_ = referencePoint;
  world_.input().queue({type, world_.viewport().worldToScreen(referencePoint)});
  undelivered_ = true;
}

SceneObject* ScriptRunner::findActive(const std::string& path) const {
  SceneObject* o = isPath(path) ? world_.findPath(path) : world_.find(path);
  return o && o->alive() && o->activeInHierarchy() ? o : nullptr;
}

std::optional<Vec2> ScriptRunner::locate(const ScriptCommand& cmd, const std::string& path, bool pressed) const {
  const bool byPath = isPath(path);
  SceneObject* o = byPath ? world_.findPath(path) : world_.find(path);
  auto report = [&](std::string_view why) {
    Log::error(fmt::format("script line {}: {} '{}': {}; skipped", cmd.line, toString(cmd.kind), path, why));
    return std::nullopt;
  };
  if (!o) {
    // The lookup by name passes over inactive objects, so a null result needs this second search
    // to choose the right message. A hidden object found by path is caught further down instead.
    if (!byPath && existsByName(world_, path)) return report("the object is hidden (inactive)");
    return report(byPath ? "no object at that path" : "no object of that name");
  }
  if (!o->activeInHierarchy()) return report("the object is hidden (inactive)");
  const Vec2 centre = centreOf(*o);
  // Only points to be pressed are checked; the destination of a drag may lie outside the canvas.
  if (pressed && !onCanvas(centre))
    return report(fmt::format("the object lies outside the visible canvas (its centre is at {:.0f}, {:.0f})", centre.x,
                              centre.y));
  return centre;
}

// Stores each sighting in target_.last, which is what later frames fall back on once findActive()
// returns null.
Vec2 ScriptRunner::targetNow() {
  if (!target_.path.empty())
    if (SceneObject* o = findActive(target_.path)) target_.last = centreOf(*o);
  return target_.last;
}

// Both ends are located before anything is queued, so a missing destination drops the whole
// gesture and no press is left without its release.
ScriptRunner::Start ScriptRunner::startGesture(const ScriptCommand& cmd) {
  const auto start = locate(cmd, cmd.path, true);
  if (!start) return Start::Done;
  parts_.clear();
  part_ = 0;
  step_ = 0;
  from_ = *start;
  const bool onItself = cmd.kind == Kind::Hold || cmd.kind == Kind::Rub;
  if (cmd.kind == Kind::DragObject) {
    target_ = {{}, cmd.point};
  } else {
    const std::string& to = onItself ? cmd.path : cmd.toPath;
    const auto end = onItself ? start : locate(cmd, to);
    if (!end) return Start::Done;
    target_ = {to, *end};
  }
  // At least one frame, even for 0 s: gestureStep() divides by the count, and a part of zero
  // frames would be skipped without reaching the goal.
  if (!onItself) parts_.push_back({Motion::Travel, std::max<std::int64_t>(1, framesFor(cmd.seconds))});
  switch (cmd.kind) {
    case Kind::Hold: parts_.push_back({Motion::Rest, framesFor(cmd.seconds)}); break;
    case Kind::Rub: parts_.push_back({Motion::Rub, framesFor(cmd.seconds)}); break;
    case Kind::DragHold: parts_.push_back({Motion::Rest, framesFor(cmd.holdSeconds)}); break;
    case Kind::DragRub: parts_.push_back({Motion::Rub, framesFor(cmd.holdSeconds)}); break;
    default: break;
  }
  stroke_ = cmd.stroke;
  // Without a given stroke, a 100 pixel wide object gets 50 and a 30 pixel wide one gets the
  // minimum of 20 instead of 15.
  if (stroke_ <= 0 && (cmd.kind == Kind::Rub || cmd.kind == Kind::DragRub)) {
    const SceneObject* rubbed = findActive(target_.path);
    const double width = rubbed ? widthOf(*rubbed) : 0.0;
    stroke_ = std::max(kMinRubStroke, width * kRubStrokeOfWidth);
  }
  queue(ActionType::Press, from_);
  phase_ = Phase::Gesture;
  return Start::RunFrame;
}

void ScriptRunner::gestureStep() {
  const Part& p = parts_[part_];
  // Counted up before use, so a travel of 4 frames goes through 0.25, 0.5, 0.75 and 1, and the
  // last step lands on the goal itself.
  ++step_;
  const Vec2 goal = targetNow();
  switch (p.motion) {
    case Motion::Travel:
      // Interpolates from the fixed start to the goal as it is now, so a moving target bends the
      // path but is still met at the last step.
      queue(ActionType::Move, from_ + (goal - from_) * (static_cast<float>(step_) / static_cast<float>(p.frames)));
      break;
    case Motion::Rest:
      // Still means no motion at all, unless the target moved away under the pointer.
      if (goal != pointer_) queue(ActionType::Move, goal);
      break;
    case Motion::Rub: {
      const double t = static_cast<double>(step_) * frameSeconds_;
      // Half the stroke to each side: with a stroke of 50, a quarter period (0.115 s) puts the
      // pointer 25 pixels right of the centre.
      const auto offset = static_cast<float>(0.5 * stroke_ * triangle(t / kRubPeriod));
      queue(ActionType::Move, goal + Vec2(offset, 0));
      break;
    }
  }
  if (step_ >= p.frames) {
    ++part_;
    step_ = 0;
  }
}

bool ScriptRunner::waitedForIsThere() const {
  if (current_->kind == Kind::WaitScene) return world_.sceneName() == current_->text;
  // There for a child means on the screen: a tool still sliding in from past the edge is not.
  const SceneObject* o = findActive(current_->path);
  return o && onCanvas(centreOf(*o));
}

// When the condition already holds, no frame runs and timeline_ stays as it was. Otherwise the
// timeout counts from the current clock, not from timeline_.
ScriptRunner::Start ScriptRunner::startWaitUntil(const ScriptCommand&) {
  if (waitedForIsThere()) return Start::Done;
  waitUntil_ = now() + current_->seconds;
  phase_ = Phase::WaitUntil;
  return Start::InPhase;
}

// Locates the object anew for every tap, so the taps follow it. On false phase_ is unchanged, and
// the caller has to end the command.
bool ScriptRunner::repeatTap() {
  const auto at = locate(*current_, current_->path, true);
  if (!at) return false;
  from_ = *at;
  queue(ActionType::Press, from_);
  // Measured from press to press: a press at 2.0 s with an interval of 0.5 s allows the next one
  // from 2.5 s.
  nextTapAt_ = now() + current_->holdSeconds;
  phase_ = Phase::RepeatTapRelease;
  return true;
}

ScriptRunner::Start ScriptRunner::startCommand(const ScriptCommand& cmd) {
  if (!cmd.condition.empty()) {
    const SceneObject* o = findActive(cmd.condition);
    if (!o || !onCanvas(centreOf(*o))) {
      Log::info(fmt::format("script line {}: if-active '{}': not there, {} left out", cmd.line, cmd.condition,
                            toString(cmd.kind)));
      return Start::Done;
    }
  }
  switch (cmd.kind) {
    case Kind::Wait:
      // Counts from where the last wait should have ended. With frames of 1/30 s, two waits of
      // 0.05 s aim at 0.05 and 0.1 and end on frames 2 and 3; counting from the clock would end
      // the second on frame 4.
      waitUntil_ = timeline_ + cmd.seconds;
      timeline_ = waitUntil_;
      phase_ = Phase::Wait;
      return Start::InPhase;
    case Kind::Frames:
      framesLeft_ = cmd.frames;
      phase_ = Phase::Frames;
      return Start::InPhase;
    case Kind::Press: queue(ActionType::Press, cmd.point); return Start::Done;
    case Kind::Move: queue(ActionType::Move, cmd.point); return Start::Done;
    case Kind::Release: queue(ActionType::Release, pointer_); return Start::Done;
    case Kind::Back: queue(ActionType::Back, pointer_); return Start::Done;
    case Kind::Pause: world_.setPaused(true); return Start::Done;
    case Kind::Resume: world_.setPaused(false); return Start::Done;
    case Kind::SdkMessage:
      world_.postNativeMessage(std::string(wire::kReceiverObject), std::string(wire::kReceiveOperation), cmd.text);
      // Messages count like input: a script that ends here still gets one more frame to deliver
      // them.
      undelivered_ = true;
      return Start::Done;
    // Takes effect when beforeFrame() is next idle, before it takes another command.
    case Kind::Quit: quitCommanded_ = true; return Start::Done;
    case Kind::Tap:
    case Kind::TapObject: {
      std::optional<Vec2> at = cmd.point;
      if (cmd.kind == Kind::TapObject) at = locate(cmd, cmd.path, true);
      if (!at) return Start::Done;
      from_ = *at;
      queue(ActionType::Press, from_);
      phase_ = Phase::TapRelease;
      return Start::RunFrame;
    }
    case Kind::DragObject:
    case Kind::DragTo:
    case Kind::Hold:
    case Kind::Rub:
    case Kind::DragHold:
    case Kind::DragRub: return startGesture(cmd);
    case Kind::WaitFor:
    case Kind::WaitScene: return startWaitUntil(cmd);
    case Kind::TapUntilGone:
      // Nothing there: nothing to do, as for a wait-for whose object is there already.
      if (!findActive(cmd.path)) return Start::Done;
      // One deadline for the whole series; repeatTap() leaves it alone.
      waitUntil_ = now() + cmd.seconds;
      if (!repeatTap()) return Start::Done;
      return Start::RunFrame;
  }
  return Start::Done;
}

ScriptRunner::Step ScriptRunner::stepWaitUntil() {
  // Checked before the deadline, so an object that appears just as time runs out still counts.
  if (waitedForIsThere()) return settle();
  if (now() + kTimeEpsilon >= waitUntil_) {
    const bool scene = current_->kind == Kind::WaitScene;
    Log::error(fmt::format(
        "script line {}: {} '{}': {} after {} s; going on", current_->line, toString(current_->kind),
        scene ? current_->text : current_->path,
        scene ? fmt::format("the scene is still '{}'", world_.sceneName()) : std::string("no active object there"),
        current_->seconds));
    return settle();
  }
  return Step::RunFrame;
}

ScriptRunner::Step ScriptRunner::stepRepeatTap() {
  if (!findActive(current_->path)) return settle();
  if (now() + kTimeEpsilon >= waitUntil_) {
    Log::error(fmt::format("script line {}: tap-until-gone '{}': still there after {} s; going on", current_->line,
                           current_->path, current_->seconds));
    return settle();
  }
  // Also ends the command when the object is active but its centre has left the canvas; locate()
  // has logged that by then.
  if (now() + kTimeEpsilon >= nextTapAt_ && !repeatTap()) return settle();
  return Step::RunFrame;
}

ScriptRunner::Step ScriptRunner::settle() {
  phase_ = Phase::Settle;
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::stepPhase() {
  switch (phase_) {
    case Phase::Idle: return Step::Next;
    case Phase::Frames:
      if (framesLeft_ <= 0) return settle();
      --framesLeft_;
      return Step::RunFrame;
    case Phase::Wait:
      if (now() + kTimeEpsilon < waitUntil_) return Step::RunFrame;
      phase_ = Phase::Idle;
      return Step::Next;
    case Phase::WaitUntil: return stepWaitUntil();
    case Phase::TapRelease:
      queue(ActionType::Release, from_);
      // Settle is handled in the next beforeFrame(), after the release frame has run, so timeline_
      // includes that frame.
      phase_ = Phase::Settle;
      return Step::RunFrame;
    case Phase::RepeatTapRelease:
      queue(ActionType::Release, from_);
      phase_ = Phase::RepeatTapWait;
      return Step::RunFrame;
    case Phase::RepeatTapWait: return stepRepeatTap();
    case Phase::Gesture:
      while (part_ < parts_.size() && parts_[part_].frames == 0) ++part_;
      // A hold of 0 s has just a zero-frame part, skipped above, so the release directly follows
      // the press frame.
      if (part_ >= parts_.size()) {
        phase_ = Phase::GestureRelease;
        return Step::Next;
      }
      gestureStep();
      return Step::RunFrame;
    case Phase::GestureRelease:
      queue(ActionType::Release, pointer_);
      phase_ = Phase::Settle;
      return Step::RunFrame;
    case Phase::Settle:
      timeline_ = now();
      phase_ = Phase::Idle;
      return Step::Next;
  }
  return Step::Next;
}

bool ScriptRunner::beforeFrame() {
  if (finished_) return false;
  while (true) {
    if (phase_ != Phase::Idle) {
      if (stepPhase() == Step::RunFrame) {
        // Cleared because the caller now steps the world, which takes up what was queued.
        undelivered_ = false;
        return true;
      }
      continue;
    }

    // Idle: the next command.
    if (quitCommanded_ || next_ >= commands_.size()) {
      current_ = nullptr;
      if (undelivered_) {
        undelivered_ = false;
        return true;
      }
      finished_ = true;
      // Ending at `quit` quits the app as closing its window does.
      if (quitCommanded_) world_.quit();
      return false;
    }
    // Points into commands_, which must therefore not be changed while the script plays.
    current_ = &commands_[next_++];
    if (startCommand(*current_) == Start::RunFrame) {
      undelivered_ = false;
      return true;
    }
  }
}

}  // namespace pc
