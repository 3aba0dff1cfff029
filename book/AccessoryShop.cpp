/*
 * Keeps the purse, the ownership flags and each pet's worn accessory as integers in the world's
 * store, and decides what a tap does with them. tap checks both names, compares the price with the
 * purse, writes the outcome and flushes once at the end. No state is cached here, so a short-lived
 * instance reads the same values as a long-lived one.
 */
#include "book/AccessoryShop.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace game {

const AccessoryShop::Item* AccessoryShop::find(std::string_view name) {
  for (const Item& item : kItems)
    if (item.name == name) return &item;
  return nullptr;
}

int AccessoryShop::petIndex(std::string_view pet) {
  for (std::size_t i = 0; i < kPets.size(); ++i)
    if (kPets[i] == pet) return static_cast<int>(i);
  return -1;
}

int AccessoryShop::coins() const { return std::max(0, world_.store().getInt(kCoinsKey)); }

int AccessoryShop::coinPictures() const { return coins() / kCoinsPerPicture; }

bool AccessoryShop::owns(Kind kind) const {
  for (const Item& item : kItems)
    if (item.kind == kind) return world_.store().getInt(item.ownKey) != 0;
  return false;
}

// The stored number is matched against kItems instead of being cast, so a stray value such as 7
// becomes None.
AccessoryShop::Kind AccessoryShop::worn(std::string_view pet) const {
  const int index = petIndex(pet);
  if (index < 0) return Kind::None;
  const int value = world_.store().getInt(kWearKeys[static_cast<std::size_t>(index)]);
  for (const Item& item : kItems)
    if (static_cast<int>(item.kind) == value) return item.kind;
  return Kind::None;
}

// The pet must be known, as tap makes sure: petIndex gives -1 otherwise, which the cast would turn
// into a huge index.
void AccessoryShop::wear(std::string_view pet, Kind kind) {
  world_.store().setInt(kWearKeys[static_cast<std::size_t>(petIndex(pet))], static_cast<int>(kind));
}

AccessoryShop::Answer AccessoryShop::tap(std::string_view name, std::string_view pet) {
  const Item* item = find(name);
  if (!item || petIndex(pet) < 0) {
    pc::Log::error("AccessoryShop: no accessory '" + std::string(name) + "' for a pet '" + std::string(pet) + "'");
    return Answer::Unknown;
  }
  Answer answer = Answer::PutOn;
  if (!owns(item->kind)) {
    const int price = item->price * kCoinsPerPicture;
    // Refused before the first write. The hat costs 2 * 100 = 200, so 199 coins change nothing and
    // 250 leave 50.
    if (coins() < price) return Answer::TooDear;
    world_.store().setInt(kCoinsKey, coins() - price);
    world_.store().setInt(item->ownKey, 1);
    answer = Answer::Bought;
  } else if (worn(pet) == item->kind) {
    answer = Answer::TookOff;
  }
  wear(pet, answer == Answer::TookOff ? Kind::None : item->kind);
  // The purse, the ownership and the pet's look go to disk together (a failed flush is logged
  // there, and the store tries it again).
  (void)world_.flushStore();
  return answer;
}

void AccessoryShop::addCoins(pc::KeyValueStore& store, int amount) {
  if (amount <= 0) return;
  // Summed in 64 bits because an int could overflow; a purse that would pass the largest int stops
  // there.
  const std::int64_t sum = std::int64_t{std::max(0, store.getInt(kCoinsKey))} + amount;
  store.setInt(kCoinsKey, static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
}

}  // namespace game
