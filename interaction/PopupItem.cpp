/*
 * Turns a tap on a pop-up choice into its effect and then closes the pop-up. The tap passes the
 * closing check, the lock and the look branch before any tool is involved. A plaster or
 * thermometer is then written into the tool, which may also move the game on to its next phase,
 * while a look only raises its calls. Failed requirements return early and leave the pop-up open.
 */
#include "interaction/PopupItem.h"

#include <algorithm>
#include <string>

#include "app/GlobalVariables.h"
#include "app/Menu.h"
#include "app/MenuManager.h"
#include "interaction/HoldItemOverItem.h"
#include "interaction/ItemDragScript.h"
#include "interaction/PlasterTimerHost.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

// The lock is settled once from the list of unlocked indices: with {2, 5} loaded, lockIndex 5
// clears `locked` and lockIndex 3 keeps it. Clearing the flag matters as much as hiding the image,
// because PopupItemClicked tests only the flag.
void PopupItem::awake() {
  if (!locked) {
    SetLockShown(false);
    return;
  }
  // Without a loaded list the lock stays as the scene set it.
  if (!GlobalVariables::unlockables) return;
  const std::vector<int>& unlocked = *GlobalVariables::unlockables;
  if (std::find(unlocked.begin(), unlocked.end(), lockIndex) != unlocked.end()) {
    SetLockShown(false);
    locked = false;
  } else {
    SetLockShown(true);
  }
}

void PopupItem::PopupItemClicked() {
  // A pop-up takes one choice: once a choice closes it, its "IsOpen" is false for the close
  // animation, and a second quick tap on any of its choices must not apply a second one.
  if (Menu* menu = popup ? popup->getComponent<Menu>() : nullptr; menu && !menu->IsOpen()) {
    pc::Log::info("PopupItem '" + object().name() + "': the pop-up is closing, the tap is ignored");
    return;
  }
  if (locked) {
    TapLocked();
    return;
  }
  if (type == PopUpItemType::Look) {
    ChooseLook();
    return;
  }
  // The tool and, for a plaster, the timer are looked up before anything is changed, so a missing
  // one cannot leave a choice half applied.
  const pc::Guard need(*this);
  pc::SceneObject* toolObject = itemForThisPopup.get();
  if (!toolObject) need.missing(&object(), "an object on itemForThisPopup");
  HoldItemOverItem* tool = need.component<HoldItemOverItem>(toolObject);
  if (!tool) return;
  // Stays null for a thermometer, which is what skips the removal step further down.
  PlasterTimerHost* timer = nullptr;
  if (type == PopUpItemType::Plaster) {
    timer = need.component<PlasterTimerHost>(need.object(world(), "MiniGameManager"));
    if (!timer) return;
  }
  pc::Log::info("PopupItem '" + object().name() + "' chosen");
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Choose");
  if (tool->needSpriteSetAndAnimationPlay) {
    // The sprite setters below take no argument, so the picture has to be on the tool before they
    // are called.
    tool->spriteThatNeedsToBeSet = popupItemSprite;
    if (type == PopUpItemType::Thermometer) {
      tool->SetThermometerSprite();
      tool->SetSpriteForImageHolderAndPlayAnimation();
    } else {
      tool->SetPlasterSprite();
    }
    tool->EnableMovementForAllItems();
  }
  // A tool with a wait time does not advance the phase from here, even when all its items are
  // finished; only one without a wait sends NextPhase at once.
  if (tool->needsWaitTime) tool->WaitForItemToFinishWorking(tool->waitTime);
  if (tool->CheckIfAllItemsAreFinished() && !tool->needsWaitTime) {
    pc::SceneObject* manager = world().find("MiniGameManager");
    if (!manager || !manager->sendMessage("NextPhase"))
      pc::Log::error("PopupItem on '" + object().path() + "': nothing on \"MiniGameManager\" takes NextPhase");
    pc::Log::info("PopupItem '" + object().name() + "': the tool's last target is done");
  }
  if (timer) {
    // The cut handed over is the tool's current target. Dragging is switched off for plasters
    // only, and nothing in this class switches it on again.
    timer->StartPlasterRemovalTimer(tool->activeGameobject, kPlasterSeconds);
    if (auto* script = toolObject->getComponent<ItemDragScript>()) script->setEnabled(false);
  }
  ClosePopUp();
}

// Either entries or listeners on onChosen are enough. The check precedes the sound, so a look with
// nothing to call gives no sign of having been chosen.
void PopupItem::ChooseLook() {
  if (onChosen.entries().empty() && onChosen.listenerCount() == 0) {
    pc::Guard(*this).missing(&object(), "calls on onChosen (a look applies nothing without them)");
    return;
  }
  pc::Log::info("PopupItem '" + object().name() + "' chosen");
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Choose");
  onChosen.invoke();
  ClosePopUp();
}

// Runs after the choice has been applied, so a failure here is only logged and undoes nothing.
void PopupItem::ClosePopUp() {
  pc::SceneObject* canvas = world().find("Canvas");
  MenuManager* menus = canvas ? canvas->getComponent<MenuManager>() : nullptr;
  if (menus && popup)
    menus->ClosePopUpMenu(popup);
  else
    pc::Log::error("PopupItem on '" + object().path() +
                   "': cannot close the pop-up (no MenuManager on \"Canvas\" or no popup)");
}

PC_REGISTER_TYPE(PopupItem, [](pc::TypeBuilder<PopupItem>& t) {
  t.base<LockableItem>()
      .field("itemForThisPopup", &PopupItem::itemForThisPopup)
      .field("type", &PopupItem::type)
      .field("popupItemSprite", &PopupItem::popupItemSprite)
      .field("popup", &PopupItem::popup)
      .field("onChosen", &PopupItem::onChosen)
      .op("PopupItemClicked", &PopupItem::PopupItemClicked);
});

}  // namespace game
