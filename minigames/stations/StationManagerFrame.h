#pragma once
// What the three treatment stations (dentist, nails, check-up) add to the mini-game frame: five
// tools, one per phase, wait off screen and are brought on one at a time; each tool's hold-over
// component sends "NextPhase" when its work is done, and the manager then sends the used tool
// off, brings the next and fills the bar. The games differ only in which tool each phase
// shows (their LoadCurrentPhase tables) and in a few start-up and finale steps.
//
// The routines the tools move with are ToolGlide's; a swap starts the leave and the arrival side
// by side, so the old tool goes after 0.5 s and the new one comes after 1 s.
//
// Each station lets the child pick a look (the polish's colour, the toothbrush, the sticker) in
// `lookPopUp`, an item pop-up whose choices (PopupItem looks) call ChooseLook with their index.
// The game opens it where its flow already waits for the child; it has no backdrop, so it blocks
// nothing, and a child who never taps it plays on with look 0, the one the scene starts with.
#include <cstddef>
#include <string>
#include <vector>

#include "app/Menu.h"
#include "app/MenuManager.h"
#include "minigames/framework/HintGuide.h"
#include "minigames/framework/MiniGameManagerFrame.h"
#include "minigames/stations/ToolGlide.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"

namespace game {

template <class Derived, class Phases>
class StationManagerFrame : public MiniGameManagerFrame<Derived, Phases> {
 public:
  using ObjectRef = pc::Handle<pc::SceneObject>;

  ObjectRef itemPositionOnScreen;   // a tool is brought (95 % of the way) to this point
  ObjectRef itemPositionOffScreen;  // a used tool is sent (95 % of the way) to this point
  ObjectRef lookPopUp;              // the pop-up offering the game's looks
  int chosenLook = 0;               // index of the look in use; 0 until the child picks another

  // Opens and closes the look pop-up through the MenuManager on "Canvas"; closing one that is not
  // open (or already closing) does nothing.
  void ShowLookPopUp() {
    if (MenuManager* menus = Menus()) menus->ShowPopUpMenu(lookPopUp);
  }
  void CloseLookPopUp() {
    pc::SceneObject* p = lookPopUp.get();
    Menu* menu = p && p->activeSelf() ? p->getComponent<Menu>() : nullptr;
    if (!menu || !menu->IsOpen()) return;
    if (MenuManager* menus = Menus()) menus->ClosePopUpMenu(lookPopUp);
  }
  // A look's choice: it shows at once and for the rest of the game.
  void ChooseLook(int look) {
    if (look < 0 || look >= LookCount()) {
      pc::Log::error(this->object().path() + ": no look " + std::to_string(look) + " (the game has " +
                     std::to_string(LookCount()) + ")");
      return;
    }
    pc::Log::info(this->typeInfo().name() + " look " + std::to_string(look));
    chosenLook = look;
    ApplyLook(look);
  }

  void ShowItemOnScreen(ObjectRef item) { this->startRoutine(ShowItemOnScreenCoroutine(std::move(item))); }
  void RemoveItemFromScreen(ObjectRef item) { this->startRoutine(RemoveItemFromScreenCoroutine(std::move(item))); }
  // The tool's arrival is its phase's step: the scene's hint points from it to its first open spot.
  pc::Routine ShowItemOnScreenCoroutine(ObjectRef item) {
    if (HintGuide* hint = HintGuide::Of(this->world())) hint->GuideTool(item, HintGuide::kFirstShowSeconds);
    return ToolGlide::Arrive(this->typeInfo().name(), std::move(item), itemPositionOnScreen);
  }
  pc::Routine RemoveItemFromScreenCoroutine(ObjectRef item) {
    return ToolGlide::Leave(this->typeInfo().name(), std::move(item), itemPositionOffScreen);
  }

