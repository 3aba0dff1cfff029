#pragma once
// One choice button of an item pop-up: a plaster pattern for a cut, a thermometer. Bound to the
// button's click, PopupItemClicked applies the choice to the hold-over tool that opened the
// pop-up and closes the pop-up; a locked choice instead asks the ad facade for a rewarded video,
// and the facade unlocks it (for the rest of the scene) when the video reports success.
//
// The button needs a child "LockImage" with an image that shows the lock.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

// Written as its number in scene descriptions.
enum class PopUpItemType : int { Plaster = 0, Thermometer = 1 };

class PopupItem : public pc::Component {
 public:
  pc::Handle<pc::SceneObject> itemForThisPopup;  // the tool (HoldItemOverItem, ItemDragScript)
  PopUpItemType type = PopUpItemType::Plaster;
  pc::SpriteRef popupItemSprite;      // the picture the chosen item puts on the spot
  bool locked = false;                // choosing it asks for a rewarded video instead of using it
  int lockIndex = 0;                  // its place in the list of unlockable items (0..8)
  pc::Handle<pc::SceneObject> popup;  // the pop-up this button belongs to

  static constexpr float kPlasterSeconds = 3;  // the plaster stays this long before the cut heals

  void PopupItemClicked();

  void awake() override;

 private:
  void SetLockShown(bool shown);
};

}  // namespace game
