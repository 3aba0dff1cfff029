#include "platform/headless/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/shell/NativeReceiver.h"

namespace pc {
namespace {

// Frame times are sums of floats: a wait that should end exactly on a frame must not miss it by
// a rounding error.
constexpr double kTimeEpsilon = 1e-6;

using Kind = ScriptCommand::Kind;
using ActionType = PointerAction::Type;

// Any object of that name, active or not (to tell a hidden object from a missing one).
bool existsByName(const World& world, std::string_view name) {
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

}  // namespace

ScriptRunner::ScriptRunner(World& world, std::vector<ScriptCommand> commands, float frameSeconds)
    : world_(world), commands_(std::move(commands)), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f) {
  timeline_ = now();
  pointer_ = world_.viewport().screenToWorld(world_.input().pointerPosition());
}

double ScriptRunner::now() const { return world_.time().frameStartTime; }

int ScriptRunner::currentLine() const { return current_ ? current_->line : 0; }

void ScriptRunner::queue(ActionType type, Vec2 referencePoint) {
  pointer_ = referencePoint;
  world_.input().queue({type, world_.viewport().worldToScreen(referencePoint)});
  undelivered_ = true;
}

std::optional<Vec2> ScriptRunner::locate(const ScriptCommand& cmd, const std::string& path) const {
  const bool isPath = path.find('/') != std::string::npos;
  SceneObject* o = isPath ? world_.findPath(path) : world_.find(path);
  auto report = [&](std::string_view why) {
    Log::error(fmt::format("script line {}: {} '{}': {}; skipped", cmd.line, toString(cmd.kind), path, why));
    return std::nullopt;
  };
  if (!o) {
    if (!isPath && existsByName(world_, path)) return report("the object is hidden (inactive)");
    return report(isPath ? "no object at that path" : "no object of that name");
  }
  if (!o->activeInHierarchy()) return report("the object is hidden (inactive)");
  const auto corners = o->worldCorners();
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

ScriptRunner::Start ScriptRunner::startCommand(const ScriptCommand& cmd) {
  switch (cmd.kind) {
    case Kind::Wait:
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
      world_.postNativeMessage(std::string(kNativeReceiverObject), std::string(kNativeReceiveOperation), cmd.text);
      undelivered_ = true;
      return Start::Done;
    case Kind::Quit: quitCommanded_ = true; return Start::Done;
    case Kind::Tap:
    case Kind::TapObject: {
      std::optional<Vec2> at = cmd.point;
      if (cmd.kind == Kind::TapObject) at = locate(cmd, cmd.path);
      if (!at) return Start::Done;
      from_ = *at;
      queue(ActionType::Press, from_);
      phase_ = Phase::TapRelease;
      return Start::RunFrame;
    }
    case Kind::DragObject:
    case Kind::DragTo: {
      const auto start = locate(cmd, cmd.path);
      if (!start) return Start::Done;
      std::optional<Vec2> end = cmd.point;
      if (cmd.kind == Kind::DragTo) end = locate(cmd, cmd.toPath);
      if (!end) return Start::Done;
      from_ = *start;
      to_ = *end;
      dragSteps_ =
          std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(cmd.seconds / frameSeconds_ - kTimeEpsilon)));
      dragStep_ = 0;
      queue(ActionType::Press, from_);
      phase_ = Phase::DragMove;
      return Start::RunFrame;
    }
  }
  return Start::Done;
}

bool ScriptRunner::beforeFrame() {
  if (finished_) return false;
  while (true) {
    switch (phase_) {
      case Phase::Idle: break;
      case Phase::Frames:
        if (framesLeft_ > 0) {
          --framesLeft_;
          undelivered_ = false;
          return true;
        }
        phase_ = Phase::Settle;
        continue;
      case Phase::Wait:
        if (now() + kTimeEpsilon < waitUntil_) {
          undelivered_ = false;
          return true;
        }
        phase_ = Phase::Idle;
        continue;
      case Phase::TapRelease:
        queue(ActionType::Release, from_);
        phase_ = Phase::Settle;
        undelivered_ = false;
        return true;
      case Phase::DragMove: {
        ++dragStep_;
        const float f = static_cast<float>(dragStep_) / static_cast<float>(dragSteps_);
        queue(ActionType::Move, from_ + (to_ - from_) * f);
        if (dragStep_ >= dragSteps_) phase_ = Phase::DragRelease;
        undelivered_ = false;
        return true;
      }
      case Phase::DragRelease:
        queue(ActionType::Release, to_);
        phase_ = Phase::Settle;
        undelivered_ = false;
        return true;
      case Phase::Settle:
        timeline_ = now();
        phase_ = Phase::Idle;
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
    current_ = &commands_[next_++];
    switch (startCommand(*current_)) {
      case Start::Done:
      case Start::InPhase: break;
      case Start::RunFrame: undelivered_ = false; return true;
    }
  }
}

}  // namespace pc
