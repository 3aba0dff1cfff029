#pragma once
// The pet characters of one scene, by pet index (Bunny, Cat, Monkey, Dog in the order the data
// file gives), and the rotation of the offer that a finished mini-game runs. A data asset: its
// list is set in a file under assets/data/ and scenes name it by path.
#include <memory>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/scene/ObjectTemplate.h"

namespace pc {
class World;
}

namespace game {

class MiniGamePetsData : public pc::DataAsset {
 public:
  std::vector<std::shared_ptr<const pc::ObjectTemplate>> pets;

  // The template at a pet index; null (and an error line naming `where`) outside the list, so a
  // damaged index never reads outside it.
  const pc::ObjectTemplate* PetAt(int petIndex, std::string_view where) const;

  // The rotation steps of the offer (see PetRotation); the mini-game frame calls NextPet first,
  // then NextMiniGame, when a mini-game is finished.
  void NextPet(pc::World& world) const;
  void NextMiniGame(pc::World& world) const;
  // `petIndex` is a slot number, 1 to 3.
  bool IsMiniGameAleradyEnabled(pc::World& world, int petIndex, int miniGameIndex) const;
};

}  // namespace game
