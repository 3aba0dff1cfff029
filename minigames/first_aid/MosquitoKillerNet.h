#pragma once
// The swatter of the first-aid game, on "FG/Muhotepaljka". While in play a tap anywhere on its
// rectangle (the play area) slides the swatter there in 0.25 s and plays its "Smack"; when the
// smack animation ends (the message "AnimSmackEnd" from its animated child) the mosquitoes it
// caught are sent "Smack". Out of play its rectangle lets taps through to whatever lies below.
//
// The catch forgives a finger that is a moment late: from the tap until the smack ends, at the
// tap and on every frame, each mosquito whose collider comes within `testDistance` of the net's
// landing point (where the tap brings `TestPoint`) is caught and held still there. So a
// mosquito near the tap when the finger lifts, or one that flies through the net during the
// smack, counts; a mosquito that stays farther off does not. A touch screen adds 0.1-0.15 s
// between seeing a mosquito and the tap acting, and a mosquito covers up to 200 px in a smack.
//
// Layout: the first child is what moves and carries the state machine (states "Smack",
// "completed"); `TestPoint` is the point of the swatter's head where hits are tested;
// `TopMovementLimit` (set, or found by name) is the highest the swatter goes.
#include <vector>

#include "interaction/ToolPickUp.h"
#include "platform/animation/Animator.h"
#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerEvent.h"

namespace game {

class MosquitoKillerNet : public pc::Component {
 public:
  // World pixels: where the swatter slides in from and comes to rest when first in play.
  static constexpr pc::Vec3 kRestFrom{1460, 340, 0};
  static constexpr pc::Vec3 kRestAt{1010, 340, 0};
  static constexpr float kHeadDepth = 10;  // z of the tapped point the swatter moves to

  bool bEnabled = false;    // in play
  bool bAnimation = false;  // a smack is under way: taps are ignored
  pc::Handle<pc::SceneObject> TestPoint;
  float testDistance = 50;  // reach of the net around its landing point, world pixels
  pc::Handle<pc::Animator> anim;
  float timePom = 0;  // movement parameter, 0..1
  pc::Vec3 startPos;
  pc::Vec3 endPos;
  pc::Handle<pc::SceneObject> TopMovementLimit;

  void OnPointerClick(const pc::PointerEvent& eventData);
  void AnimSmackEnd();
  void Hide();

  void start() override;
  void update() override;
  unsigned pointerEvents() const override { return pc::PointerClick; }
  void onPointerClick(const pc::PointerEvent& e) override { OnPointerClick(e); }
  bool raycastHit(pc::Vec2 worldPoint) const override;

 private:
  void catchNear();  // holds every mosquito within reach of the landing point
  void letGo();      // the held mosquitoes fly on: the swatter left play before its smack ended

  ToolPickUp pickUp_;      // the swatter is taken with every tap: heard even when the smack misses
  bool swatting_ = false;  // from a tap until its smack ends: the net catches
  pc::Vec2 landing_;       // where the net's head comes down, world pixels
  std::vector<pc::Handle<pc::SceneObject>> caught_;  // held since the tap, smacked at its end
};

}  // namespace game
