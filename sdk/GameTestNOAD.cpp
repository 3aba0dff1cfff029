/*
 * Sets the locks of the first six lockable items once, in awake, by asking the bridge for rewarded
 * videos.
 */
#include "sdk/GameTestNOAD.h"

#include <span>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "sdk/KobReceive.h"
#include "sdk/LockableItem.h"

namespace game {

void GameTestNOAD::awake() {
  KobReceive* k = KobReceive::GetInstance();
  // A missing bridge or a failed query counts as no videos.
  const bool locked = k && k->getVideoFlag();
  if (!locked) pc::Log::info("GameTestNOAD: no rewarded videos available; the plaster choices start unlocked");
  LockableItem::SetLockedAll(world(), std::span(LockableItem::kNames).subspan(0, 6), locked);
}

PC_REGISTER_TYPE(GameTestNOAD, [](pc::TypeBuilder<GameTestNOAD>&) {});

}  // namespace game
