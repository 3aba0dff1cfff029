/*
 * Plays the short show of a newly won sticker: it pops up, flies along an arc into a book picture,
 * and the book bounces. Launch builds the flight from a template under the canvas, fills in its
 * handles and starts Fly, a routine that moves everything frame by frame. Meanwhile update watches
 * the loading cover and hides the flight once the cover arrives.
 */
#include "book/StickerFlight.h"

#include <algorithm>
#include <string>
#include <vector>

#include "book/StickerAlbum.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/ObjectTemplate.h"
#include "sound/SoundManager.h"

namespace game {
namespace {

// 0 to 1 over the span, eased out (fast start, soft landing).
float easeOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Half the time already covers three quarters of the way: 1 - 0.5 * 0.5 = 0.75.
  return 1.0f - (1.0f - t) * (1.0f - t);
}

// 0 to 1 over the span, passing about a tenth beyond 1 before it settles, so a pop reads as one.
float overshoot(float t) {
  // c3 has to be c1 + 1 for the curve to start at exactly 0: at t = 0, u is -1 and the sum is 1 -
  // c3 + c1. At t = 1, u is 0 and the result is 1.
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  const float u = std::clamp(t, 0.0f, 1.0f) - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

void setUniformScale(pc::SceneObject& o, float s) { o.setLocalScale({s, s, 1}); }

}  // namespace

StickerFlight* StickerFlight::Launch(pc::World& world, int game) {
  if (game < 0 || game >= StickerAlbum::kGameCount) {
    pc::Log::error("StickerFlight: no sticker for game " + std::to_string(game));
    return nullptr;
  }
  auto tmpl = world.assets().get<pc::ObjectTemplate>(kTemplate);
  if (!tmpl) {
    pc::Log::error("StickerFlight: " + tmpl.error());
    return nullptr;
  }
  pc::SceneObject* canvas = pc::Guard("StickerFlight").object(world, "Canvas");
  if (!canvas) return nullptr;
  // The canvas's last child, drawn over the game and the tools left on it.
  pc::SceneObject* root = pc::instantiateTemplate(world, *tmpl.value(), canvas);
  StickerFlight* flight = root ? root->getComponent<StickerFlight>() : nullptr;
  const std::string stickerPath = std::string("Sticker/") + StickerAlbum::kGames[static_cast<std::size_t>(game)];
  pc::SceneObject* sticker = root ? root->find(stickerPath) : nullptr;
  if (!flight || !sticker) {
    pc::Log::error(std::string("StickerFlight: the template ") + kTemplate +
                   " has no StickerFlight on its root or no " + stickerPath);
    // The template has already been placed under the canvas here, so a failed launch must remove
    // it again.
    if (root) world.destroy(root);
    return nullptr;
  }
  // The cover is optional: without this holder, its first child or an Animator there, the flight
  // still runs and update finds nothing to watch.
  if (pc::SceneObject* holder = canvas->findChild("LoadingPetHolder"); holder && holder->child(0))
    flight->cover_ = holder->child(0)->component<pc::Animator>();
  flight->game_ = game;
  flight->sticker_ = sticker->handle();
  // Started last, once the sticker handle that Fly reads after its delay is in place.
  flight->startRoutine(flight->Fly(kStart));
  return flight;
}

int StickerFlight::CountIn(pc::World& world) {
  std::vector<StickerFlight*> flights;
  for (const auto& root : world.roots())
    if (root->alive()) root->getComponentsInChildren(flights, true);
  return static_cast<int>(flights.size());
}

void StickerFlight::update() {
  // Leaving the game: the loading cover comes down over everything, the flight too.
  if (const pc::Animator* cover = cover_.get(); cover && cover->currentStateName() == kCoverArrives)
    object().setActive(false);
}

pc::Routine StickerFlight::Fly(pc::Vec2 from) {
  pc::SceneObject* book = object().findChild("Book");
  co_await pc::WaitSeconds{kStartDelay};
  pc::SceneObject* sticker = sticker_.get();
  // Looked up through the handle after the wait, because the sticker may have gone during the
  // delay.
  if (!sticker) co_return;
  sticker->setPosition({from.x, from.y, 0});
  // Shrunk to nothing before it is switched on, so it never shows at its template size.
  setUniformScale(*sticker, 0);
  sticker->setActive(true);
  for (float t = 0; t < kPopSeconds; t += world().time().deltaTime) {
    setUniformScale(*sticker, kPopScale * overshoot(t / kPopSeconds));
    co_await pc::NextFrame{};
  }
  // The loop ends at the first frame past the span without drawing the end value, so the exact
  // scale is set here; the flight starts from the same one.
  setUniformScale(*sticker, kPopScale);
  co_await pc::WaitSeconds{kShowSeconds};

  // Without a book the target is the sticker's own place, so it only rises and comes back down.
  const pc::Vec3 into = book ? book->position() : sticker->position();
  for (float t = 0; t < kFlySeconds; t += world().time().deltaTime) {
    const float k = easeOut(t / kFlySeconds);
    // along a gentle arc above the straight line, shrinking as it goes
    const float lift = 160.0f * 4 * k * (1 - k);
    // The lift is 0 at both ends and 160 at k = 0.5. Since k is eased, that peak comes early,
    // after about 0.29 of the flight time.
    sticker->setPosition({from.x + (into.x - from.x) * k, from.y + (into.y - from.y) * k + lift, 0});
    setUniformScale(*sticker, kPopScale + (kLandScale - kPopScale) * k);
    co_await pc::NextFrame{};
  }
  sticker->setActive(false);
  // Set before the sound and the bounce, so landed_ does not wait for the book to settle.
  landed_ = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(kLandSound);
  if (!book) co_return;
  for (float t = 0; t < kBounceSeconds; t += world().time().deltaTime) {
    const float k = std::clamp(t / kBounceSeconds, 0.0f, 1.0f);
    // The scale goes from 1 up to 1.3 at the middle of the bounce and back to 1.
    setUniformScale(*book, 1.0f + 0.3f * 4 * k * (1 - k));
    co_await pc::NextFrame{};
  }
  setUniformScale(*book, 1);
}

PC_REGISTER_TYPE(StickerFlight, [](pc::TypeBuilder<StickerFlight>&) {});

}  // namespace game
