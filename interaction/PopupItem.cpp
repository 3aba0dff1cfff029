#include "interaction/PopupItem.h"

#include "platform/core/Registration.h"

namespace game {

PC_REGISTER_TYPE(PopupItem, [](pc::TypeBuilder<PopupItem>& t) {
  t.field("locked", &PopupItem::locked).field("lockIndex", &PopupItem::lockIndex);
});

}  // namespace game
