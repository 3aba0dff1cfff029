#pragma once
// A tool moved while the finger is pressed on it: from the press it follows the finger smoothly
// (with a fixed offset, never above the line of "Canvas/TopLimit"), and after the release it
// glides back to where it was picked up, arriving at local depth 10. It reacts to press and
// release, not to drag gestures, and has no targets: hold-over tools, station managers and
// others read and set its public flags to freeze, release or re-enable it.
#include "interaction/ToolPickUp.h"
#include "platform/base/Vec.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/input/PointerEvent.h"

namespace game {

class ItemDragScript : public pc::Component {
 public:
  float draggingSpeed = 0;     // smoothing of following and of the glide back
  bool isHoldingItem = false;  // the finger holds the tool (others set it too)
  pc::Vec3 startPosition;      // local position to glide back to (x and y are used)
  pc::Vec3 offsetVector;       // screen pixels added to the pointer while following
  bool scaleWhenGrabbed = false;
  pc::Vec3 scaleVector;
  bool returnToStartPosition = false;
  // A glide back is pending or under way; presses are ignored meanwhile, except during a glide
  // that the child's own release started (a quick second grab takes the tool). Without
  // returnToStartPosition it stays set until another component clears it.
  bool returningToStartPosition = false;
  pc::CallbackList onBeginDrag;          // on press
  bool swapGraphicsOnbeginDrag = false;  // "InactiveAnimationHolder" / "ActiveAnimationHolder"
  // The pick-up lift on press (the sound plays either way). Off for a tool whose children must
  // keep their world size, such as the X-ray plate's bones.
  bool liftWhenGrabbed = true;
  pc::CallbackList onEndDrag;  // on release, unless a glide back was already pending
  pc::Vec3 topLimit;           // screen position of "Canvas/TopLimit"

  void OnPointerDown(const pc::PointerEvent& eventData);
  void OnPointerUp(const pc::PointerEvent& eventData);
  void OnApplicationPause(bool paused);
  void SetReturningToStartPosition(bool state) { returningToStartPosition = state; }

  void awake() override;
  void start() override;
  void update() override;
  unsigned pointerEvents() const override { return pc::PointerDown | pc::PointerUp; }
  void onPointerDown(const pc::PointerEvent& e) override { OnPointerDown(e); }
  void onPointerUp(const pc::PointerEvent& e) override { OnPointerUp(e); }
  void onApplicationPause(bool paused) override { OnApplicationPause(paused); }

 private:
  void ShowActiveGraphics(bool active);

  ToolPickUp pickUp_;
  bool glidingAfterRelease_ = false;  // the glide under way was started by the child's release
};

}  // namespace game
