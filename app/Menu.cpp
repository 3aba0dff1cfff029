/*
 * Opens and closes a panel through one animator bool, which is the only record of its open state:
 * SetIsOpen writes it and IsOpen reads it back. awake has to run before either, since it takes the
 * animator handle they both use.
 */
#include "app/Menu.h"

#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {

void Menu::awake() {
  _animtor = object().component<pc::Animator>();
  object().setOffsetMin({0, 0});
  object().setOffsetMax({0, 0});
}

bool Menu::IsOpen() const {
  pc::Animator* a = _animtor.get();
  if (!a) {
    pc::Guard(*this).missingComponent<pc::Animator>(&object());
    return false;
  }
  return a->getBool(kOpenParameter);
}

void Menu::SetIsOpen(bool open) {
  pc::Animator* a = _animtor.get();
  if (!a) {
    pc::Guard(*this).missingComponent<pc::Animator>(&object());
    return;
  }
  // Every pop-up and menu is heard as it opens, not only seen.
  if (open && !a->getBool(kOpenParameter))
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("PopUp");
  // Written after the check above, which needs the old value: opening a panel that is already open
  // plays no second sound.
  a->setBool(kOpenParameter, open);
}

void Menu::ResetObject() { object().setActive(false); }

void Menu::DisableObject(const std::string& name) {
  if (pc::SceneObject* o = world().find(name); o && o->activeSelf()) o->setActive(false);
}

PC_REGISTER_TYPE(Menu, [](pc::TypeBuilder<Menu>& t) {
  t.op("ResetObject", &Menu::ResetObject).op("DisableObject", &Menu::DisableObject).op("SetIsOpen", &Menu::SetIsOpen);
});

}  // namespace game
