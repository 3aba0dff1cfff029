#pragma once
// Plays an input script into a world, one frame at a time. The caller owns the loop:
//
//   while (runner.beforeFrame()) world.step(dt);
//
// beforeFrame() carries out every command that takes no time (press, move, release, back,
// pause, resume, sdk-message) and queues the input of the coming frame; it returns false once
// the script is over (its end or `quit`), after one more frame if input is still undelivered.
//
// Timing: `wait S` ends at the first frame at or after S seconds past the point where the
// previous wait ended, so a recorded timeline of short waits replays without drift; `frames N`
// steps N frames; a tap takes two frames (press, release); a drag takes one frame for the press,
// ceil(S / frame time) frames moving in equal steps, and one frame for the release. After each
// of those the timeline restarts at the current time.
//
// Objects are found by hierarchy path from the scene roots, or by bare name (the first active
// object of that name); the pointer goes to the centre of the object's rectangle. An object that
// is missing or hidden is an error line in the log naming the script line, and the run goes on.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/base/Vec.h"
#include "platform/headless/ScriptCommand.h"

namespace pc {

class World;

class ScriptRunner {
 public:
  // `frameSeconds` is the frame time the world is stepped with (it sizes the steps of a drag).
  ScriptRunner(World& world, std::vector<ScriptCommand> commands, float frameSeconds);

  bool beforeFrame();

  bool finished() const { return finished_; }
  bool quitCommanded() const { return quitCommanded_; }
  // The line of the command being played, 0 before the first and after the last.
  int currentLine() const;

 private:
  enum class Phase { Idle, Frames, Wait, TapRelease, DragMove, DragRelease, Settle };

  double now() const;
  void queue(PointerAction::Type type, Vec2 referencePoint);
  // The centre of the object, in reference pixels; logs and returns nothing when it cannot be
  // used.
  std::optional<Vec2> locate(const ScriptCommand& cmd, const std::string& path) const;
  enum class Start { Done, InPhase, RunFrame };
  // Done: it took no time; InPhase: the phase it set decides; RunFrame: its first frame is due.
  Start startCommand(const ScriptCommand& cmd);

  World& world_;
  std::vector<ScriptCommand> commands_;
  float frameSeconds_;
  std::size_t next_ = 0;
  const ScriptCommand* current_ = nullptr;
  Phase phase_ = Phase::Idle;
  double timeline_ = 0;
  double waitUntil_ = 0;
  std::int64_t framesLeft_ = 0;
  std::int64_t dragStep_ = 0, dragSteps_ = 0;
  Vec2 from_, to_;
  Vec2 pointer_;              // reference pixels where the script last put the pointer
  bool undelivered_ = false;  // input or messages queued that no frame has delivered yet
  bool finished_ = false;
  bool quitCommanded_ = false;
};

}  // namespace pc
