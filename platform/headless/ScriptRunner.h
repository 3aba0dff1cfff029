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
// steps N frames; a tap takes two frames (press, release). A gesture (hold, rub, the drags)
// takes one frame for the press, then its parts, then one frame for the release: a drag part
// takes max(1, ceil(S / frame time)) frames moving in equal steps, a hold or rub part
// ceil(S / frame time) frames. wait-for and wait-scene run frames until what they wait for is
// there or their timeout has passed. After each of those the timeline restarts at the current
// time.
//
// Objects are found by hierarchy path from the scene roots, or by bare name (the first active
// object of that name); the pointer goes to the centre of the object's rectangle. Each path is
// resolved when its command starts; an object the pointer moves to or rests on is then followed
// frame by frame, so a gesture lands on a target that moves meanwhile (one that goes away keeps
// its last place). An object that is missing or hidden when its command starts is an error line
// in the log naming the script line, and the run goes on; so is a wait that times out.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Vec.h"
#include "platform/headless/ScriptCommand.h"
#include "platform/input/Input.h"

namespace pc {

class SceneObject;
class World;

class ScriptRunner {
 public:
  // One back-and-forth of a rub (centre, one side, the other side, centre), in game seconds.
  // Not a round number, so that games that sample the pointer every tenth of a second or so
  // never see it in the same place twice running.
  static constexpr double kRubPeriod = 0.46;
  // The stroke of a rub is this share of the object's width when the line gives none, and at
  // least kMinRubStroke reference pixels.
  static constexpr double kRubStrokeOfWidth = 0.5;
  static constexpr double kMinRubStroke = 20;

  // `frameSeconds` is the frame time the world is stepped with (it sizes the steps of a drag).
  ScriptRunner(World& world, std::vector<ScriptCommand> commands, float frameSeconds);

  bool beforeFrame();

  bool finished() const { return finished_; }
  bool quitCommanded() const { return quitCommanded_; }
  // The line of the command being played, 0 before the first and after the last.
  int currentLine() const;

 private:
  enum class Phase {
    Idle,
    Frames,
    Wait,
    TapRelease,
    Gesture,
    GestureRelease,
    WaitUntil,
    RepeatTapRelease,  // tap-until-gone: the pointer is down, released next frame
    RepeatTapWait,     // tap-until-gone: waiting for the next tap, or for the object to go
    Settle
  };
  enum class Motion { Travel, Rest, Rub };
  struct Part {
    Motion motion;
    std::int64_t frames;
  };
  // Where a gesture's pointer is headed: a fixed point, or an object followed while it moves.
  struct Target {
    std::string path;  // empty: the fixed point
    Vec2 last;
  };

  double now() const;
  std::int64_t framesFor(double seconds) const;
  void queue(PointerAction::Type type, Vec2 referencePoint);
  // The object at the path when it is there and active; quiet.
  SceneObject* findActive(const std::string& path) const;
  // The centre of the object, in reference pixels; logs and returns nothing when it cannot be
  // used. With `pressed`, also when the centre lies outside the visible canvas: a child cannot
  // press what is parked off screen, so neither may a script.
  std::optional<Vec2> locate(const ScriptCommand& cmd, const std::string& path, bool pressed = false) const;
  Vec2 targetNow();
  enum class Start { Done, InPhase, RunFrame };
  // Done: it took no time; InPhase: the phase it set decides; RunFrame: its first frame is due.
  Start startCommand(const ScriptCommand& cmd);
  Start startGesture(const ScriptCommand& cmd);
  Start startWaitUntil(const ScriptCommand& cmd);
  bool waitedForIsThere() const;
  // tap-until-gone: taps the object now; false when it is no longer there or cannot be tapped.
  bool repeatTap();
  // Queues the pointer of the gesture's next frame.
  void gestureStep();
  // What the current phase does before a frame: run the frame (with what it queued), or hand
  // over at once to the phase it moved to.
  enum class Step { RunFrame, Next };
  Step stepPhase();
  Step stepWaitUntil();
  Step stepRepeatTap();
  Step settle();  // the command is over: back to the timeline, then the next command

  World& world_;
  std::vector<ScriptCommand> commands_;
  float frameSeconds_;
  std::size_t next_ = 0;
  const ScriptCommand* current_ = nullptr;
  Phase phase_ = Phase::Idle;
  double timeline_ = 0;
  double waitUntil_ = 0;
  double nextTapAt_ = 0;  // tap-until-gone
  std::int64_t framesLeft_ = 0;
  Vec2 from_;
  Target target_;
  std::vector<Part> parts_;
  std::size_t part_ = 0;
  std::int64_t step_ = 0;  // frames done of the current part
  double stroke_ = 0;
  Vec2 pointer_;              // reference pixels where the script last put the pointer
  bool undelivered_ = false;  // input or messages queued that no frame has delivered yet
  bool finished_ = false;
  bool quitCommanded_ = false;
};

}  // namespace pc
