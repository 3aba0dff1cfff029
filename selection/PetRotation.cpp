#include "selection/PetRotation.h"

#include <array>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace game {

namespace {

constexpr std::array<std::string_view, PetRotation::kSlotCount> kPetKeys = {"FirstPetIndex", "SecondPetIndex",
                                                                            "ThirdPetIndex"};
constexpr std::array<std::string_view, PetRotation::kSlotCount> kMiniGameKeys = {
    "FirstPetMiniGameIndex", "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"};

bool validSlot(int slot) { return slot >= 1 && slot <= PetRotation::kSlotCount; }

// The integer under `key` when it is one from `low` to `high`.
std::optional<int> intIn(const pc::KeyValueStore& store, std::string_view key, int low, int high) {
  const std::optional<int> v = store.findInt(key);
  if (!v || *v < low || *v > high) return std::nullopt;
  return v;
}

// What the key holds, for a warning line: its integer, or its text cut short.
std::string shown(const pc::KeyValueStore& store, std::string_view key) {
  if (auto v = store.findInt(key)) return std::to_string(*v);
  const std::string text = store.getString(key);
  return "text \"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

void repaired(pc::KeyValueStore& store, std::string_view key, int value, std::string_view range) {
  pc::Log::warning("store: \"" + std::string(key) + "\" held " + shown(store, key) + ", not " + std::string(range) +
                   "; read as " + std::to_string(value));
  store.setInt(key, value);
}

// The highest pet index that no slot holds, 0 when every one is taken.
int freePet(const pc::KeyValueStore& store, std::string_view except = {}) {
  std::array<int, PetRotation::kPetCount> table = {0, 1, 2, 3};
  for (std::string_view key : kPetKeys) {
    if (key == except) continue;
    if (auto taken = intIn(store, key, 0, PetRotation::kPetCount - 1)) table[static_cast<std::size_t>(*taken)] = -1;
  }
  // The last untaken entry wins: with three different pets on offer it is the only one.
  int result = 0;
  for (int entry : table)
    if (entry != -1) result = entry;
  return result;
}

}  // namespace

std::optional<int> PetRotation::StoredPetIndex(pc::KeyValueStore& store, int slot) {
  const std::string_view key = PetIndexKey(slot);
  if (key.empty() || !store.hasKey(key)) return std::nullopt;
  if (auto v = intIn(store, key, 0, kPetCount - 1)) return v;
  const int pet = freePet(store, key);
  repaired(store, key, pet, "a pet index 0 to 3");
  return pet;
}

std::optional<int> PetRotation::StoredMiniGameIndex(pc::KeyValueStore& store, int slot, int count) {
  const std::string_view key = MiniGameIndexKey(slot);
  if (key.empty() || !store.hasKey(key) || count <= 0) return std::nullopt;
  if (auto v = intIn(store, key, 0, count - 1)) return v;
  // In 64 bits the remainder made positive cannot overflow; a text counts as 0.
  const long long stored = store.findInt(key).value_or(0);
  const int game = static_cast<int>(((stored % count) + count) % count);
  repaired(store, key, game, "a mini-game index 0 to " + std::to_string(count - 1));
  return game;
}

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
  const int result = freePet(store);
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
    // Read in range first, so the step can neither overflow nor leave the range.
    int next = StoredMiniGameIndex(store, slot, kMiniGameCount).value_or(0) + 1;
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
