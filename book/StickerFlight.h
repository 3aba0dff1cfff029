#pragma once
// A finale's new sticker: over the finished game a small sticker book appears where the Home
// button was, the sticker the pet has just earned pops up beside the pet and flies into the book,
// which bounces with the "StickerIn" sound as it lands. Only a sticker that is new flies
// (StickerAlbum::Award says so), so a finale run again or a second finish of the same game shows
// no second flight.
//
// The template below is copied into the scene's "Canvas" as its last child, drawn above the game
// and the tools left on it, and takes no pointer events, so the finale's Next control stays free.
// It goes when the loading cover ("Canvas/LoadingPetHolder", first child) starts to come down.
// Fixed paths below its object: "Book" (the book icon) and "Sticker/<Game>" (one picture per
// game, named as StickerAlbum::kGames; all hidden but the flying one).
#include "platform/animation/Animator.h"
#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"

namespace pc {
class World;
}

namespace game {

class StickerFlight : public pc::Component {
 public:
  static constexpr const char* kTemplate = "templates/StickerFlight.json";
  static constexpr const char* kObjectName = "StickerFlight";
  static constexpr const char* kLandSound = "StickerIn";
  static constexpr const char* kCoverArrives = "LoadingArrive";  // the cover's state as it comes down
  // Seconds: the finale's confetti and fanfare go first, then the sticker pops up, is shown a
  // moment, flies and the book bounces.
  static constexpr float kStartDelay = 0.35f;
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kShowSeconds = 0.35f;
  static constexpr float kFlySeconds = 0.6f;
  static constexpr float kBounceSeconds = 0.35f;
  static constexpr float kPopScale = 1.0f;   // the sticker's size above the pet
  static constexpr float kLandScale = 0.4f;  // its size as it goes into the book

  // Where the sticker pops up: right of the middle, beside the pet rather than over its face.
  static constexpr pc::Vec2 kStart{1320, 640};

  // Copies the template over the scene and flies game `game`'s sticker into the book. Null
  // (logged) when the template cannot be copied or has no such sticker.
  static StickerFlight* Launch(pc::World& world, int game);
  // The flights in the world, landed or not.
  static int CountIn(pc::World& world);

  void update() override;

  int game() const { return game_; }
  bool landed() const { return landed_; }

 private:
  pc::Routine Fly(pc::Vec2 from);

  int game_ = -1;
  bool landed_ = false;
  pc::Handle<pc::SceneObject> sticker_;
  pc::Handle<pc::Animator> cover_;
};

}  // namespace game
