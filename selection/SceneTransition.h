#pragma once
// The loading transition between scenes. Every scene that starts or ends one has, under its
// "Canvas", a direct child "LoadingPetHolder" whose first child carries an Animator with the
// states "LoadingArrive" (the cover moves in over the screen) and "LoadingDepart" (it moves out).
//
// Leaving: show the holder, play "LoadingArrive", wait, load the next scene. Entering: the new
// scene's controller plays "LoadingDepart" before its first frame.
#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace pc {
class Animator;
class World;
}  // namespace pc

namespace game {

class SceneTransition {
 public:
  // The Animator of the cover (the holder's first child); null when any step of the path is
  // missing.
  static pc::Animator* CoverAnimator(pc::World& world);

  // Leaves the scene: shows the holder, plays "LoadingArrive", waits each of `waits` (seconds)
  // in turn, then loads `scene` by name. A scene without the holder still loads after the
  // waits; the missing holder is an error line. Start it on the controller that owns it, so it
  // ends with that controller's scene.
  static pc::Routine Run(pc::World& world, std::string scene, std::vector<float> waits);

  // Plays "LoadingDepart" on the cover; false (and nothing played) when the cover is missing.
  static bool PlayDeparture(pc::World& world);
};

}  // namespace game
