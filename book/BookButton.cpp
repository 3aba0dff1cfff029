#include "book/BookButton.h"

#include "book/StickerAlbum.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace game {

void BookButton::start() {
  pc::SceneObject* icon = object().findChild("Icon");
  icon_ = icon ? icon->component<pc::Animator>() : pc::Handle<pc::Animator>{};
  if (!icon_) pc::Log::error("BookButton on '" + object().path() + "': no state machine on its Icon");
}

void BookButton::update() {
  if (pc::Animator* a = icon_.get()) a->setBool(kNewParameter, StickerAlbum::HasUnseen());
}

PC_REGISTER_TYPE(BookButton, [](pc::TypeBuilder<BookButton>&) {});

}  // namespace game