  // The station's fields and operations by name, after the frame's.
  static void DescribeStation(pc::TypeBuilder<Derived>& t) {
    Derived::DescribeFrame(t);
    t.field("itemPositionOnScreen", static_cast<ObjectRef Derived::*>(&Derived::itemPositionOnScreen))
        .field("itemPositionOffScreen", static_cast<ObjectRef Derived::*>(&Derived::itemPositionOffScreen))
        .field("lookPopUp", static_cast<ObjectRef Derived::*>(&Derived::lookPopUp))
        .op("ShowLookPopUp", static_cast<void (Derived::*)()>(&Derived::ShowLookPopUp))
        .op("CloseLookPopUp", static_cast<void (Derived::*)()>(&Derived::CloseLookPopUp))
        .op("ChooseLook", static_cast<void (Derived::*)(int)>(&Derived::ChooseLook))
        .op("ShowItemOnScreen", static_cast<void (Derived::*)(ObjectRef)>(&Derived::ShowItemOnScreen))
        .op("RemoveItemFromScreen", static_cast<void (Derived::*)(ObjectRef)>(&Derived::RemoveItemFromScreen));
  }

 protected:
  using MiniGameManagerFrame<Derived, Phases>::MiniGameManagerFrame;

  // How many looks the game offers, and putting look `look` (in range) on the tools and the pet.
  virtual int LookCount() const { return 0; }
  virtual void ApplyLook(int /*look*/) {}

  // Sets the image of each object to `sprite`; a missing image is logged (a missing object was,
  // where it was looked up).
  void SetSprites(const std::vector<pc::SceneObject*>& objects, const pc::SpriteRef& sprite) {
    for (pc::SceneObject* o : objects)
      if (auto* image = pc::Guard(*this).template component<pc::Image>(o)) image->sprite = sprite;
  }

  // Shows the pet's part at `path` (a holder whose first child is the picture) with `sprite`;
  // returns the picture, or null (logged) when the pet has no such part.
  pc::SceneObject* ShowOnPet(const char* path, const pc::SpriteRef& sprite) {
    const pc::Guard need(*this);
    pc::SceneObject* part = need.child(this->pet(), path);
    pc::SceneObject* picture = need.childAt(part, 0);
    if (!picture) return nullptr;
    SetSprites({picture}, sprite);
    part->setActive(true);
    return picture;
  }

  // The look `look` of a list set in the scene, or none (logged) when the list is short.
  pc::SpriteRef LookOf(const std::vector<pc::SpriteRef>& looks, const char* list, int look) const {
    if (look >= 0 && static_cast<std::size_t>(look) < looks.size()) return looks[static_cast<std::size_t>(look)];
    pc::Log::error(this->object().path() + ": " + list + " has no look " + std::to_string(look));
    return {};
  }

  // Sends `used` off and brings `next` on, side by side.
  void SwapTools(const ObjectRef& used, const ObjectRef& next) {
    RemoveItemFromScreen(used);
    ShowItemOnScreen(next);
  }

  // The tray games (nails, check-up): brings the holder's child `childIndex` on as the new
  // active tool, after sending the one on screen off when `removeActive`.
  void ShowTrayTool(const ObjectRef& itemsHolder, ObjectRef& active, int childIndex, bool removeActive) {
    if (removeActive) RemoveItemFromScreen(active);
    const pc::Guard need(*this);
    pc::SceneObject* holder = itemsHolder.get();
    if (!holder) need.missing(&this->object(), "an object on itemsHolder");
    pc::SceneObject* tool = need.childAt(holder, static_cast<std::size_t>(childIndex));
    if (!tool) return;
    active = tool->handle();
    ShowItemOnScreen(active);
  }

 private:
  MenuManager* Menus() {
    const pc::Guard need(*this);
    if (!lookPopUp) {
      need.missing(&this->object(), "an object on lookPopUp");
      return nullptr;
    }
    return need.template component<MenuManager>(this->canvas.get());
  }
};

}  // namespace game
