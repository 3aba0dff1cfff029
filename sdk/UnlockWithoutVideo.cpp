/*
 * Decides once, in awake, whether the scene's locks stay; a missing bridge counts as having no
 * video. Otherwise it gathers the lockable items under the living roots, inactive ones included,
 * and opens them.
 */
#include "sdk/UnlockWithoutVideo.h"

#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sdk/KobReceive.h"
#include "sdk/LockableItem.h"

namespace game {

void UnlockWithoutVideo::awake() {
  KobReceive* k = KobReceive::GetInstance();
  if (k && k->getVideoFlag()) return;
  std::vector<LockableItem*> items;
  for (const auto& root : world().roots())
    if (root->alive()) root->getComponentsInChildren<LockableItem>(items, true);
  int unlocked = 0;
  for (LockableItem* item : items) {
    // Skipping open items keeps the logged count to locks really changed.
    if (!item->locked) continue;
    item->SetLocked(false);
    ++unlocked;
  }
  pc::Log::info("UnlockWithoutVideo: no rewarded videos available; " + std::to_string(unlocked) +
                " locked item(s) start unlocked");
}

PC_REGISTER_TYPE(UnlockWithoutVideo, [](pc::TypeBuilder<UnlockWithoutVideo>&) {});

}  // namespace game
