#pragma once
// The stickers each pet has earned, one per mini-game, kept in the store: the key
// "Sticker<Pet><Game>" (for example "StickerBunnyFirstAid") holds 1 once that pet has finished
// that game. This is the one list of those names; nothing else spells them. No user interface
// here: the book on the home screen (StickerBook) reads it, the mini-game frame awards through it.
//
// Pets by pet index (Bunny, Cat, Monkey, Dog), games by mini-game index (the selection data's
// order: first aid, dentist, bath, nails, feeding, check-up), named as their scenes are.
#include <array>
#include <string>
#include <string_view>

#include "selection/PetRotation.h"

namespace pc {
class KeyValueStore;
class World;
}  // namespace pc

namespace game {

class StickerAlbum {
 public:
  static constexpr int kPetCount = PetRotation::kPetCount;
  static constexpr int kGameCount = PetRotation::kMiniGameCount;
  static constexpr std::array<const char*, kPetCount> kPets = {"Bunny", "Cat", "Monkey", "Dog"};
  static constexpr std::array<const char*, kGameCount> kGames = {"FirstAid", "Dentist", "Bath",
                                                                 "Nails",    "Feeding", "CheckUp"};
  static constexpr const char* kKeyPrefix = "Sticker";

  // "StickerBunnyFirstAid"; empty for an index outside the lists.
  static std::string Key(int pet, int game);
  // The mini-game index of a game's name ("Bath" -> 2); -1 for any other text.
  static int GameIndex(std::string_view game);

  static bool Has(const pc::KeyValueStore& store, int pet, int game);
  // How many of the six stickers the pet has.
  static int Count(const pc::KeyValueStore& store, int pet);

  // Gives the pet the game's sticker and flushes the store. True only when it is new: a pet that
  // has it already, or an index outside the lists (logged), changes nothing and gives false, so
  // a finale that runs again never counts twice.
  static bool Award(pc::World& world, int pet, int game);
  // The pet that earned the last new sticker of this run; -1 before one. The book opens on its
  // page, so the child meets the new sticker first.
  static int LastEarnedPet() { return lastEarnedPet_; }
  // Whether a new sticker has come since the book was last opened in this run (its button on the
  // home screen then bounces to say so); opening the book marks it seen.
  static bool HasUnseen() { return unseen_; }
  static void MarkSeen() { unseen_ = false; }
  static void resetForTests() {
    lastEarnedPet_ = -1;
    unseen_ = false;
  }

 private:
  static inline int lastEarnedPet_ = -1;
  static inline bool unseen_ = false;
};

}  // namespace game
