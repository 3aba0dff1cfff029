#pragma once
// One line of an input script, as the parser read it. Positions are reference pixels (the
// 1920 x 1080 canvas), origin bottom-left, y up; durations are game seconds.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Vec.h"

namespace pc {

struct ScriptCommand {
  enum class Kind {
    Wait,          // seconds
    Frames,        // frames
    Press,         // point
    Move,          // point
    Release,       // at the pointer's current position
    Tap,           // point
    TapObject,     // path
    DragObject,    // path -> point over seconds
    DragTo,        // path -> toPath over seconds
    Rub,           // path for seconds, across stroke (0: the default for the object)
    Hold,          // path for seconds
    DragHold,      // path -> toPath over seconds, then still there for holdSeconds
    DragRub,       // path -> toPath over seconds, then rubbing across it for holdSeconds
    TapUntilGone,  // path, tapped every holdSeconds while it is there, at most seconds
    WaitFor,       // path, at most seconds
    WaitScene,     // text (the scene's name), at most seconds
    Back,
    Pause,
    Resume,
    SdkMessage,  // text (from the line or from a file)
    Quit,
  };

  Kind kind = Kind::Wait;
  int line = 0;  // 1-based line of the script it came from
  double seconds = 0;
  double holdSeconds = 0;  // the HOLD or RUB of drag-hold and drag-rub, the EVERY of tap-until-gone
  double stroke = 0;       // reference pixels; 0: half the object's width
  std::int64_t frames = 0;
  Vec2 point;
  std::string path;
  std::string toPath;
  std::string text;
  // From "if-active PATH": the command runs only when PATH is an active object on the visible
  // canvas as it starts; empty when unguarded.
  std::string condition;
};

// The script word of a command kind ("tap-object").
std::string_view toString(ScriptCommand::Kind kind);

}  // namespace pc
