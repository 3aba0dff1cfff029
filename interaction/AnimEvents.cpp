/*
 * Turns operations called by name into sounds, messages and scene changes. Most of the state lives
 * elsewhere: the handlers look up "Canvas", "MiniGameManager" or the SoundManager when they run,
 * and the sound handlers do nothing when there is no SoundManager. What the component keeps itself
 * is the animator handle, found on first use, and the running thermometer value. The registration
 * at the end ties each operation name to its method.
 */
#include "interaction/AnimEvents.h"

#include <fmt/format.h>

#include <cmath>

#include "app/MenuManager.h"
#include "interaction/ToothSelectPopUp.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr int kFlightAnimations = 6;      // "moveAnimNo" takes 1..6
constexpr double kThermometerStep = 0.2;  // degrees per event
}  // namespace

// Paths are relative to "Canvas", so "FG/Shower" means Canvas/FG/Shower. The lookup is repeated on
// each call and nothing is cached, so callers must test the result for null.
pc::SceneObject* AnimEvents::CanvasPath(const char* path) const {
  const pc::Guard need(*this);
  return need.child(need.object(world(), "Canvas"), path);
}

void AnimEvents::MosquitoAnimEnd() {
  if (!anim) anim = object().component<pc::Animator>();
  // The upper bound of the draw is exclusive, hence the + 1: range(1, 7) gives 1 to 6. The same
  // number can come up twice running.
  if (pc::Animator* a = anim.get())
    a->setInteger("moveAnimNo", world().random().range(1, kFlightAnimations + 1));
  else
    pc::Guard(*this).missingComponent<pc::Animator>(&object());
}

// The clip plays on a child, while the reaction belongs to its parent. The result of sendMessage
// is ignored, so a parent that does not take the message passes without a log.
void AnimEvents::AnimSmackEnd() {
  if (pc::SceneObject* parent = object().parent()) parent->sendMessage("AnimSmackEnd");
}

void AnimEvents::AnimLiquidIn() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(s->Liquid.get());
}
void AnimEvents::AnimLiquidStop() {
  if (SoundManager* s = SoundManager::Instance()) s->Stop_Sound(s->Liquid.get());
}
void AnimEvents::AnimCerealIn() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(s->Cereal.get());
}
void AnimEvents::AnimCerealStop() {
  if (SoundManager* s = SoundManager::Instance()) s->Stop_Sound(s->Cereal.get());
}

// The bath manager on "MiniGameManager" is reached by its operations' names, so this kit does not
// depend on the bath game.
void AnimEvents::PetShowered() {
  const pc::Guard need(*this);
  pc::SceneObject* manager = need.object(world(), "MiniGameManager");
  if (!manager) return;
  for (const char* op : {"ActivateShowerButton", "RemoveBubbles"})
    if (!manager->sendMessage(op))
      pc::Log::error(std::string("AnimEvents.PetShowered: nothing on \"MiniGameManager\" takes ") + op);
  pc::Button* button = need.component<pc::Button>(CanvasPath("FG/Shower"));
  // Both messages have been sent by now, so a missing button only skips the rewiring of the click.
  if (!button) return;
  // The old list is replaced, not extended, so a click no longer runs what the button did before.
  button->onClick = pc::CallbackList();
  // The callback needs the name of the component's type, so the components are searched for the
  // first that has the operation, and only that one is bound.
  for (const auto& component : manager->components()) {
    if (component->typeInfo().findOperation("ShowerButtonClickedStopShowering")) {
      button->onClick.add({manager->handle(), component->typeInfo().name(), "ShowerButtonClickedStopShowering", {}});
      return;
    }
  }
  pc::Log::error("AnimEvents.PetShowered: nothing on \"MiniGameManager\" takes ShowerButtonClickedStopShowering");
}

void AnimEvents::PlaySound(const std::string& name) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name);
}
void AnimEvents::StopSound(const std::string& name) {
  if (SoundManager* s = SoundManager::Instance()) s->StopSound(name);
}

void AnimEvents::OpenToothPopUp() {
  const pc::Guard need(*this);
  MenuManager* menus = need.component<MenuManager>(need.object(world(), "Canvas"));
  pc::SceneObject* popUp = CanvasPath("PopUps/ToothSelect");
  if (!menus || !popUp) return;
  menus->ShowPopUpMenu(popUp->handle());
  pc::SceneObject* parent = object().parent();
  // The tooth is a static shared with the pop-up. It is overwritten even when there is no parent,
  // so a tooth from an earlier opening does not linger.
  ToothSelectPopUp::tooth = parent ? parent->handle() : pc::Handle<pc::SceneObject>{};
}

void AnimEvents::MouthOpened() {
  if (pc::SceneObject* injuries = CanvasPath("MainPanel/CharacterInjuriesHolder")) injuries->setActive(true);
}

// The display runs one step ahead of the counter.
void AnimEvents::AddValueToThemometer() {
  // From 0 the first event stores 0.2 and shows 0.4, the second stores 0.4 and shows 0.6. Rounding
  // to tenths is for the display only and hides binary fractions such as 0.6000000000000001; the
  // stored value stays unrounded.
  thermometerValue += kThermometerStep;
  const double shown = std::round((thermometerValue + kThermometerStep) * 10) / 10;
  if (pc::Text* text = thermometerText.get())
    text->setText(fmt::format("{}", shown));
  else
    pc::Guard(*this).missing(&object(), "a Text on thermometerText");
}

PC_REGISTER_TYPE(AnimEvents, [](pc::TypeBuilder<AnimEvents>& t) {
  t.field("thermometerValue", &AnimEvents::thermometerValue)
      .field("thermometerText", &AnimEvents::thermometerText)
      .op("MosquitoAnimEnd", &AnimEvents::MosquitoAnimEnd)
      .op("AnimSmackEnd", &AnimEvents::AnimSmackEnd)
      .op("AnimLiquidIn", &AnimEvents::AnimLiquidIn)
      .op("AnimLiquidStop", &AnimEvents::AnimLiquidStop)
      .op("AnimCerealIn", &AnimEvents::AnimCerealIn)
      .op("AnimCerealStop", &AnimEvents::AnimCerealStop)
      .op("AnimTissueCleanEnd", &AnimEvents::AnimTissueCleanEnd)
      .op("SetOrderInLayer", &AnimEvents::SetOrderInLayer)
      .op("PetShowered", &AnimEvents::PetShowered)
      .op("PlaySound", &AnimEvents::PlaySound)
      .op("StopSound", &AnimEvents::StopSound)
      .op("OpenToothPopUp", &AnimEvents::OpenToothPopUp)
      .op("MouthOpened", &AnimEvents::MouthOpened)
      .op("AddValueToThemometer", &AnimEvents::AddValueToThemometer);
});

}  // namespace game
