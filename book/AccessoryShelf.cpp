/*
 * Runs a strip of accessory cards with a purse of coin pictures above the rules kept by
 * AccessoryShop. Waking collects the cards, their rest poses and the coins; a tap then asks the
 * shop, plays the matching sound and starts the card's animation. Unless the item was too dear or
 * unknown, the cards, the purse and the pets' accessories are then brought in line with the shop.
 * Ownership, the worn item and the coin count are read from the shop each time, so the shelf
 * itself holds only object handles, rest poses and each card's tap lock.
 */
#include "book/AccessoryShelf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "book/AccessoryShop.h"
#include "book/PetAccessory.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr float kBounceStretch = 0.14f;  // the largest stretch, a share of the card's height
constexpr float kWiggleDegrees = 12;
// Marks the copies in flight, so that onDisable can tell them from the shelf's other children.
constexpr const char* kFlyingCoin = "FlyingCoin";

// An empty handle is ignored, so a card without a price or worn mark needs no check by the caller.
void setShown(const pc::Handle<pc::SceneObject>& o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

void play(const char* sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySound(sound);
}
}  // namespace

void AccessoryShelf::awake() {
  const pc::Guard need(*this);
  if (pc::SceneObject* coins = need.child(&object(), "Purse/Coins"))
    for (const auto& coin : coins->children()) purseCoins_.push_back(coin->handle());
  for (const AccessoryShop::Item& item : AccessoryShop::kItems) {
    const std::string name = "Item" + std::string(item.name);
    pc::SceneObject* o = need.child(&object(), name);
    if (!o) continue;
    Card c;
    c.name = std::string(item.name);
    c.object = o->handle();
    // Both animations work from this pose, not the current one, so an answer interrupted halfway
    // cannot become the new rest pose.
    c.restScale = o->localScale();
    c.restEuler = o->localEulerAngles();
    if (pc::SceneObject* price = need.child(o, "Price")) c.price = price->handle();
    if (pc::SceneObject* worn = need.child(o, "Worn")) c.worn = worn->handle();
    cards_.push_back(std::move(c));
  }
}

AccessoryShelf::Card* AccessoryShelf::card(const std::string& name) {
  for (Card& c : cards_)
    if (c.name == name) return &c;
  return nullptr;
}

// A card shows its price until owned and its mark while worn; one owned but not worn shows
// neither.
void AccessoryShelf::Show() {
  const AccessoryShop shop(world());
  const AccessoryShop::Kind worn = shop.worn(pet);
  for (Card& c : cards_) {
    const AccessoryShop::Item* item = AccessoryShop::find(c.name);
    setShown(c.price, !shop.owns(item->kind));
    setShown(c.worn, worn == item->kind);
  }
  const int pictures = shop.coinPictures();
  // The shown coins are always the first ones of the list, which flyCoins relies on to find the
  // last shown coin by counting.
  for (std::size_t i = 0; i < purseCoins_.size(); ++i) setShown(purseCoins_[i], static_cast<int>(i) < pictures);
}

void AccessoryShelf::Tap(const std::string& accessory) {
  Card* c = card(accessory);
  if (!c) {
    pc::Guard(*this).missing(&object(), "a card for \"" + accessory + "\"");
    return;
  }
  const double now = world().time().time;
  // Taps during the settle time are dropped, not queued, so a quick double tap cannot buy an item
  // and at once act on it again.
  if (now < c->settledAt) return;
  c->settledAt = now + kSettleSeconds;
  // Read before the tap, because a purchase lowers the count and the difference is the number of
  // coins to fly.
  const int picturesBefore = AccessoryShop(world()).coinPictures();
  const AccessoryShop::Answer answer = AccessoryShop(world()).tap(accessory, pet);
  switch (answer) {
    case AccessoryShop::Answer::Bought: play(kBoughtSound); break;
    case AccessoryShop::Answer::PutOn: play(kPutOnSound); break;
    case AccessoryShop::Answer::TookOff: play(kTookOffSound); break;
    case AccessoryShop::Answer::TooDear: play(kTooDearSound); break;
    case AccessoryShop::Answer::Unknown: return;
  }
  // Two answers running at once would both write the card's pose.
  c->answer.stop();
  c->answer = startRoutine(CardAnswer(c->object, c->restScale, c->restEuler, answer == AccessoryShop::Answer::TooDear));
  if (answer == AccessoryShop::Answer::TooDear) return;
  // Must come before Show, which hides the spent coins that are to be copied.
  if (answer == AccessoryShop::Answer::Bought) flyCoins(picturesBefore - AccessoryShop(world()).coinPictures(), *c);
  Show();
  PetAccessory::RefreshAll(world());
}

