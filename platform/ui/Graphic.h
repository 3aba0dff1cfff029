#pragma once
// Base of the drawable user-interface components (images, texts): a colour with opacity, an
// optional sprite and whether the pointer can hit it. State machines and effects animate these
// fields without knowing the concrete component.
#include "platform/assets/Sprite.h"
#include "platform/base/Color.h"
#include "platform/core/Component.h"

namespace pc {

class Graphic : public Component {
 public:
  Color color = Color::white();
  SpriteRef sprite;
  bool raycastTarget = true;

  // Hit test on the object's rectangle; subclasses may narrow it.
  bool raycastHit(Vec2 worldPoint) const override;
};

}  // namespace pc
