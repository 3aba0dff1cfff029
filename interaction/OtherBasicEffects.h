#pragma once
// Ready-made reactions on one object for scene bindings and clip events: destroy it, switch its
// draggable item on or off, play a state of its animator, count the animator's "Counter" up, or
// fade its image in or out over physics steps.
#include <string>

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"

namespace game {

class OtherBasicEffects : public pc::Component {
 public:
  int tempAnimCounter = 0;
  pc::Handle<pc::Image> tmpImage;
  pc::Color tmpColor{0, 0, 0, 0};  // colour step of the soft fades

  void Effect_Destroy();
  // The ItemDrag on this object: its isDraggable, its own collider, its body's simulation and
  // every collider in its targets, all set to `enabled`.
  void Effect_EnableDragableItem(bool enabled);
  void Effect_PlayAnimation(std::string animStateName);
  void Effect_StopAnimation();
  void IncreaseAnimatorCounter();
  // Shows the object at alpha 0 and adds `ammount` to the alpha every physics step until it
  // reaches 1 (it may end slightly above).
  void Effect_SoftAppear(float ammount);
  // Shows the object opaque and takes `ammount` from the alpha every physics step; at 0 or below
  // hides the object and puts the colour back to opaque white.
  void Effect_SoftDisappear(float ammount);

 private:
  pc::Routine CSoftAppear();
  pc::Routine CSoftDisappear();
  // The image on this object, kept in tmpImage; null (with a logged error) when there is none.
  pc::Image* TakeImage();
};

}  // namespace game
