#pragma once
// What the three treatment stations (dentist, nails, check-up) add to the mini-game frame: five
// tools, one per phase, wait off screen and are brought on one at a time; each tool's hold-over
// component sends "NextPhase" when its work is done, and the manager then sends the used tool
// off, brings the next and fills the bar. The games differ only in which tool each phase
// shows (their LoadCurrentPhase tables) and in a few start-up and finale steps.
//
// The routines the tools move with are ToolGlide's; a swap starts the leave and the arrival side
// by side, so the old tool goes after 0.5 s and the new one comes after 1 s.
#include <string>

#include "minigames/framework/HintGuide.h"
#include "minigames/framework/MiniGameManagerFrame.h"
#include "minigames/stations/ToolGlide.h"
#include "platform/core/Guard.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Routine.h"

namespace game {

template <class Derived, class Phases>
class StationManagerFrame : public MiniGameManagerFrame<Derived, Phases> {
 public:
  using ObjectRef = pc::Handle<pc::SceneObject>;

  ObjectRef itemPositionOnScreen;   // a tool is brought (95 % of the way) to this point
  ObjectRef itemPositionOffScreen;  // a used tool is sent (95 % of the way) to this point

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
        .op("ShowItemOnScreen", static_cast<void (Derived::*)(ObjectRef)>(&Derived::ShowItemOnScreen))
        .op("RemoveItemFromScreen", static_cast<void (Derived::*)(ObjectRef)>(&Derived::RemoveItemFromScreen));
  }

 protected:
  using MiniGameManagerFrame<Derived, Phases>::MiniGameManagerFrame;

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
};

}  // namespace game
