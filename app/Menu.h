#pragma once
// A menu panel or pop-up. Its state machine has the bool "IsOpen" that plays the open and close
// animations; MenuManager shows and hides the panel's object around it. When created, the panel
// stretches its rectangle over the area its anchors span (all four offsets zero).
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class Menu : public pc::Component {
 public:
  static constexpr const char* kOpenParameter = "IsOpen";

  pc::Handle<pc::Animator> _animtor;  // the panel's own state machine, taken when created

  // The state machine's "IsOpen"; false (with an error line) when the panel has none.
  bool IsOpen() const;
  void SetIsOpen(bool open);

  void ResetObject();                           // hides the panel
  void DisableObject(const std::string& name);  // hides the active object of that name, if any

  void awake() override;
};

}  // namespace game
