/*
 * Runs the book as one object that is switched on and off, with one child page per pet. Open
 * brings the sticker places in line with the store, picks the page and clears the album's unseen
 * flag. Arrows and swipes both go through turn, which relies on ShowPage to wrap the page number
 * and leave a single page active.
 */
#include "book/StickerBook.h"

#include <cmath>
#include <string>

#include "book/StickerAlbum.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

std::string pagePath(int pet) { return std::string("Pages/") + StickerAlbum::kPets[static_cast<std::size_t>(pet)]; }

void showChild(const pc::Guard& need, pc::SceneObject& place, const char* name, bool shown) {
  if (pc::SceneObject* o = need.child(&place, name)) o->setActive(shown);
}

}  // namespace

// Also asks about the parents, unlike the activeSelf checks in Open and Close: a book switched on
// below an inactive parent does not count as open.
bool StickerBook::isOpen() const { return object().activeInHierarchy(); }

void StickerBook::Open() {
  if (object().activeSelf()) return;
  object().setActive(true);
  Refresh();
  // Only the first opening jumps to the new sticker's pet. Later ones keep page_, so the child
  // returns to the page left behind, even if another pet has earned a sticker since.
  if (!opened_ && StickerAlbum::LastEarnedPet() >= 0) page_ = StickerAlbum::LastEarnedPet();
  opened_ = true;
  StickerAlbum::MarkSeen();
  ShowPage(page_);
  play(kOpenSound);
}

void StickerBook::Close() {
  if (!object().activeSelf()) return;
  play(kCloseSound);
  object().setActive(false);
}

void StickerBook::NextPage() { turn(1); }
void StickerBook::PreviousPage() { turn(-1); }

void StickerBook::turn(int by) {
  // ShowPage has no such check, so without this one a closed book would turn its page and play the
  // sound.
  if (!object().activeSelf()) return;
  ShowPage(page_ + by);
  play(kTurnSound);
}

void StickerBook::ShowPage(int page) {
  const int n = StickerAlbum::kPetCount;
  // The remainder keeps the sign of page, hence the added n: with four pets, -1 gives -1, then 3,
  // and stays 3, while 4 gives 0.
  page_ = ((page % n) + n) % n;
  for (int pet = 0; pet < n; ++pet) {
    if (pc::SceneObject* p = pc::Guard(*this).child(&object(), pagePath(pet))) p->setActive(pet == page_);
  }
}

void StickerBook::Refresh() {
  const pc::KeyValueStore& store = world().store();
  const pc::Guard need(*this);
  for (int pet = 0; pet < StickerAlbum::kPetCount; ++pet) {
    pc::SceneObject* p = need.child(&object(), pagePath(pet) + "/Stickers");
    // A missing page or place skips only itself, so the other stickers are still brought up to
    // date.
    if (!p) continue;
    for (int game = 0; game < StickerAlbum::kGameCount; ++game) {
      pc::SceneObject* place = need.child(p, StickerAlbum::kGames[static_cast<std::size_t>(game)]);
      if (!place) continue;
      const bool earned = StickerAlbum::Has(store, pet, game);
      showChild(need, *place, "Earned", earned);
      showChild(need, *place, "Outline", !earned);
    }
  }
}

void StickerBook::onEndDrag(const pc::PointerEvent& e) {
  const pc::Viewport& v = world().viewport();
  const pc::Vec2 moved = v.screenToWorld(e.position) - v.screenToWorld(e.pressPosition);
  // A drag of (-200, 80) passes, as 200 is at least 150 and at least 2 * 80 = 160; (-200, 120) is
  // ignored because 200 is below 240.
  if (std::abs(moved.x) < kSwipeDistance || std::abs(moved.x) < 2 * std::abs(moved.y)) return;
  // The finger pulls the page along: a swipe to the left brings the next page.
  turn(moved.x < 0 ? 1 : -1);
}

void StickerBook::play(const char* sound) const {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySound(sound);
}

PC_REGISTER_TYPE(StickerBook, [](pc::TypeBuilder<StickerBook>& t) {
  t.op("Open", &StickerBook::Open)
      .op("Close", &StickerBook::Close)
      .op("NextPage", &StickerBook::NextPage)
      .op("PreviousPage", &StickerBook::PreviousPage)
      .op("ShowPage", &StickerBook::ShowPage)
      .op("Refresh", &StickerBook::Refresh);
});

}  // namespace game
