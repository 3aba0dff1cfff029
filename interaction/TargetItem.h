#pragma once
// Data only: an image reference that scene descriptions keep on some target objects for the
// animated sprite shown over them. No code of the kit reads it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace game {

class TargetItem : public pc::Component {
 public:
  pc::Handle<pc::Image> imageHolderForAnimatedSprite;
};

}  // namespace game
