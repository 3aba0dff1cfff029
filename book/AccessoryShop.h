#pragma once
// What the daily reward's coins buy: a hat, a bow and glasses the pets wear. The buying and the
// dressing, without any picture: the store keys, the prices, the purse and one answer per tap.
//
// The keys (all kept here, listed in docs/cli.md):
//   StickerCoins            int   coins collected from the daily reward and not spent yet, as
//                                 the pop-up counts them (100 a day at first)
//   StickerOwnHat, StickerOwnBow, StickerOwnGlasses   int   1 once bought; shared by all pets
//   StickerWearBunny, StickerWearCat, StickerWearMonkey, StickerWearDog   int   what that pet
//                                 wears: 0 nothing, 1 hat, 2 bow, 3 glasses
// Absent keys read as nothing collected, owned or worn. A value another tool wrote out of range
// reads the same way (a negative purse as empty, an unknown accessory as none).
//
// Every change is written and flushed at once, in one flush, so coins are spent exactly once:
// a second tap on what was just bought finds it owned and only dresses or undresses the pet.
#include <array>
#include <string_view>

namespace pc {
class World;
class KeyValueStore;
}  // namespace pc

namespace game {

class AccessoryShop {
 public:
  enum class Kind : int { None = 0, Hat = 1, Bow = 2, Glasses = 3 };
  struct Item {
    Kind kind;
    std::string_view name;    // objects showing it are named "Accessory" + name
    std::string_view ownKey;  // 1 once bought
    int price;                // in coin pictures
  };
  static constexpr std::array<Item, 3> kItems = {{{Kind::Hat, "Hat", "StickerOwnHat", 2},
                                                  {Kind::Bow, "Bow", "StickerOwnBow", 1},
                                                  {Kind::Glasses, "Glasses", "StickerOwnGlasses", 3}}};
  static constexpr std::array<std::string_view, 4> kPets = {"Bunny", "Cat", "Monkey", "Dog"};
  static constexpr std::array<std::string_view, 4> kWearKeys = {"StickerWearBunny", "StickerWearCat",
                                                                "StickerWearMonkey", "StickerWearDog"};
  static constexpr const char* kCoinsKey = "StickerCoins";
  // One coin picture stands for the coins of the first reward day; prices and the purse are
  // shown in pictures, so no numeral is needed.
  static constexpr int kCoinsPerPicture = 100;

  // What a tap on an accessory did.
  enum class Answer { Bought, PutOn, TookOff, TooDear, Unknown };

  static const Item* find(std::string_view name);  // null for a name not in kItems
  static int petIndex(std::string_view pet);       // -1 for a name not in kPets

  explicit AccessoryShop(pc::World& world) : world_(world) {}

  int coins() const;         // stored coins, never below 0
  int coinPictures() const;  // coins / kCoinsPerPicture
  bool owns(Kind kind) const;
  Kind worn(std::string_view pet) const;  // None for an unknown pet

  // The child tapped `name` for `pet`: buys it (when not owned and the purse holds its price)
  // and puts it on, puts an owned one on (in place of what the pet wore) or takes it off.
  // TooDear and Unknown change nothing.
  Answer tap(std::string_view name, std::string_view pet);

  // Adds collected coins to the purse (flushed by the caller's own flush).
  static void addCoins(pc::KeyValueStore& store, int amount);

 private:
  void wear(std::string_view pet, Kind kind);
  pc::World& world_;
};

}  // namespace game
