#pragma once
// The one pointer (mouse or first finger; multi-touch off) and the back key, as this frame sees
// them. Backends queue raw actions between frames; the world applies them in step 2 of the frame
// and delivers pointer events to objects.
#include <cstdint>
#include <vector>

#include "platform/base/Vec.h"

namespace pc {

struct PointerAction {
  enum class Type : std::uint8_t { Press, Move, Release, Back } type;
  Vec2 position;  // screen pixels, y up
};

class Input {
 public:
  Vec2 pointerPosition() const { return position_; }
  bool pointerHeld() const { return held_; }
  bool pointerDownThisFrame() const { return downThisFrame_; }
  bool pointerUpThisFrame() const { return upThisFrame_; }
  bool backDownThisFrame() const { return backThisFrame_; }
  // Per-frame pointer motion axes: the pointer's pixel delta this frame times 0.1.
  Vec2 pointerAxes() const { return frameDelta_ * 0.1f; }

  void queue(PointerAction action) { queued_.push_back(action); }
  bool hasQueued() const { return !queued_.empty(); }

  // Drag begins once the pointer has moved this far from the press, in screen pixels.
  float dragThreshold = 10.0f;

 private:
  friend class World;
  friend class PointerDispatcher;
  Vec2 position_;
  Vec2 frameStart_;
  Vec2 frameDelta_;
  bool held_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
  bool backThisFrame_ = false;
  std::vector<PointerAction> queued_;
  std::vector<PointerAction> processing_;
};

}  // namespace pc
