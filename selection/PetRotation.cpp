#include "selection/PetRotation.h"

#include <array>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace game {

namespace {

constexpr std::array<std::string_view, PetRotation::kSlotCount> kPetKeys = {"FirstPetIndex", "SecondPetIndex",
                                                                            "ThirdPetIndex"};
constexpr std::array<std::string_view, PetRotation::kSlotCount> kMiniGameKeys = {
    "FirstPetMiniGameIndex", "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"};

bool validSlot(int slot) { return slot >= 1 && slot <= PetRotation::kSlotCount; }

}  // namespace

std::string_view PetRotation::PetIndexKey(int slot) {
  return validSlot(slot) ? kPetKeys[static_cast<std::size_t>(slot - 1)] : std::string_view{};
}

std::string_view PetRotation::MiniGameIndexKey(int slot) {
  return validSlot(slot) ? kMiniGameKeys[static_cast<std::size_t>(slot - 1)] : std::string_view{};
}

void PetRotation::NextPet(pc::World& world) {
  pc::KeyValueStore& store = world.store();
  if (!store.hasKey(kChosenSlotKey)) return;
  const int slot = store.getInt(kChosenSlotKey);

  std::array<int, kPetCount> table = {0, 1, 2, 3};
  for (std::string_view key : kPetKeys) {
    const int taken = store.getInt(key);
    if (taken >= 0 && taken < kPetCount) table[static_cast<std::size_t>(taken)] = -1;
  }
  // The last untaken entry wins: with three different pets on offer it is the only one.
  int result = 0;
  for (int entry : table)
    if (entry != -1) result = entry;

  if (!validSlot(slot)) return;
  store.setInt(PetIndexKey(slot), result);
  (void)world.flushStore();  // a failed flush is logged by the world; the value stays pending
}

void PetRotation::NextMiniGame(pc::World& world) {
  pc::KeyValueStore& store = world.store();
  // At most two of the six indices are skipped, so this ends after at most three advances.
  while (store.hasKey(kChosenSlotKey)) {
    const int slot = store.getInt(kChosenSlotKey);
    if (!validSlot(slot)) return;
    const std::string_view key = MiniGameIndexKey(slot);
    int next = store.getInt(key) + 1;
    if (next > kMiniGameCount - 1) next = 0;
    store.setInt(key, next);
    (void)world.flushStore();
    if (!IsMiniGameAleradyEnabled(store, slot, next)) return;
  }
}

bool PetRotation::IsMiniGameAleradyEnabled(const pc::KeyValueStore& store, int slot, int miniGameIndex) {
  if (!validSlot(slot)) return false;
  for (int other = 1; other <= kSlotCount; ++other) {
    if (other == slot) continue;
    if (store.getInt(MiniGameIndexKey(other)) == miniGameIndex) return true;
  }
  return false;
}

}  // namespace game
