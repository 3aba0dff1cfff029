#pragma once
// The needle inside the sewing panel: recognises a stitch from the order in which its collider
// enters the thread ends. Entering a thread's start ("Collider11", "Collider21", "Collider31")
// remembers it; entering the end of the same thread ("Collider12", ...) is a stitch. Touching
// other colliders in between does not break a stitch; touching another start does.
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/Contact2D.h"

namespace game {

class NeedleScript : public pc::Component {
 public:
  std::string lastColliderName;  // the last thread start entered, or empty

  void onTriggerEnter(const pc::Contact2D& contact) override;
};

}  // namespace game
