/*
 * Opens, closes and tests an offer through the MenuManager on "Canvas", and puts loaded pictures
 * on Images. No state is kept here: each call finds the offer again by its name under the holder,
 * and whether it is open is read from its Menu.
 */
#include "interaction/LookOffer.h"

#include "app/Menu.h"
#include "app/MenuManager.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

pc::SceneObject* OfferObject(pc::World& world, std::string_view offer) {
  const pc::Guard need("LookOffer");
  return need.child(need.object(world, "Canvas"), std::string(LookOffer::kHolder) + "/" + std::string(offer));
}

MenuManager* Menus(pc::World& world) {
  const pc::Guard need("LookOffer");
  return need.component<MenuManager>(need.object(world, "Canvas"));
}

}  // namespace

void LookOffer::Open(pc::World& world, std::string_view offer) {
  pc::SceneObject* o = OfferObject(world, offer);
  MenuManager* menus = Menus(world);
  if (o && menus) menus->ShowPopUpMenu(o->handle());
}

// Looks up without Guard, since an offer that is absent, inactive or has no Menu is an ordinary
// "not open" here, not something to report.
bool LookOffer::IsOpen(pc::World& world, std::string_view offer) {
  pc::SceneObject* canvas = world.find("Canvas");
  pc::SceneObject* o = canvas ? canvas->find(std::string(kHolder) + "/" + std::string(offer)) : nullptr;
  const Menu* menu = o && o->activeSelf() ? o->getComponent<Menu>() : nullptr;
  return menu && menu->IsOpen();
}

void LookOffer::Close(pc::World& world, std::string_view offer) {
  if (!IsOpen(world, offer)) return;
  // IsOpen has just found the object at this same path, so its handle is taken without another
  // null check.
  if (MenuManager* menus = Menus(world)) menus->ClosePopUpMenu(OfferObject(world, offer)->handle());
}

void LookOffer::SetSprite(pc::World& world, pc::SceneObject* target, const std::string& sprite,
                          const std::string& where) {
  // The Image is looked for before the load, so no asset is requested when there is nowhere to
  // show it.
  pc::Image* image = target ? target->getComponent<pc::Image>() : nullptr;
  if (!image) {
    pc::Log::error(where + ": no Image to show " + sprite + " on");
    return;
  }
  if (auto picture = Picture(world, sprite, where)) image->sprite = std::move(picture);
}

std::shared_ptr<const pc::Sprite> LookOffer::Picture(pc::World& world, const std::string& sprite,
                                                     const std::string& where) {
  auto loaded = world.assets().get<pc::Sprite>(sprite);
  if (!loaded.ok()) {
    pc::Log::error(where + ": " + loaded.error());
    return nullptr;
  }
  return loaded.value();
}

}  // namespace game
