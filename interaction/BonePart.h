#pragma once
// A piece of the check-up game's bone puzzle, moved with the finger (ItemDragScript). Touching its
// own slot it stops following the finger and snaps onto the slot in 0.5 s; the slot then shows
// the piece's picture and the piece is hidden. When the last piece of the puzzle (the children of
// the piece's parent) is placed, "SuccessBig" plays and "ButtonClose" (under the puzzle's parent)
// is shown. Touching another piece's slot does nothing.
//
// The slot needs an image and a first child (its placed look, shown on arrival).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"

namespace game {

class BonePart : public pc::Component {
 public:
  static constexpr float kSnapStep = 0.05f;          // interpolation factor added per step
  static constexpr float kSnapStepSeconds = 0.025f;  // 20 steps: 0.5 s

  pc::Handle<pc::SceneObject> bonePartSlot;

  void onTriggerEnter(const pc::Contact2D& contact) override;

 private:
  pc::Routine Snap(pc::Handle<pc::SceneObject> slot);
  void CheckPuzzle();
  bool snapping_ = false;  // one snap per piece, even if the contact begins again on the way
};

}  // namespace game
