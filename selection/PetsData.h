#pragma once
// The selection data: the pets shown on the selection screen, the per-mini-game pet lists, and
// the six mini-games as scene names and icons, by mini-game index. A data asset set in a file
// under assets/data/.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/Sprite.h"
#include "selection/MiniGamePetsData.h"

namespace pc {
class World;
}

namespace game {

class PetsData : public pc::DataAsset {
 public:
  int numOfPets = 4;  // informative; nothing reads it
  std::shared_ptr<const MiniGamePetsData> selectScreenPetsData;
  // Per-mini-game pet lists; the mini-game scenes name their own lists, nothing reads these.
  std::shared_ptr<const MiniGamePetsData> miniGame2PetsData;
  std::shared_ptr<const MiniGamePetsData> miniGame3PetsData;
  std::shared_ptr<const MiniGamePetsData> miniGame4PetsData;
  std::shared_ptr<const MiniGamePetsData> miniGame5PetsData;
  std::shared_ptr<const MiniGamePetsData> miniGame6PetsData;
  std::vector<std::string> orderOfMiniGames;  // scene names by mini-game index
  std::vector<pc::SpriteRef> iconsOfMiniGames;

  // The same rotation step as MiniGamePetsData::NextPet.
  void NextPet(pc::World& world) const;
};

}  // namespace game
