#pragma once
// Reveals or retires a series of objects one by one, each call moving one place on, and raises
// `finishedGroupOfItems` when the series is exhausted. The scene shows the first object itself.
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class BasicEffects_ItemGroupManager : public pc::Component {
 public:
  std::vector<pc::Handle<pc::SceneObject>> items;  // the series, in order
  pc::CallbackList finishedGroupOfItems;
  int counter = 0;  // current place in `items`

  void SetCounterToZero();
  void SetCounterToMax();
  // Retires items[counter] if destroyPrevious, moves on and shows the next one.
  void Effect_ActivateOneByOneForward(bool destroyPrevious);
  // Hides items[counter] (and destroys it if destroyPrevious) and moves on.
  void Effect_DeactivateOneByOneForward(bool destroyPrevious);

 private:
  // False, with a logged error, when `counter` is outside `items`.
  bool CounterInRange(const char* operation) const;
};

}  // namespace game
