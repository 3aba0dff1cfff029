/*
 * Walks through a list of objects with one shared counter. Each step checks the counter, acts on
 * the item there, moves on and raises the finished event once the counter reaches the list's size.
 * The counter then stays past the end, so further steps are only logged until SetCounterToZero or
 * SetCounterToMax moves it back.
 */
#include "interaction/BasicEffects_ItemGroupManager.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

// Only the place is reset; items already hidden, shown or destroyed stay as they are.
void BasicEffects_ItemGroupManager::SetCounterToZero() { counter = 0; }

// Moves to the last item. An empty list gives -1, which CounterInRange refuses.
void BasicEffects_ItemGroupManager::SetCounterToMax() { counter = static_cast<int>(items.size()) - 1; }

bool BasicEffects_ItemGroupManager::CounterInRange(const char* operation) const {
  if (counter >= 0 && counter < static_cast<int>(items.size())) return true;
  pc::Log::error(fmt::format("BasicEffects_ItemGroupManager on '{}': {} with counter {} outside the {} items",
                             object().path(), operation, counter, items.size()));
  return false;
}

// With three items and the counter at 0, the first call shows items[1], the second items[2], and
// the third shows nothing and raises the event.
void BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward(bool destroyPrevious) {
  if (!CounterInRange("Effect_ActivateOneByOneForward")) return;
  // An empty handle is skipped, but the step still counts.
  if (destroyPrevious)
    if (pc::SceneObject* previous = items[static_cast<std::size_t>(counter)].get()) world().destroy(previous);
  ++counter;
  pc::Log::info(fmt::format("{} item group: {} of {}", object().name(), counter, items.size()));
  if (counter < static_cast<int>(items.size())) {
    if (pc::SceneObject* next = items[static_cast<std::size_t>(counter)].get()) next->setActive(true);
    return;
  }
  finishedGroupOfItems.invoke();
  pc::Log::info(object().name() + " item group finished");
}

// With three items, the third call hides the last one and raises the event in that same call.
void BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward(bool destroyPrevious) {
  if (!CounterInRange("Effect_DeactivateOneByOneForward")) return;
  if (pc::SceneObject* item = items[static_cast<std::size_t>(counter)].get()) {
    item->setActive(false);
    if (destroyPrevious) world().destroy(item);
  }
  ++counter;
  if (counter >= static_cast<int>(items.size())) finishedGroupOfItems.invoke();
}

PC_REGISTER_TYPE(BasicEffects_ItemGroupManager, [](pc::TypeBuilder<BasicEffects_ItemGroupManager>& t) {
  t.field("items", &BasicEffects_ItemGroupManager::items)
      .field("finishedGroupOfItems", &BasicEffects_ItemGroupManager::finishedGroupOfItems)
      .op("SetCounterToZero", &BasicEffects_ItemGroupManager::SetCounterToZero)
      .op("SetCounterToMax", &BasicEffects_ItemGroupManager::SetCounterToMax)
      .op("Effect_ActivateOneByOneForward", &BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward)
      .op("Effect_DeactivateOneByOneForward", &BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward);
});

}  // namespace game
