/*
 * Registers the image reference so that scene descriptions can fill it in.
 */
#include "interaction/TargetItem.h"

#include "platform/core/Registration.h"

namespace game {

PC_REGISTER_TYPE(TargetItem, [](pc::TypeBuilder<TargetItem>& t) {
  t.field("imageHolderForAnimatedSprite", &TargetItem::imageHolderForAnimatedSprite);
});

}  // namespace game
