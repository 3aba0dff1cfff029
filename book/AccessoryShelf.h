#pragma once
// The strip the child dresses a pet from: the purse (the coins collected, as coin pictures) and a
// card per accessory with its picture and, until bought, its price as one to five coin
// pictures; a green tick on what the pet wears. Nothing on it needs reading.
//
// A tap on a card (its Button calls Tap with the accessory's name) answers at once:
//   bought      the "Coins" sound, the card bounces, the spent coins fly from the purse onto
//               it, the price goes, the tick comes, the pet wears it;
//   owned       put on ("Choose", bounce) or taken off ("PickUp", bounce);
//   too dear    the card wiggles with the "NotEnough" sound, and nothing else happens.
// A second tap on the same card within kSettleSeconds is ignored, so a double tap buys and
// dresses once instead of dressing and undressing.
//
// Objects it uses, under its own: "Purse/Coins/Coin1".."Coin<n>" (shown for the coin pictures
// in the purse, at most n), "Item<Name>" per accessory with children "Price" and "Worn".
// templates/book/AccessoryShelf.json is one (made by tools/art/accessories.py).
#include <string>
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace game {

class AccessoryShelf : public pc::Component {
 public:
  static constexpr float kSettleSeconds = 0.4f;
  static constexpr float kAnswerSeconds = 0.36f;      // one bounce or wiggle
  static constexpr float kCoinFlightSeconds = 0.45f;  // a spent coin from the purse to the card
  static constexpr float kCoinStaggerSeconds = 0.08f;
  static constexpr float kCoinArc = 90;  // reference pixels above the straight line, midway
  static constexpr const char* kBoughtSound = "Coins";
  static constexpr const char* kTooDearSound = "NotEnough";
  static constexpr const char* kPutOnSound = "Choose";
  static constexpr const char* kTookOffSound = "PickUp";

  std::string pet = "Bunny";  // the pet it dresses

  void Tap(const std::string& accessory);
  // Brings every picture in line with the store.
  void Show();

  void awake() override;
  void onEnable() override { Show(); }
  void onDisable() override;

 private:
  struct Card {
    std::string name;
    pc::Handle<pc::SceneObject> object;
    pc::Handle<pc::SceneObject> price;
    pc::Handle<pc::SceneObject> worn;
    double settledAt = -1;  // game time before which taps are ignored
    pc::Vec3 restScale{1, 1, 1};
    pc::Vec3 restEuler{};
    pc::RoutineHandle answer;
  };
  Card* card(const std::string& name);
  void flyCoins(int count, const Card& to);
  pc::Routine FlyCoins(std::vector<pc::Handle<pc::SceneObject>> coins, pc::Vec3 target);
  pc::Routine CardAnswer(pc::Handle<pc::SceneObject> target, pc::Vec3 restScale, pc::Vec3 restEuler, bool wiggle);
  std::vector<Card> cards_;
  std::vector<pc::Handle<pc::SceneObject>> purseCoins_;
};

}  // namespace game
