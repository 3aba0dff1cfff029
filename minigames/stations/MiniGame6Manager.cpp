/*
 * Runs the check-up station from a tray of tools, as the phase number picks a child of itemsHolder
 * and activeItem remembers it for the next swap. PrepareStartUp stores the pet in character, which
 * the three character animations play on, and fills the X-ray picture. The look pop-up opens only
 * in OnFinale, and a pick there runs ApplyLook, which shows the sticker and animates it with
 * StickOn.
 */
#include "minigames/stations/MiniGame6Manager.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

MiniGameFrameConfig frameConfig() {
  return {.petHolderPath = "MainPanel/CharacterHolder",
          .firstPetState = "BabyHappyIdle",
          .petAilment = "CheckUp",
          .fillSteps = 30,
          .fillStepSeconds = 0.02f,
          .fillOnEveryCall = false};
}

void playOn(const pc::Handle<pc::SceneObject>& character, const char* state) {
  if (pc::Animator* animator = pc::Guard("MiniGame6Manager").component<pc::Animator>(character.get()))
    animator->play(state);
}

}  // namespace

MiniGame6Manager::MiniGame6Manager() : StationManagerFrame(frameConfig()) {}

void MiniGame6Manager::LoadCurrentPhase() {
  const int phase = static_cast<int>(currentPhase);
  ShowTrayTool(itemsHolder, activeItem, kToolOfPhase[static_cast<std::size_t>(phase)], phase != 0);
}

void MiniGame6Manager::PlayCharacterIdleAnimation() { playOn(character, "BabyHappyIdle"); }
void MiniGame6Manager::PlayCharacterEatAnimation() { playOn(character, "BabyEatAnimation"); }
void MiniGame6Manager::PlayCharacterWaitForFoodAnimation() { playOn(character, "BabyWaitEatAnimation"); }

void MiniGame6Manager::PrepareStartUp() {
  // Without a pet, character keeps whatever the scene gave it.
  if (pc::SceneObject* p = pet()) character = p->handle();
  CopySkeletonPicture();
}

void MiniGame6Manager::CopySkeletonPicture() {
  const pc::Guard need(*this);
  auto* bones = need.component<pc::Image>(pet(), "Skeleton");
  auto* picture = need.component<pc::Image>(canvas.get(), kXRayPicturePath);
  if (!bones || !picture) return;
  picture->sprite = bones->sprite;
}

void MiniGame6Manager::OnNextPhase() {
  pc::Log::info("MiniGame6Manager NextPhase in phase " + std::to_string(static_cast<int>(currentPhase)));
}

void MiniGame6Manager::OnPhaseLeft(MiniGame6Phases left) {
  // Only the temperature phase leaves something to undo: the pet goes back to idle and the
  // thermometer's place plays its closing state.
  if (left != MiniGame6Phases::TemperatureMeasuring) return;
  PlayCharacterIdleAnimation();
  if (auto* animator = pc::Guard(*this).component<pc::Animator>(canvas.get(), kThermometerPlacePath))
    animator->play("ThermometerPlaceDone");
}

void MiniGame6Manager::OnFinale() {
  PlayCharacterEatAnimation();
  RemoveItemFromScreen(activeItem);
  ShowLookPopUp();
}

void MiniGame6Manager::ApplyLook(int look) {
  pc::SceneObject* picture = ShowOnPet(kPetStickerPath, LookOf(stickerLooks, "stickerLooks", look));
  if (!picture) return;
  // A second pick may come within kStickSeconds. The running pop is stopped first, or two routines
  // would set the scale of the same picture in turn.
  sticking_.stop();
  sticking_ = startRoutine(StickOn(picture->handle()));
}

// Pressed on: swells past its size (1, the picture's own) and settles, so the child sees it arrive.
pc::Routine MiniGame6Manager::StickOn(pc::Handle<pc::SceneObject> picture) {
  // The handle is tested again on each pass, because the picture may be destroyed while the
  // routine waits for a frame.
  for (float t = 0; t < kStickSeconds && picture; t += world().time().deltaTime) {
    const float u = t / kStickSeconds;
    // Grows from 0.3 to 1.2 over the first 60 % of the time, then shrinks to 1: u = 0.3 gives
    // 0.75, u = 0.6 gives 1.2 and u = 0.8 gives 1.1. Both halves meet at 1.2, so there is no jump.
    const float s = u < 0.6f ? 0.3f + (1.2f - 0.3f) * u / 0.6f : 1.2f - 0.2f * (u - 0.6f) / 0.4f;
    picture->setLocalScale({s, s, 1});
    co_await pc::NextFrame{};
  }
  // The loop ends before a frame with u = 1 is drawn, so the exact size is set here.
  if (picture) picture->setLocalScale({1, 1, 1});
}

PC_REGISTER_TYPE(MiniGame6Manager, [](pc::TypeBuilder<MiniGame6Manager>& t) {
  MiniGame6Manager::DescribeStation(t);
  t.field("miniGamePetsData", &MiniGame6Manager::miniGamePetsData)
      .field("itemsHolder", &MiniGame6Manager::itemsHolder)
      .field("activeItem", &MiniGame6Manager::activeItem)
      .field("character", &MiniGame6Manager::character)
      .field("stickerLooks", &MiniGame6Manager::stickerLooks)
      .op("PlayCharacterIdleAnimation", &MiniGame6Manager::PlayCharacterIdleAnimation)
      .op("PlayCharacterEatAnimation", &MiniGame6Manager::PlayCharacterEatAnimation)
      .op("PlayCharacterWaitForFoodAnimation", &MiniGame6Manager::PlayCharacterWaitForFoodAnimation);
});
PC_REGISTER_STATICS(MiniGame6Manager);

}  // namespace game
