#pragma once
// On the X-ray plate: the bones picture (a child of the plate) stays fixed over the pet while the
// plate moves, so the plate seems to reveal the bones beneath it. The scene triggers MoveRendgen
// while the plate moves and SetStartPosition to put it back.
#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class Rendgen : public pc::Component {
 public:
  pc::Handle<pc::SceneObject> bonesImage;  // a child of the plate
  pc::Vec3 rendgenStartPosition;           // run time: the plate's local position at start
  pc::Vec3 bonesStartPosition;             // run time

  void SetStartPosition();
  // Places the bones at the origin of the plate's grandparent, wherever the plate is now.
  void MoveRendgen();

  void start() override;
};

}  // namespace game
