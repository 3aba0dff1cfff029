/*
 * Gives checked access to a scene's pet templates and hands the offer's rotation to PetRotation.
 * The rotation state is in the world's store, not in this asset, which is why these methods can be
 * const.
 */
#include "selection/MiniGamePetsData.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "selection/PetRotation.h"

namespace game {

// The range tests come before the element is read, and an empty entry is refused too. With four
// pets, index 4 or -1 gives null. The list keeps ownership of the returned template.
const pc::ObjectTemplate* MiniGamePetsData::PetAt(int petIndex, std::string_view where) const {
  if (petIndex < 0 || static_cast<std::size_t>(petIndex) >= pets.size() || !pets[static_cast<std::size_t>(petIndex)]) {
    pc::Log::error(std::string(where) + ": no pet template at index " + std::to_string(petIndex) + " (the list has " +
                   std::to_string(pets.size()) + ")");
    return nullptr;
  }
  return pets[static_cast<std::size_t>(petIndex)].get();
}

void MiniGamePetsData::NextPet(pc::World& world) const { PetRotation::NextPet(world); }

void MiniGamePetsData::NextMiniGame(pc::World& world) const { PetRotation::NextMiniGame(world); }

bool MiniGamePetsData::IsMiniGameAleradyEnabled(pc::World& world, int petIndex, int miniGameIndex) const {
  return PetRotation::IsMiniGameAleradyEnabled(world.store(), petIndex, miniGameIndex);
}

PC_REGISTER_TYPE(MiniGamePetsData, [](pc::TypeBuilder<MiniGamePetsData>& t) {
  t.base<pc::DataAsset>().field("pets", &MiniGamePetsData::pets);
});

}  // namespace game
