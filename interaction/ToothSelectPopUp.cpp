/*
 * Puts the picture of the chosen tooth on the spot held in the static handle, shows it, and closes
 * the pop-up.
 */
#include "interaction/ToothSelectPopUp.h"

#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

pc::Handle<pc::SceneObject> ToothSelectPopUp::tooth;

void ToothSelectPopUp::SelectTooth(pc::SpriteRef sprite) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Choose");
  // With no spot to fill, the choice still plays its sound and closes the pop-up.
  if (pc::SceneObject* spot = tooth.get()) {
    pc::SceneObject* newTooth = spot->child(0);
    pc::SceneObject* picture = newTooth ? newTooth->child(1) : nullptr;
    pc::Image* image = picture ? picture->getComponent<pc::Image>() : nullptr;
    // The new tooth is activated only after its image has the picture and a white tint, so it
    // never appears with an earlier sprite. If a link of the child chain is missing, the spot
    // stays unchanged and the gap is reported.
    if (image) {
      image->sprite = std::move(sprite);
      image->color = pc::Color::white();
      newTooth->setActive(true);
    } else {
      pc::Guard(*this).missing(spot, "a first child whose second child has an Image");
    }
  }
  object().setActive(false);
}

PC_REGISTER_TYPE(ToothSelectPopUp,
                 [](pc::TypeBuilder<ToothSelectPopUp>& t) { t.op("SelectTooth", &ToothSelectPopUp::SelectTooth); });
PC_REGISTER_STATICS(ToothSelectPopUp);

}  // namespace game
