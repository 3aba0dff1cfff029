#pragma once
// Unlocks every lockable item of its scene when it starts, if the SDK has no rewarded video to
// unlock them with (the desktop's and the web page's default): a child is never shown a lock
// that cannot be opened. Where videos exist it leaves the locks as the scene set them. Every
// scene holding a locked item carries one (the treatment scenes' "MiniGameManager" object).
//
// It reaches the items inside hidden pop-ups too, so they open unlocked.
#include "platform/core/Component.h"

namespace game {

class UnlockWithoutVideo : public pc::Component {
 public:
  void awake() override;
};

}  // namespace game
