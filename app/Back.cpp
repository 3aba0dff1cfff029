/*
 * Ties a button's click to a scene load. start registers a listener under this component's
 * pointer, onDestroy removes it by that same pointer, and a load that fails is only logged.
 */
#include "app/Back.h"

#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace game {

void Back::start() {
  pc::Button* button = pc::Guard(*this).component<pc::Button>(&object());
  if (!button) return;
  // Captures a handle instead of this, so a click that finds the component gone does nothing.
  button->onClick.addListener(this, [self = handle<Back>()] {
    if (Back* b = self.get()) b->clicked();
  });
}

void Back::onDestroy() {
  if (pc::Button* button = object().getComponent<pc::Button>()) button->onClick.removeListener(this);
}

void Back::clicked() {
  if (pc::Status s = world().loadScene(kHubScene); !s.ok())
    pc::Log::error(std::string("Back: cannot load \"") + kHubScene + "\": " + s.error());
}

PC_REGISTER_TYPE(Back, [](pc::TypeBuilder<Back>&) {});

}  // namespace game
