#pragma once
// The invisible rubbing area over the pet's sores ("FG/InvisibleInteraction/RubCream"), shown
// once the cream is spread: every frame in which a pressed finger moves on it counts that
// frame's time as rubbing (MiniGame1Manager::Rub). A finger resting still adds nothing.
// The object needs a rectangle with a raycast-target image (it may be fully transparent).
#include "platform/core/Component.h"
#include "platform/input/PointerEvent.h"

namespace game {

class RubCream : public pc::Component {
 public:
  // One drag movement on the area.
  void OnDrag(const pc::PointerEvent& eventData);

  unsigned pointerEvents() const override { return pc::PointerDrag; }
  void onDrag(const pc::PointerEvent& e) override { OnDrag(e); }
};

}  // namespace game
