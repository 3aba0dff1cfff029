/*
 * Runs effects on the object the component sits on, looking up the component an effect needs at
 * the call and leaving early when a required one is missing. The two fades share a pattern:
 * TakeImage stores the image, the method sets the start colour and the step, and a routine changes
 * the alpha once per physics step. The routines get their input only through tmpImage and
 * tmpColor, which all fades on the object share.
 */
#include "interaction/OtherBasicEffects.h"

#include <string>

#include "interaction/ItemDrag.h"
#include "platform/animation/Animator.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

namespace {

constexpr const char* kCounter = "Counter";

// Works on all four channels without clamping. The fades pass a step with r, g and b at 0, so only
// alpha moves, and it can pass 0 or 1.
void addColor(pc::Color& c, const pc::Color& step, float sign) {
  c.r += sign * step.r;
  c.g += sign * step.g;
  c.b += sign * step.b;
  c.a += sign * step.a;
}

}  // namespace

void OtherBasicEffects::Effect_Destroy() { world().destroy(&object()); }

void OtherBasicEffects::Effect_EnableDragableItem(bool enabled) {
  ItemDrag* item = pc::Guard(*this).component<ItemDrag>(&object());
  if (!item) return;
  item->isDraggable = enabled;
  if (auto* collider = object().getComponent<pc::Collider2D>()) collider->setEnabled(enabled);
  if (auto* body = object().getComponent<pc::Rigidbody2D>()) body->setSimulated(enabled);
  // A handle may no longer lead to a collider, so each is resolved first and null is skipped.
  for (const auto& target : item->targets)
    if (pc::Collider2D* collider = target.get()) collider->setEnabled(enabled);
}

void OtherBasicEffects::Effect_PlayAnimation(std::string animStateName) {
  pc::Animator* animator = pc::Guard(*this).component<pc::Animator>(&object());
  if (!animator) return;
  animator->play(animStateName);
}

void OtherBasicEffects::Effect_StopAnimation() {}

void OtherBasicEffects::IncreaseAnimatorCounter() {
  pc::Animator* animator = pc::Guard(*this).component<pc::Animator>(&object());
  if (!animator) return;
  // Counts on from the animator's own value, so a change made elsewhere is kept; tempAnimCounter
  // only holds the latest result.
  tempAnimCounter = animator->getInteger(kCounter) + 1;
  animator->setInteger(kCounter, tempAnimCounter);
}

pc::Image* OtherBasicEffects::TakeImage() {
  pc::Image* image = pc::Guard(*this).component<pc::Image>(&object());
  // With no Image the handle is emptied too, which ends a fade still running at its next step.
  tmpImage = image ? image->handle<pc::Image>() : pc::Handle<pc::Image>{};
  return image;
}

void OtherBasicEffects::Effect_SoftAppear(float ammount) {
  pc::Image* image = TakeImage();
  if (!image) return;
  image->color = pc::Color::white().withAlpha(0);
  tmpColor = {0, 0, 0, ammount};
  object().setActive(true);
  (void)startRoutine(CSoftAppear());
}

void OtherBasicEffects::Effect_SoftDisappear(float ammount) {
  pc::Image* image = TakeImage();
  if (!image) return;
  image->color = pc::Color::white();
  tmpColor = {0, 0, 0, ammount};
  object().setActive(true);
  (void)startRoutine(CSoftDisappear());
}

// Both fades read tmpColor at every step: a second fade started meanwhile changes the step of
// the first as well, and both work on the same colour.
pc::Routine OtherBasicEffects::CSoftAppear() {
  co_await pc::EndOfFrame{};
  while (true) {
    pc::Image* image = tmpImage.get();
    // Tested before each step: with an ammount of 0.3 alpha goes 0, 0.3, 0.6, 0.9, 1.2 and stops
    // there. The ammount must be above 0, or alpha never reaches 1.
    if (!image || image->color.a >= 1) co_return;
    addColor(image->color, tmpColor, 1);
    co_await pc::NextPhysicsStep{};
  }
}

pc::Routine OtherBasicEffects::CSoftDisappear() {
  co_await pc::EndOfFrame{};
  while (true) {
    pc::Image* image = tmpImage.get();
    if (!image) co_return;
    if (image->color.a <= 0) {
      object().setActive(false);
      // Restored only after hiding, so the opaque image does not flash up now but is ready when
      // the object is next activated.
      image->color = pc::Color::white();
      co_return;
    }
    addColor(image->color, tmpColor, -1);
    co_await pc::NextPhysicsStep{};
  }
}

PC_REGISTER_TYPE(OtherBasicEffects, [](pc::TypeBuilder<OtherBasicEffects>& t) {
  t.op("Effect_Destroy", &OtherBasicEffects::Effect_Destroy)
      .op("Effect_EnableDragableItem", &OtherBasicEffects::Effect_EnableDragableItem)
      .op("Effect_PlayAnimation", &OtherBasicEffects::Effect_PlayAnimation)
      .op("Effect_StopAnimation", &OtherBasicEffects::Effect_StopAnimation)
      .op("IncreaseAnimatorCounter", &OtherBasicEffects::IncreaseAnimatorCounter)
      .op("Effect_SoftAppear", &OtherBasicEffects::Effect_SoftAppear)
      .op("Effect_SoftDisappear", &OtherBasicEffects::Effect_SoftDisappear);
});

}  // namespace game
