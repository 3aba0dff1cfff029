#pragma once
// The lockable treatment items that a watched rewarded video unlocks: a scene object with a
// pop-up item component (its `locked` flag) and a child "LockImage" whose image shows the lock.
// Lock state belongs to the scene; nothing here is stored.
#include <array>
#include <span>
#include <string_view>

namespace pc {
class SceneObject;
class World;
}  // namespace pc

namespace game {

class LockableItem {
 public:
  // The items by unlock index (ClickObject::unlockID, PopupItem::lockIndex).
  static constexpr std::array<std::string_view, 9> kNames = {"Plaster1",     "Plaster2",     "Plaster3",
                                                             "Plaster4",     "Plaster5",     "Plaster6",
                                                             "Thermometer6", "Thermometer7", "Thermometer8"};

  // The item object of that name: an active one first, else one inside a hidden pop-up.
  static pc::SceneObject* Find(pc::World& world, std::string_view name);
  // Shows the lock image exactly when locked and sets the item's flag; a missing part is logged
  // and the other part is still set.
  static void SetLocked(pc::SceneObject& item, bool locked);
  // SetLocked for each named item; a missing item is logged and skipped.
  static void SetLockedAll(pc::World& world, std::span<const std::string_view> names, bool locked);
};

}  // namespace game
