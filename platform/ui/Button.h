#pragma once
// A tappable control. The object needs a graphic that the pointer can hit (usually an Image);
// presses on its children's graphics count too. A tap is a press and a release over the same
// button without a drag in between; it raises onClick when the button is interactable and no
// CanvasGroup above it says otherwise.
//
// While pressed the object is shown scaled by pressScale, so a small child sees at once that the
// button took the touch; the scale it had comes back on release.
#include "platform/base/Vec.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace pc {

class Button : public Component {
 public:
  CallbackList onClick;
  bool interactable = true;
  float pressScale = 0.92f;

  // interactable, and every CanvasGroup on the object and its ancestors is too.
  bool isInteractable() const;
  bool pressed() const { return pressed_; }

  // Operation callable by name: a control whose own onClick switches it off once used.
  void SetInteractable(bool value) { interactable = value; }

  unsigned pointerEvents() const override { return PointerDown | PointerUp | PointerClick; }
  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  void onPointerClick(const PointerEvent&) override;
  void onApplicationPause(bool paused) override;
  void onDisable() override;

 private:
  void release();

  bool pressed_ = false;
  Vec3 scaleBeforePress_;
  Vec3 pressedScale_;
};

}  // namespace pc
