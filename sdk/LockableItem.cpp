/*
 * Finds lockable items by name and sets their two lock signs, the picture and the flag.
 * SetLockedAll resolves each name through Find and passes the object to SetLocked; a name that
 * isn't found costs one error line and the loop goes on.
 */
#include "sdk/LockableItem.h"

#include <string>

#include "interaction/PopupItem.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

// Searches depth first, the object itself before its children. An object that is no longer alive
// can't match, but its children are still searched.
pc::SceneObject* findIn(pc::SceneObject& o, std::string_view name) {
  if (o.alive() && o.name() == name) return &o;
  for (const auto& child : o.children())
    if (pc::SceneObject* found = findIn(*child, name)) return found;
  return nullptr;
}

}  // namespace

pc::SceneObject* LockableItem::Find(pc::World& world, std::string_view name) {
  if (pc::SceneObject* active = world.find(name)) return active;
  // Pop-ups wait hidden until they open, and their items with them.
  for (const auto& root : world.roots())
    if (pc::SceneObject* found = findIn(*root, name)) return found;
  return nullptr;
}

// The image and the flag are handled separately, so an item lacking one still gets the other.
void LockableItem::SetLocked(pc::SceneObject& item, bool locked) {
  pc::SceneObject* lockImage = item.findChild("LockImage");
  pc::Image* image = lockImage ? lockImage->getComponent<pc::Image>() : nullptr;
  if (image)
    image->setEnabled(locked);
  else
    pc::Log::error("lockable item '" + item.path() + "' has no child \"LockImage\" with an image");
  if (auto* popupItem = item.getComponent<PopupItem>())
    popupItem->locked = locked;
  else
    pc::Log::error("lockable item '" + item.path() + "' has no PopupItem component");
}

void LockableItem::SetLockedAll(pc::World& world, std::span<const std::string_view> names, bool locked) {
  for (std::string_view name : names) {
    if (pc::SceneObject* item = Find(world, name))
      SetLocked(*item, locked);
    else
      pc::Log::error("lockable item \"" + std::string(name) + "\" is not in the scene");
  }
}

}  // namespace game
