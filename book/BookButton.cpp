/*
 * Finds the Animator on the child Icon once at the start, then copies the album's unseen flag into
 * its state machine on each update; without an Animator, update does nothing.
 */
#include "book/BookButton.h"

#include "book/StickerAlbum.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace game {

void BookButton::start() {
  pc::Animator* icon = pc::Guard(*this).component<pc::Animator>(&object(), "Icon");
  icon_ = icon ? icon->handle<pc::Animator>() : pc::Handle<pc::Animator>{};
}

void BookButton::update() {
  if (pc::Animator* a = icon_.get()) a->setBool(kNewParameter, StickerAlbum::HasUnseen());
}

PC_REGISTER_TYPE(BookButton, [](pc::TypeBuilder<BookButton>&) {});

}  // namespace game
