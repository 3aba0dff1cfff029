#pragma once
// The home screen's sticker-book button: while a sticker the child has not yet seen in the book
// waits (StickerAlbum::HasUnseen), its picture bounces, so the child knows where the new sticker
// went. Sets the bool "New" of the state machine on the child "Icon" (the button itself keeps its
// own press feedback).
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class BookButton : public pc::Component {
 public:
  static constexpr const char* kNewParameter = "New";

  void start() override;
  void update() override;

 private:
  pc::Handle<pc::Animator> icon_;
};

}  // namespace game
