#pragma once
// Dresses a pet in what it wears: of the objects named "Accessory<Name>" under this component's
// object (AccessoryHat, AccessoryBow, AccessoryGlasses; see AccessoryShop), it shows the one the
// store says `pet` wears and hides the others. On every pet template (the pictures sit in the
// drawn head, so they follow its animation) and on the home screen's and the carousel's pet
// pictures (templates/pets/accessories/<Pet>Picture.json).
//
// It looks when its object becomes active and when the shelf changes what a pet wears
// (RefreshAll); nothing shows while the pet wears nothing, the default.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class PetAccessory : public pc::Component {
 public:
  std::string pet;  // "Bunny", "Cat", "Monkey" or "Dog"

  void Refresh();
  // Refresh on every active PetAccessory: after the child dressed or undressed a pet.
  static void RefreshAll(pc::World& world);

  void awake() override;
  void onEnable() override { Refresh(); }

 private:
  struct Shown {
    std::string name;  // the accessory's name
    pc::Handle<pc::SceneObject> object;
  };
  std::vector<Shown> pictures_;
};

}  // namespace game
