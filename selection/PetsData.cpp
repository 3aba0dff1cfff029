/*
 * Registers the selection data's fields by name, so a data file can fill them, and forwards the
 * pet rotation to PetRotation.
 */
#include "selection/PetsData.h"

#include "platform/core/Registration.h"
#include "selection/PetRotation.h"

namespace game {

// Nothing in this asset changes: the new pet index is written to the world's store, the same one
// MiniGamePetsData::NextPet writes to.
void PetsData::NextPet(pc::World& world) const { PetRotation::NextPet(world); }

PC_REGISTER_TYPE(PetsData, [](pc::TypeBuilder<PetsData>& t) {
  t.base<pc::DataAsset>()
      .field("numOfPets", &PetsData::numOfPets)
      .field("selectScreenPetsData", &PetsData::selectScreenPetsData)
      .field("miniGame2PetsData", &PetsData::miniGame2PetsData)
      .field("miniGame3PetsData", &PetsData::miniGame3PetsData)
      .field("miniGame4PetsData", &PetsData::miniGame4PetsData)
      .field("miniGame5PetsData", &PetsData::miniGame5PetsData)
      .field("miniGame6PetsData", &PetsData::miniGame6PetsData)
      .field("orderOfMiniGames", &PetsData::orderOfMiniGames)
      .field("iconsOfMiniGames", &PetsData::iconsOfMiniGames);
});

}  // namespace game
