/*
 * Shows the accessory picture that matches the store and hides the rest. awake collects handles to
 * the pictures, Refresh compares each with what the shop says the pet wears, and RefreshAll
 * repeats that across the active scene. awake has to run first, since Refresh touches only what is
 * in that list.
 */
#include "book/PetAccessory.h"

#include "book/AccessoryShop.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

namespace {
// Searches depth first at any depth; the first match wins, and the starting object itself is not
// tested.
pc::SceneObject* findBelow(pc::SceneObject& o, const std::string& name) {
  for (const auto& child : o.children()) {
    if (child->name() == name) return child.get();
    if (pc::SceneObject* found = findBelow(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void PetAccessory::awake() {
  if (AccessoryShop::petIndex(pet) < 0)
    pc::Log::error("PetAccessory on '" + object().path() + "': no pet named '" + pet + "'");
  for (const AccessoryShop::Item& item : AccessoryShop::kItems) {
    const std::string name = "Accessory" + std::string(item.name);
    if (pc::SceneObject* found = findBelow(object(), name))
      pictures_.push_back({std::string(item.name), found->handle()});
    else
      pc::Guard(*this).missing(&object(), "an object \"" + name + "\" below it");
  }
}

void PetAccessory::Refresh() {
  // An unknown pet reads as None, which is no item's kind, so all its pictures are hidden.
  const AccessoryShop::Kind worn = AccessoryShop(world()).worn(pet);
  for (const Shown& shown : pictures_) {
    if (!shown.object) continue;
    const AccessoryShop::Item* item = AccessoryShop::find(shown.name);
    const bool on = item && item->kind == worn;
    if (shown.object->activeSelf() != on) shown.object->setActive(on);
  }
}

void PetAccessory::RefreshAll(pc::World& world) {
  // Gathered first, because Refresh switches objects on and off and would otherwise change the
  // scene in the middle of the walk.
  std::vector<PetAccessory*> found;
  world.visitActive([&](pc::SceneObject& o) {
    if (auto* accessory = o.getComponent<PetAccessory>()) found.push_back(accessory);
  });
  for (PetAccessory* accessory : found) accessory->Refresh();
}

PC_REGISTER_TYPE(PetAccessory, [](pc::TypeBuilder<PetAccessory>& t) {
  t.field("pet", &PetAccessory::pet).op("Refresh", &PetAccessory::Refresh);
});

}  // namespace game
