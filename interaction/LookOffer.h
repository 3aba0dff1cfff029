#pragma once
// An offer of looks: a pop-up of Look choices (PopupItem, type Look) that a game opens by itself
// where it waits for the child anyway. It never holds the game up: it has no dim and sits under
// "Canvas/Offers", not "Canvas/PopUps" (a pop-up there takes the hint's hand), so the phase's
// own tool and hint stay free; and the game closes it once the child goes on without choosing,
// keeping the look it had. Paths are below "Canvas".
#include <memory>
#include <string>
#include <string_view>

namespace pc {
class SceneObject;
struct Sprite;
class World;
}  // namespace pc

namespace game {

class LookOffer {
 public:
  static constexpr const char* kHolder = "Offers";

  // Opens the offer through the MenuManager on "Canvas" (its "PopUp" sound included).
  static void Open(pc::World& world, std::string_view offer);
  // Closes it if it is open; an offer the child has already answered stays as it is.
  static void Close(pc::World& world, std::string_view offer);
  static bool IsOpen(pc::World& world, std::string_view offer);

  // Shows the picture at `sprite` (an asset path) on the Image of `target`; what is missing is
  // logged against `where` and the picture is left as it was.
  static void SetSprite(pc::World& world, pc::SceneObject* target, const std::string& sprite, const std::string& where);
  // The picture at `sprite`, or none (logged against `where`).
  static std::shared_ptr<const pc::Sprite> Picture(pc::World& world, const std::string& sprite,
                                                   const std::string& where);
};

}  // namespace game
