#pragma once
// A thing in the room that answers a tap (a cabinet, a picture, a bath toy, a polish bottle, the
// pet on the selection screen's carousel): on the press it plays its sound (a pet its voice) and
// wiggles (rocks about its pivot) or bounces (squashes and stretches), then settles back exactly
// where it was.
// A press while it moves starts the answer again from its rest.
//
// It takes presses only, so a drag that begins on it still reaches a scroll view above it. The
// object (or a child) needs an image the pointer can hit.
#include <string>

#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace game {

class TapProp : public pc::Component {
 public:
  enum class Motion : int { Wiggle = 0, Bounce = 1 };

  Motion motion = Motion::Wiggle;  // written as its number in scene files
  std::string soundName = "PropBoing";
  // When set, the audio source "Voice/<voice>" under the object plays instead of soundName: a
  // pet picture says that pet's own voice ("BunnyHappy"), with the sound on, as every sound.
  std::string voice;
  float seconds = 0.5f;  // how long the answer lasts
  // Wiggle: the largest tilt in degrees. Bounce: the largest stretch as a share of the height.
  // 0 takes the motion's own: 8 degrees, 0.12 of the height.
  float strength = 0;

  void OnPointerDown(const pc::PointerEvent& eventData);
  bool moving() const { return answer_.running(); }

  unsigned pointerEvents() const override { return pc::PointerDown; }
  void onPointerDown(const pc::PointerEvent& e) override { OnPointerDown(e); }

 private:
  pc::Routine Answer();
  void Rest();

  pc::RoutineHandle answer_;
  pc::Vec3 restEuler_;
  pc::Vec3 restScale_;
};

}  // namespace game
