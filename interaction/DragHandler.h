#pragma once
// Base of components that take the engine's drag gestures under the game's own operation names.
// It exists so that a derived class can keep scene-set callback lists named like the engine's
// hooks (an ItemDrag's `onBeginDrag` and `onEndDrag` lists) while still receiving the gestures:
// the hooks are overridden here, once, and forwarded to OnBeginDrag / OnDrag / OnEndDrag.
#include "platform/core/Component.h"
#include "platform/input/PointerEvent.h"

namespace game {

class DragHandler : public pc::Component {
 public:
  virtual void OnBeginDrag(const pc::PointerEvent& eventData) = 0;
  virtual void OnDrag(const pc::PointerEvent& eventData) = 0;
  virtual void OnEndDrag(const pc::PointerEvent& eventData) = 0;

  unsigned pointerEvents() const override { return pc::PointerAllDrag; }
  void onBeginDrag(const pc::PointerEvent& e) final { OnBeginDrag(e); }
  void onDrag(const pc::PointerEvent& e) final { OnDrag(e); }
  void onEndDrag(const pc::PointerEvent& e) final { OnEndDrag(e); }
};

}  // namespace game
