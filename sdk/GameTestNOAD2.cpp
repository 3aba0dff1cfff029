/*
 * Sets the locks of the last three lockable items once, in awake, by the same question to the
 * bridge.
 */
#include "sdk/GameTestNOAD2.h"

#include <span>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "sdk/KobReceive.h"
#include "sdk/LockableItem.h"

namespace game {

void GameTestNOAD2::awake() {
  KobReceive* k = KobReceive::GetInstance();
  const bool locked = k && k->getVideoFlag();
  if (!locked) pc::Log::info("GameTestNOAD2: no rewarded videos available; the thermometer choices start unlocked");
  // Items 6, 7 and 8, following the 0 to 5 that GameTestNOAD sets.
  LockableItem::SetLockedAll(world(), std::span(LockableItem::kNames).subspan(6, 3), locked);
}

PC_REGISTER_TYPE(GameTestNOAD2, [](pc::TypeBuilder<GameTestNOAD2>&) {});

}  // namespace game
