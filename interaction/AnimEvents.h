#pragma once
// Receives the named events that animation clips fire and turns them into game actions: the
// next flight animation of a mosquito, the end of the swatter's smack, sounds. It sits on the
// object whose Animator plays the clips.
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class AnimEvents : public pc::Component {
 public:
  static constexpr int kFlightAnimations = 6;  // "moveAnimNo" runs 1..6

  pc::Handle<pc::Animator> anim;  // the object's own, looked up on first use

  // Picks the mosquito's next flight animation at random.
  void MosquitoAnimEnd();
  // Tells the swatter (the parent) that its smack has ended.
  void AnimSmackEnd();
  void PlaySound(std::string name);
  void StopSound(std::string name);
};

}  // namespace game
