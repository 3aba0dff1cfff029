#pragma once
// How a treatment station moves its tools: a tool glides in twenty equal steps of 0.05 of the
// way, one every 0.01 s, from where it is towards a point, and stops at 95 % of the way (the
// position is set before the step is counted, so the last position set is at 0.95). A tool
// that arrives keeps that spot as the place its ItemDragScript returns it to; a tool that
// leaves is made unusable first (collider off, ItemDragScript gone), even while still visible;
// an arrival still under way then stops, so the tool does not glide back on screen.
#include <string>

#include "platform/base/Vec.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"

namespace game {

class ToolGlide {
 public:
  static constexpr float kArriveWait = 1.0f;  // seconds before an arriving tool starts to move
  static constexpr float kLeaveWait = 0.5f;   // seconds before a leaving tool starts to move
  static constexpr float kStep = 0.05f;       // share of the way per step
  static constexpr float kStepWait = 0.01f;   // seconds after each step

  // Waits, glides `item` towards `point` and makes its resting spot there its return spot.
  // `owner` names the manager in the log line.
  static pc::Routine Arrive(std::string owner, pc::Handle<pc::SceneObject> item, pc::Handle<pc::SceneObject> point);
  // Waits, takes the tool out of play and glides it towards `point`.
  static pc::Routine Leave(std::string owner, pc::Handle<pc::SceneObject> item, pc::Handle<pc::SceneObject> point);

 private:
  // Sets step `i` of the glide that started at `from`; false once the tool or the point is gone.
  static bool GlideStep(const pc::Handle<pc::SceneObject>& item, const pc::Handle<pc::SceneObject>& point,
                        pc::Vec3 from, int i);
  // Counted in whole steps, so float rounding can neither add a 21st step nor drop the 20th.
  static constexpr int kSteps = static_cast<int>(1.0f / kStep + 0.5f);
};

}  // namespace game
