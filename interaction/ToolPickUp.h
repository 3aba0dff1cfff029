#pragma once
// The answer every tool gives the moment a finger takes it, before it has moved at all: the
// "PickUp" sound and a small lift (the tool swells by kLiftScale and settles back over
// kLiftSeconds). Shared by the draggable item, the pointer-held tool (and so every hold-over
// tool) and the games' own tools, so a tap on any of them is heard and seen within a frame.
//
// The lift never fights the tool's own grab looks: when something else sets the tool's scale
// while it runs (a scale-when-grabbed setting, a state machine), it stops and leaves that scale.
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace game {

class ToolPickUp {
 public:
  static constexpr float kLiftScale = 1.12f;    // the most the tool grows, as a factor
  static constexpr float kLiftSeconds = 0.24f;  // up and back

  // The sound and, with `lift`, the lift for `tool`'s object; the lift is a routine of `tool`. A
  // lift already running on that object is replaced (its scale is put back first).
  void Answer(pc::Component& tool, bool lift = true);

 private:
  pc::Routine Lift(pc::Component& tool, pc::Vec3 base);
  pc::RoutineHandle lift_;
  pc::Vec3 base_;  // the scale of the running lift before it began
  pc::Vec3 set_;   // the scale the running lift set last
};

}  // namespace game
