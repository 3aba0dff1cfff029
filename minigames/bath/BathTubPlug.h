#pragma once
// The tub's plug ("FG/BathTubPlug"): once the manager has enabled it, the first drag movement on
// it pulls it (trigger "tPlug" on its first child's Animator), empties the tub (state "Empty" on
// "Canvas/FG/Shower/BathWater") and ends the shower phase. Before that, drags do nothing.
#include "platform/core/Component.h"
#include "platform/input/PointerEvent.h"

namespace game {

class BathTubPlug : public pc::Component {
 public:
  bool enabled = false;  // set by MiniGame3Manager once the shower is stopped

  unsigned pointerEvents() const override { return pc::PointerAllDrag; }
  void onDrag(const pc::PointerEvent& eventData) override;
};

}  // namespace game
