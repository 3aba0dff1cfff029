#include "book/StickerAlbum.h"

#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace game {
namespace {

bool valid(int pet, int game) {
  return pet >= 0 && pet < StickerAlbum::kPetCount && game >= 0 && game < StickerAlbum::kGameCount;
}

}  // namespace

std::string StickerAlbum::Key(int pet, int game) {
  if (!valid(pet, game)) return {};
  return std::string(kKeyPrefix) + kPets[static_cast<std::size_t>(pet)] + kGames[static_cast<std::size_t>(game)];
}

int StickerAlbum::GameIndex(std::string_view game) {
  for (int i = 0; i < kGameCount; ++i)
    if (game == kGames[static_cast<std::size_t>(i)]) return i;
  return -1;
}

// Any stored integer but 0 counts as earned, so a value written by an older or newer game is
// still a sticker; a text under the key is not.
bool StickerAlbum::Has(const pc::KeyValueStore& store, int pet, int game) {
  const std::string key = Key(pet, game);
  return !key.empty() && store.findInt(key).value_or(0) != 0;
}

int StickerAlbum::Count(const pc::KeyValueStore& store, int pet) {
  int n = 0;
  for (int game = 0; game < kGameCount; ++game) n += Has(store, pet, game) ? 1 : 0;
  return n;
}

bool StickerAlbum::Award(pc::World& world, int pet, int game) {
  if (!valid(pet, game)) {
    pc::Log::error("StickerAlbum: no sticker for pet " + std::to_string(pet) + " and game " + std::to_string(game));
    return false;
  }
  pc::KeyValueStore& store = world.store();
  if (Has(store, pet, game)) return false;
  store.setInt(Key(pet, game), 1);
  lastEarnedPet_ = pet;
  unseen_ = true;
  (void)world.flushStore();  // a failed flush is logged and tried again by the store's owner
  pc::Log::info("StickerAlbum: " + Key(pet, game) + " earned");
  return true;
}

PC_REGISTER_STATICS(StickerAlbum);

}  // namespace game
