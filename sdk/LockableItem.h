#pragma once
// A treatment item that a watched rewarded video unlocks: the lock state (`locked`, `lockIndex`)
// and its picture, a child "LockImage" whose image shows the padlock. The interaction kit's
// choice buttons (PopupItem) derive from it and ask it what to do with a tap, so the bridge side
// knows locks only, never a tool. Lock state belongs to the scene; nothing here is stored.
//
// A tap on a locked item always answers at once: the item wiggles and the "locked" sound plays.
// Where the SDK has rewarded videos, a grown-up may then unlock it: the parental gate opens and,
// once passed, the ad facade is asked for a video for this item (ClickObject::unlockID).
#include <array>
#include <span>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace pc {
class SceneObject;
class World;
}  // namespace pc

namespace game {

class LockableItem : public pc::Component {
 public:
  // The items by unlock index (ClickObject::unlockID, lockIndex). 9 to 12 are the treatment
  // stations' padlocked looks (a polish colour, a tooth brush, a sticker).
  static constexpr std::array<std::string_view, 13> kNames = {
      "Plaster1",     "Plaster2",     "Plaster3",    "Plaster4",   "Plaster5",  "Plaster6",  "Thermometer6",
      "Thermometer7", "Thermometer8", "PolishGreen", "PolishGold", "BrushGold", "StickerPaw"};
  static constexpr const char* kLockedSound = "sounds/Locked.wav";
  static constexpr float kWiggleSeconds = 0.36f;  // one tap's wiggle, back to rest at the end
  static constexpr float kWiggleDegrees = 12;     // the largest turn either way

  bool locked = false;  // choosing it asks for a rewarded video instead of using it
  int lockIndex = 0;    // its place in the list of unlockable items (kNames)

  // Shows the lock image exactly when locked and sets the flag; a missing image is logged and
  // the flag is still set.
  void SetLocked(bool value);
  // The answer to a tap on the locked item: wiggle, sound, and with videos the gated request.
  void TapLocked();

  // The item object of that name: an active one first, else one inside a hidden pop-up.
  static pc::SceneObject* Find(pc::World& world, std::string_view name);
  // SetLocked on the object's lockable; a missing component is logged.
  static void SetLocked(pc::SceneObject& item, bool locked);
  // SetLocked for each named item; a missing item is logged and skipped.
  static void SetLockedAll(pc::World& world, std::span<const std::string_view> names, bool locked);

 protected:
  // Shows or hides the padlock picture; logs a missing "LockImage" image.
  void SetLockShown(bool shown);

 private:
  pc::Routine Wiggle();
  void PlayLockedSound();
  pc::RoutineHandle wiggle_;
};

}  // namespace game
