/*
 * Drives a settings page whose two button operations change the store, flush it and then rewrite
 * both labels through showLabels. onEnable calls showLabels too, so the page shows the current
 * state whenever it is enabled.
 */
#include "app/GrownUpsCorner.h"

#include <string>

#include "app/TextAt.h"
#include "book/PetAccessory.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/host/AppHost.h"
#include "platform/store/KeyValueStore.h"

namespace game {
namespace {

void setLabel(pc::SceneObject& page, const char* path, std::string text) {
  SetTextAt(page, path, std::move(text), "GrownUpsCorner");
}

}  // namespace

void GrownUpsCorner::onEnable() { showLabels(false); }

void GrownUpsCorner::showLabels(bool erased) {
  // Either source counts as on: the window's present state or a stored 1. A windowed game with 1
  // in the store is therefore labelled "on".
  const bool on = world().host().fullscreen() || world().store().getInt(pc::AppHost::kFullscreenKey) == 1;
  setLabel(object(), "AnimationHolder/Body/ButtonFullscreen/Label", on ? "Full screen: on" : "Full screen: off");
  setLabel(object(), "AnimationHolder/Body/ButtonErase/Label", erased ? "Erased" : "Erase saved data");
}

void GrownUpsCorner::ToggleFullscreen() {
  // Negates the same test showLabels makes, so a press reverses what the label says: windowed with
  // a stored 1 counts as on, and the press stores 0.
  const bool on = !(world().host().fullscreen() || world().store().getInt(pc::AppHost::kFullscreenKey) == 1);
  world().host().setFullscreen(on);
  world().store().setInt(pc::AppHost::kFullscreenKey, on ? 1 : 0);
  (void)world().flushStore();
  pc::Log::info(std::string("GrownUpsCorner: fullscreen ") + (on ? "on" : "off"));
  showLabels(false);
}

void GrownUpsCorner::EraseEverything() {
  pc::KeyValueStore& store = world().store();
  int erased = 0;
  for (const auto& entry : store.entries()) {
    store.deleteKey(entry.key);
    ++erased;
  }
  (void)world().flushStore();
  // The pets on screen behind the page take off what the erased store no longer says they wear.
  PetAccessory::RefreshAll(world());
  pc::Log::info("GrownUpsCorner: erased " + std::to_string(erased) + " stored key(s)");
  // The fullscreen key is gone as well, so that label now follows the window alone. "Erased" stays
  // until a toggle or the next enable passes false.
  showLabels(true);
}

PC_REGISTER_TYPE(GrownUpsCorner, [](pc::TypeBuilder<GrownUpsCorner>& t) {
  t.op("ToggleFullscreen", &GrownUpsCorner::ToggleFullscreen).op("EraseEverything", &GrownUpsCorner::EraseEverything);
});

}  // namespace game
