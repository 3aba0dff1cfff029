#pragma once
// The sticker book on the home screen: one tap on its button opens it over the room; a page per
// pet (its picture on the left, its six sticker places on the right), the stickers it has earned
// in colour and the others as grey silhouettes of the same sticker. Big arrows or a sideways
// swipe turn the pages (round and round: there is no last page to get stuck on); the close button
// shuts it. Every step has its own sound. What is shown is read from the store (StickerAlbum)
// each time the book opens, so it is what the child has finished, restarts included.
//
// Fixed paths below its object, for the pets and games of StickerAlbum:
//   "Pages/<Pet>"                                one page, shown alone
//   "Pages/<Pet>/Stickers/<Game>/Earned"         the sticker in colour, shown when earned
//   "Pages/<Pet>/Stickers/<Game>/Outline"        its silhouette, shown when not
//   "Pages/<Pet>/Shop"                           the page's lower quarter, for what the coins
//                                                buy (tools/art/book.py keeps what is in it)
#include <string>

#include "platform/core/Component.h"
#include "platform/input/PointerEvent.h"

namespace game {

class StickerBook : public pc::Component {
 public:
  static constexpr const char* kOpenSound = "BookOpen";
  static constexpr const char* kTurnSound = "PageTurn";
  static constexpr const char* kCloseSound = "BookClose";
  // A sideways drag at least this long (reference pixels), mostly sideways, turns the page.
  static constexpr float kSwipeDistance = 150;

  // Bound to the home screen's book button: shows the book at the page last seen; the first time
  // in the scene, at the page of the pet that earned the run's last new sticker (else the first
  // pet's). A tap while it is open changes nothing.
  void Open();
  void Close();
  void NextPage();
  void PreviousPage();
  // Shows page `page` (a pet index) alone; any other number is brought into 0 to 3.
  void ShowPage(int page);
  // Every sticker place as the store says, on every page.
  void Refresh();

  int page() const { return page_; }
  bool isOpen() const;

  unsigned pointerEvents() const override { return pc::PointerAllDrag; }
  void onEndDrag(const pc::PointerEvent& e) override;

 private:
  void turn(int by);
  void play(const char* sound) const;

  int page_ = 0;
  bool opened_ = false;  // once in this scene
};

}  // namespace game