void AccessoryShelf::flyCoins(int count, const Card& to) {
  // Copies of the purse's last shown coins fly onto the card, so the child sees the coins become
  // the hat (the purse itself is brought in line at once).
  std::vector<pc::Handle<pc::SceneObject>> flying;
  int shown = 0;
  for (const auto& coin : purseCoins_) shown += coin && coin->activeSelf();
  for (int i = 0; i < count && to.object; ++i) {
    // With five coins shown and two to fly, this picks index 4, then 3.
    const int from = shown - 1 - i;
    pc::SceneObject* source = from >= 0 ? purseCoins_[static_cast<std::size_t>(from)].get() : nullptr;
    if (!source) break;
    pc::SceneObject* copy = world().instantiate(*source, &object(), true);
    copy->setName(kFlyingCoin);
    copy->setActive(true);
    flying.push_back(copy->handle());
  }
  if (!flying.empty()) startRoutine(FlyCoins(std::move(flying), to.object->position()));
}

void AccessoryShelf::onDisable() {
  // An answer cut short (the page closed) would leave a card tilted and coins in the air when the
  // strip shows again.
  for (const auto& child : object().children())
    if (child->name() == kFlyingCoin) world().destroy(child.get());
  for (Card& c : cards_) {
    if (!c.object) continue;
    c.object->setLocalScale(c.restScale);
    c.object->setLocalEulerAngles(c.restEuler);
  }
}

pc::Routine AccessoryShelf::FlyCoins(std::vector<pc::Handle<pc::SceneObject>> coins, pc::Vec3 target) {
  std::vector<pc::Vec3> starts;
  // A coin already gone still gets an entry, which keeps the indices of both lists equal.
  for (const auto& c : coins) starts.push_back(c ? c->position() : target);
  // The last coin's landing time. The list must not be empty, since size() - 1 would wrap around;
  // flyCoins checks this.
  const float last = kCoinFlightSeconds + kCoinStaggerSeconds * static_cast<float>(coins.size() - 1);
  for (float t = 0; t <= last; t += world().time().deltaTime) {
    for (std::size_t i = 0; i < coins.size(); ++i) {
      if (!coins[i]) continue;
      // The clamp holds a coin at its start until its turn and on the card until the last one
      // lands. Halfway, u = 0.5 gives ease 0.5, the full arc height and a scale of 0.8.
      const float u = std::clamp((t - kCoinStaggerSeconds * static_cast<float>(i)) / kCoinFlightSeconds, 0.0f, 1.0f);
      const float ease = u * u * (3 - 2 * u);
      pc::Vec3 p = pc::Vec3::lerp(starts[i], target, ease);
      p.y += kCoinArc * std::sin(std::numbers::pi_v<float> * u);  // up, then down onto the card
      coins[i]->setPosition(p);
      const float s = 1 - 0.4f * u;
      coins[i]->setLocalScale({s, s, 1});
    }
    co_await pc::NextFrame{};
  }
  for (const auto& c : coins)
    if (c) world().destroy(c.get());
}

pc::Routine AccessoryShelf::CardAnswer(pc::Handle<pc::SceneObject> target, pc::Vec3 restScale, pc::Vec3 restEuler,
                                       bool wiggle) {
  // The target is tested again on every pass, as the card may be destroyed between frames.
  for (float t = 0; t < kAnswerSeconds && target; t += world().time().deltaTime) {
    const float u = t / kAnswerSeconds;
    // At u = 1/8 the sine is 1 and swing is 0.875: a wiggle of 10.5 degrees, or a card about 12%
    // taller and 6% narrower.
    const float swing = (1 - u) * std::sin(2 * std::numbers::pi_v<float> * 2 * u);  // two swings, dying down
    if (wiggle) {
      target->setLocalEulerAngles({restEuler.x, restEuler.y, restEuler.z + kWiggleDegrees * swing});
    } else {
      const float s = kBounceStretch * swing;
      target->setLocalScale({restScale.x * (1 - s * 0.5f), restScale.y * (1 + s), restScale.z});
    }
    co_await pc::NextFrame{};
  }
  if (!target) co_return;
  // The loop ends at whichever frame passes the time limit, so the exact rest pose is set here.
  target->setLocalScale(restScale);
  target->setLocalEulerAngles(restEuler);
}

PC_REGISTER_TYPE(AccessoryShelf, [](pc::TypeBuilder<AccessoryShelf>& t) {
  t.field("pet", &AccessoryShelf::pet).op("Tap", &AccessoryShelf::Tap).op("Show", &AccessoryShelf::Show);
});

}  // namespace game
