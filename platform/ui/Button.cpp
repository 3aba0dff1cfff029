#include "platform/ui/Button.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace pc {

bool Button::isInteractable() const { return interactable && CanvasGroup::interactableAt(object()); }

void Button::onPointerDown(const PointerEvent&) {
  if (pressed_ || !isInteractable()) return;
  SceneObject& o = object();
  pressed_ = true;
  scaleBeforePress_ = o.localScale();
  pressedScale_ = {scaleBeforePress_.x * pressScale, scaleBeforePress_.y * pressScale, scaleBeforePress_.z};
  o.setLocalScale(pressedScale_);
}

void Button::onPointerUp(const PointerEvent&) { release(); }

void Button::onPointerClick(const PointerEvent&) {
  if (isInteractable()) onClick.invoke();
}

// The pointer is let go without an up event when the app pauses or a scene loads.
void Button::onApplicationPause(bool paused) {
  if (paused) release();
}

void Button::onDisable() { release(); }

void Button::release() {
  if (!pressed_) return;
  pressed_ = false;
  // Something else (an animation, game code) may have taken over the scale meanwhile; then the
  // scale is theirs and stays.
  SceneObject& o = object();
  if (o.localScale() == pressedScale_) o.setLocalScale(scaleBeforePress_);
}

PC_REGISTER_TYPE(Button, [](TypeBuilder<Button>& t) {
  t.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .field("pressScale", &Button::pressScale)
      .op("SetInteractable", &Button::SetInteractable);
});

}  // namespace pc
