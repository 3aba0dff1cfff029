/*
 * Moves a puzzle piece onto its slot once the two touch, then hands its picture to the slot and
 * looks whether the puzzle is complete. The contact starts the Snap routine, which ends by calling
 * CheckPuzzle and hiding the piece; hidden pieces are how progress is counted.
 */
#include "interaction/BonePart.h"

#include "interaction/ItemDragScript.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

void BonePart::onTriggerEnter(const pc::Contact2D& contact) {
  if (snapping_ || !bonePartSlot || contact.object.get() != bonePartSlot.get()) return;
  snapping_ = true;
  (void)startRoutine(Snap(bonePartSlot));
}

pc::Routine BonePart::Snap(pc::Handle<pc::SceneObject> slot) {
  // Switched off first, so that dragging does not move the piece while the routine does.
  if (auto* script = object().getComponent<ItemDragScript>()) script->setEnabled(false);
  float a = 0;
  while (a < 1) {
    a += kSnapStep;
    // The slot can disappear during a wait, so its handle is tested again after each one.
    if (!slot) co_return;
    // Each step starts from the present position with a larger factor, so the piece closes in
    // faster than a straight line: after factors 0.05 and 0.10, 0.95 x 0.90 = 0.855 of the way is
    // left.
    object().setPosition(pc::Vec3::lerp(object().position(), slot->position(), a));
    co_await pc::WaitSeconds{kSnapStepSeconds};
  }
  if (!slot) co_return;
  if (pc::SceneObject* placed = slot->child(0))
    placed->setActive(true);
  else
    pc::Guard(*this).missing(slot.get(), "a first child to show");
  if (SoundManager* s = SoundManager::Instance()) s->PlaySound("SmallParticle");
  auto* slotImage = slot->getComponent<pc::Image>();
  auto* ownImage = object().getComponent<pc::Image>();
  if (slotImage && ownImage)
    slotImage->sprite = ownImage->sprite;
  else
    pc::Log::error("BonePart '" + object().name() + "': the piece and its slot both need an image");
  CheckPuzzle();
  object().setActive(false);
}

// Runs while the piece is still shown, so the last piece counts itself.
void BonePart::CheckPuzzle() {
  pc::SceneObject* puzzle = object().parent();
  if (!puzzle) return;
  int active = 0;
  for (const auto& piece : puzzle->children()) active += piece->activeSelf() ? 1 : 0;
  // The calling piece is still active, so a count of 1 means that it is the last; with two or
  // more, others remain to be placed.
  if (active > 1) return;
  if (SoundManager* s = SoundManager::Instance()) s->PlaySound("SuccessBig");
  pc::SceneObject* holder = puzzle->parent();
  if (pc::SceneObject* close = pc::Guard(*this).child(holder, "ButtonClose")) close->setActive(true);
}

PC_REGISTER_TYPE(BonePart, [](pc::TypeBuilder<BonePart>& t) { t.field("bonePartSlot", &BonePart::bonePartSlot); });

}  // namespace game
