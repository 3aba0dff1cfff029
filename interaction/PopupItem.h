#pragma once
// One choice button of an item pop-up: a plaster pattern for a cut, a thermometer. Bound to the
// button's click, PopupItemClicked applies the choice to the hold-over tool that opened the
// pop-up and closes the pop-up. Its lock is the SDK side's (LockableItem): a tap on a locked
// choice is handed to the lock, which answers it and may ask, behind the parental gate, for the
// rewarded video that unlocks the choice for the rest of the scene.
//
// The button needs a child "LockImage" with an image that shows the lock.
#include "platform/assets/Sprite.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "sdk/LockableItem.h"

namespace game {

// Written as its number in scene descriptions. A look (the nail polish's colour, the food, the
// towel) touches no tool: an unlocked choice raises `onChosen`, whose calls (a game manager's
// ChooseLook, by index or by name) apply it.
enum class PopUpItemType : int { Plaster = 0, Thermometer = 1, Look = 2 };

class PopupItem : public LockableItem {
 public:
  pc::Handle<pc::SceneObject> itemForThisPopup;  // the tool (HoldItemOverItem, ItemDragScript)
  PopUpItemType type = PopUpItemType::Plaster;
  pc::SpriteRef popupItemSprite;      // the picture the chosen item puts on the spot
  pc::Handle<pc::SceneObject> popup;  // the pop-up this button belongs to
  pc::CallbackList onChosen;          // a look's calls, raised when it is chosen

  static constexpr float kPlasterSeconds = 3;  // the plaster stays this long before the cut heals

  void PopupItemClicked();

  void awake() override;

 private:
  void ChooseLook();
  void ClosePopUp();
};

}  // namespace game
