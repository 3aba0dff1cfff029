/*
 * Puts a button's calls behind the parental gate; the callback holds a handle, so a late answer to
 * a destroyed component runs nothing.
 */
#include "app/GatedButton.h"

#include "app/ParentalGate.h"
#include "platform/core/Registration.h"

namespace game {

void GatedButton::Open() {
  ParentalGate::Ask(world(), [self = handle<GatedButton>()] {
    if (self) self->onPassed.invoke();
  });
}

PC_REGISTER_TYPE(GatedButton, [](pc::TypeBuilder<GatedButton>& t) {
  t.field("onPassed", &GatedButton::onPassed).op("Open", &GatedButton::Open);
});

}  // namespace game
