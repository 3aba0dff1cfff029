#pragma once
// The offer on the selection screen: three slots (1, 2, 3), each holding a pet index (0 to 3)
// and a mini-game index (0 to 5) in the persisted store, and the two rotation steps that run
// when a mini-game is finished: the played slot gets the pet that is not on offer, and its
// mini-game moves on to the next one that no other slot offers.
//
// Everything here reads and writes the store directly and flushes after every write, so the
// offer survives a restart at any point.
#include <optional>
#include <string_view>

namespace pc {
class KeyValueStore;
class World;
}  // namespace pc

namespace game {

class PetRotation {
 public:
  static constexpr int kPetCount = 4;
  static constexpr int kMiniGameCount = 6;
  static constexpr int kSlotCount = 3;

  // The slot the child chose last (1 to 3).
  static constexpr std::string_view kChosenSlotKey = "PetOnSelectScene";

  // Store keys of a slot; empty for a slot outside 1 to 3.
  static std::string_view PetIndexKey(int slot);
  static std::string_view MiniGameIndexKey(int slot);

  // The stored pet index of `slot` (1 to 3), nullopt when there is none. A value outside 0 to 3
  // (or a text) is brought into range as NextPet would have written it (the highest pet index
  // no other slot holds), stored back, and said in a warning line.
  static std::optional<int> StoredPetIndex(pc::KeyValueStore& store, int slot);
  // The stored mini-game index of `slot` (1 to 3) among `count` games, nullopt when there is
  // none. A value outside 0 to count-1 (or a text, read as 0) is brought into range as the
  // cyclic rotation would have written it (its remainder by `count`, never negative), stored
  // back, and said in a warning line.
  static std::optional<int> StoredMiniGameIndex(pc::KeyValueStore& store, int slot, int count);

  // Gives the chosen slot the highest pet index that no slot holds. Does nothing without a
  // chosen slot or for a slot outside 1 to 3. A damaged stored pet index outside 0 to 3 marks
  // nothing.
  static void NextPet(pc::World& world);
  // Advances the chosen slot's mini-game index cyclically (5 wraps to 0), writing and flushing
  // every step, until it differs from the indices of the other two slots.
  static void NextMiniGame(pc::World& world);
  // `slot` is 1 to 3: whether `miniGameIndex` is the stored index of one of the other two slots.
  // False for any other slot.
  static bool IsMiniGameAleradyEnabled(const pc::KeyValueStore& store, int slot, int miniGameIndex);
};

}  // namespace game
