#pragma once
// The dentist game's tooth pop-up ("Canvas/PopUps/ToothSelect"): each tooth button calls
// SelectTooth with its tooth picture, which goes onto the tooth spot that opened the pop-up
// (set by AnimEvents.OpenToothPopUp). The spot's first child is the new tooth, shown by the
// choice; its second child carries the image that takes the picture.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class ToothSelectPopUp : public pc::Component {
 public:
  static pc::Handle<pc::SceneObject> tooth;  // the spot that opened the pop-up; kept until replaced

  static void resetForTests() { tooth.reset(); }

  void SelectTooth(pc::SpriteRef sprite);
};

}  // namespace game
