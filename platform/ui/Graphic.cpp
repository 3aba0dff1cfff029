#include "platform/ui/Graphic.h"

#include "platform/core/Registration.h"
#include "platform/ui/CanvasGroup.h"

namespace pc {

bool Graphic::raycastHit(Vec2 worldPoint) const {
  // A group that does not block raycasts makes its graphics transparent to the pointer, so what
  // lies below them takes the press.
  return raycastTarget && object().containsWorldPoint(worldPoint) && CanvasGroup::blocksRaycastsAt(object());
}

PC_REGISTER_TYPE(Graphic, [](TypeBuilder<Graphic>& t) {
  t.field("color", &Graphic::color).field("sprite", &Graphic::sprite).field("raycastTarget", &Graphic::raycastTarget);
});

}  // namespace pc
