#pragma once
// Whether an object's colliders take part in the physics simulation. The game moves objects by
// their transforms, so the body has no mass, velocity or gravity of its own here: it is the
// switch that takes the colliders of its object out of the simulation (their contacts end at the
// next physics step) and puts them back.
#include "platform/core/Component.h"

namespace pc {

class Rigidbody2D : public Component {
 public:
  bool simulated = true;

  void setSimulated(bool value) { simulated = value; }
  bool isSimulated() const { return simulated; }
};

}  // namespace pc
