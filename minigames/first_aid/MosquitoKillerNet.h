#pragma once
// The swatter of the first-aid game, on "FG/Muhotepaljka". While in play a tap anywhere on its
// rectangle (the play area) slides the swatter there in 0.25 s and plays its "Smack"; when the
// smack animation ends (the message "AnimSmackEnd" from its animated child) every mosquito
// within `testDistance` of `TestPoint` is sent "Smack". Out of play its rectangle lets taps
// through to whatever lies below.
//
// Layout: the first child is what moves and carries the state machine (states "Smack",
// "completed"); `TestPoint` is the point of the swatter's head where hits are tested;
// `TopMovementLimit` (set, or found by name) is the highest the swatter goes.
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
  float testDistance = 50;  // radius of the hit test, world pixels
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
  ToolPickUp pickUp_;  // the swatter is taken with every tap: heard even when the smack misses
};

}  // namespace game
