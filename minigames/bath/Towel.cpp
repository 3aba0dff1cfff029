/*
 * Counts drying strokes by a repeated overlap test and swaps the towel's picture while it is in
 * use. StartTowelCleaning and StopTowelCleaning bracket the TowelClean series, and SetTowelImage
 * and UnSetTowelImage bracket the picture change. The two pairs share no state, but the picture
 * pair depends on oldTowel, which keeps the resting sprite between its calls.
 */
#include "minigames/bath/Towel.h"

#include "minigames/bath/MiniGame3Manager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

// Returns null both for a towel without children and for a first child without an Image.
pc::Image* FirstChildImage(const pc::SceneObject& towel) {
  pc::SceneObject* first = towel.child(0);
  return first ? first->getComponent<pc::Image>() : nullptr;
}

}  // namespace

// The test point is the towel's own child, so it travels with the towel while it is dragged.
void Towel::start() {
  if (testPoint) return;
  if (pc::SceneObject* point = pc::Guard(*this).child(&object(), "TestPoint")) testPoint = point->handle();
}

void Towel::StartTowelCleaning() { invokeRepeating("TowelClean", 0, kStrokeEvery); }

void Towel::StopTowelCleaning() {
  if (auto* animator = object().getComponent<pc::Animator>()) {
    // The trigger is cleared first, or a pending one could leave "default" again at once.
    animator->resetTrigger("tUpDownClean");
    animator->play("default");
  }
  cancelInvoke("TowelClean");
}

void Towel::TowelClean() {
  pc::SceneObject* point = testPoint.get();
  if (!point) return;
  // One yes-or-no answer is enough here: layer 9 gives the mask 512, and overlapping several fur
  // areas still counts as a single stroke.
  if (!pc::Physics2D::of(world())->overlapCircle(point->position().xy(), testDistance, 1u << kTowelInteractLayer))
    return;
  // Strokes come every 0.3 s, so the sound is started only when it is not already playing;
  // otherwise it would pile up on itself.
  if (SoundManager* sound = SoundManager::Instance())
    if (!sound->IsPlaying("Towel")) sound->PlaySound("Towel");
  if (auto* animator = object().getComponent<pc::Animator>()) animator->setTrigger("tUpDownClean");
  if (MiniGame3Manager* manager = MiniGame3Manager::Instance()) manager->TowelUsed();
}

void Towel::SetTowelImage() {
  const pc::Guard need(*this);
  pc::Image* image = need.component<pc::Image>(need.childAt(&object(), 0));
  if (!image) return;
  // A repeated call may find the in-use picture still showing. Putting the resting one back first
  // keeps towelImage from being saved as oldTowel, which would lose the resting picture for good.
  if (oldTowel) image->sprite = oldTowel;
  oldTowel = image->sprite;
  image->sprite = towelImage;
}

void Towel::UnSetTowelImage() { startRoutine(UnSetTowelImageCoroutine()); }

pc::Routine Towel::UnSetTowelImageCoroutine() {
  co_await pc::WaitSeconds{kImageBackDelay};
  // Without an earlier SetTowelImage there is no picture to bring back (a drop forced by the
  // manager on a towel that was never picked up); showing nothing would blank the towel.
  if (!oldTowel) co_return;
  if (pc::Image* image = FirstChildImage(object())) image->sprite = oldTowel;
}

void Towel::onTriggerEnter(const pc::Contact2D& contact) {
  if (contact.layer != kTowelInteractLayer) return;
  if (auto* animator = object().getComponent<pc::Animator>()) animator->setTrigger("tUpDownClean");
}

PC_REGISTER_TYPE(Towel, [](pc::TypeBuilder<Towel>& t) {
  t.field("testPoint", &Towel::testPoint)
      .field("testDistance", &Towel::testDistance)
      .field("towelImage", &Towel::towelImage)
      .op("StartTowelCleaning", &Towel::StartTowelCleaning)
      .op("StopTowelCleaning", &Towel::StopTowelCleaning)
      .op("TowelClean", &Towel::TowelClean)
      .op("SetTowelImage", &Towel::SetTowelImage)
      .op("UnSetTowelImage", &Towel::UnSetTowelImage);
});

}  // namespace game
