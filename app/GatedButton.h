#pragma once
// The parental gate for a scene's button: the button's onClick calls Open, and the calls listed
// in onPassed (set in the scene description, like onClick) run only once a grown-up has
// answered the gate. A closed gate runs nothing.
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace game {

class GatedButton : public pc::Component {
 public:
  pc::CallbackList onPassed;

  void Open();
};

}  // namespace game
