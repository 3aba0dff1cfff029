/*
 * Runs one sewing game for each showing of the panel. onEnable records the panel in active_,
 * measures the top limit and starts the game, whose routine resets the needle, the count and the
 * threads. MouseDown and MouseUp switch the following done in update. AddPoint only counts
 * stitches; GameCompleted then marks the cut as done, reports it and changes its picture.
 */
#include "minigames/first_aid/NeedleControls.h"

#include <algorithm>

#include "interaction/HoldItemOverItem.h"
#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

void PlayEmpty(pc::SceneObject* o) {
  if (auto* animator = o ? o->getComponent<pc::Animator>() : nullptr) animator->play("Empty", 0, 0);
}

}  // namespace

void NeedleControls::onEnable() {
  // Drops a press left from the last showing, or the needle would follow with no finger down.
  holdingMouseDown = false;
  active_ = handle<NeedleControls>();
  if (pc::SceneObject* limit = pc::Guard(*this).objectAt(world(), "Canvas/TopLimit")) {
    // Kept in screen units because update compares it with the raw pointer position.
    const pc::Vec2 screen = world().viewport().worldToScreen(limit->position().xy());
    topLimit = {screen.x, screen.y, 0};
  }
  StartGame();
}

void NeedleControls::StartGame() { startRoutine(StartGameCooutine()); }

pc::Routine NeedleControls::StartGameCooutine() {
  if (pc::SceneObject* n = needle.get()) n->setPosition(needleStartPosition);
  co_await pc::WaitSeconds{kStartWait};
  gameStarted = true;
  threadsPatched = 0;
  for (const auto& thread : threads) PlayEmpty(thread.get());
  PlayEmpty(woundAnimationHolder.get());
}

void NeedleControls::update() {
  if (!holdingMouseDown) return;
  pc::SceneObject* n = needle.get();
  if (!n) return;
  const pc::Vec2 p = world().input().pointerPosition();
  // Only the height is capped: with the limit at 800, a finger at 900 leads the needle to 800,
  // still under the finger's x.
  const pc::Vec2 target2 = world().viewport().screenToWorld({p.x, std::min(p.y, topLimit.y)});
  const pc::Vec3 target{target2.x, target2.y, kFollowDepth};
  // The share of the remaining way covered this frame: speed 10 and 0.02 s give 0.2. A long frame
  // of 0.15 s would give 1.5, and the clamp stops the needle at the target.
  const float t = std::clamp(needleMovementSpeed * world().time().deltaTime, 0.0f, 1.0f);
  n->setPosition(pc::Vec3::lerp(n->position(), target, t));
  // Measured after the move and to the capped target, so a finger above the limit doesn't itself
  // put the needle out of reach.
  const bool near = pc::Vec2::distance(n->position().xy(), target2) <= kSewingReach;
  if (auto* box = n->getComponent<pc::Collider2D>()) box->setEnabled(near);
}

// Starts the finish without testing the count; CheckForLevelFinished is the separate test.
void NeedleControls::GameCompleted() { startRoutine(GameCompletedCoroutine()); }

pc::Routine NeedleControls::GameCompletedCoroutine() {
  co_await pc::WaitSeconds{kCompletedWait};
  HoldItemOverItem* tool = needleItem.get();
  pc::SceneObject* cut = tool ? tool->activeGameobject.get() : nullptr;
  if (tool && cut) {
    const int i = tool->TargetIndex(cut);
    // Both ends are checked: a negative index would turn huge as size_t, and itemsDone may be
    // shorter than the list of targets.
    if (i >= 0 && static_cast<std::size_t>(i) < tool->itemsDone.size())
      tool->itemsDone[static_cast<std::size_t>(i)] = true;
  }
  if (MiniGame1Manager* manager = MiniGame1Manager::Instance())
    manager->WoundSewn();
  else
    pc::Guard(*this).missingComponent<MiniGame1Manager>(nullptr);
  if (pc::SceneObject* close = pc::Guard(*this).objectAt(world(), "Canvas/InGamePanels/SewingWound/Button"))
    close->setActive(true);
  // A panel opened without the needle tool (the scene showing it) has no cut of the pet to mark.
  if (cut) {
    if (pc::SceneObject* sewn = cut->find("Cut/CutSewn")) sewn->setActive(true);
    // Only the image is switched off; deactivating the whole cut would hide its child
    // "Cut/CutSewn" as well.
    if (auto* image = cut->getComponent<pc::Image>()) image->setEnabled(false);
  }
  co_await pc::WaitSeconds{1.5f};
  pc::Log::info("NeedleControls: cut sewn");
}

PC_REGISTER_TYPE(NeedleControls, [](pc::TypeBuilder<NeedleControls>& t) {
  using N = NeedleControls;
  t.field("needleMovementSpeed", &N::needleMovementSpeed)
      .field("threads", &N::threads)
      .field("needle", &N::needle)
      .field("needleStartPosition", &N::needleStartPosition)
      .field("woundAnimationHolder", &N::woundAnimationHolder)
      .field("needleItem", &N::needleItem)
      .op("MouseDown", &N::MouseDown)
      .op("MouseUp", &N::MouseUp)
      .op("StartGame", &N::StartGame)
      .op("AddPoint", &N::AddPoint)
      .op("GameCompleted", &N::GameCompleted);
});
PC_REGISTER_STATICS(NeedleControls);

}  // namespace game
