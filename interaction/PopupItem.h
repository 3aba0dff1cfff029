#pragma once
// One choice button of an item pop-up (a plaster pattern, a thermometer). For now it carries only
// its lock state, which the ad components set at scene start and clear after a watched rewarded
// video; choosing the item and closing the pop-up come with the item pop-ups themselves.
#include "platform/core/Component.h"

namespace game {

class PopupItem : public pc::Component {
 public:
  bool locked = false;  // choosing it asks for a rewarded video instead of using it
  int lockIndex = 0;    // its place in the list of unlockable items (0..8)
};

}  // namespace game
