#pragma once
// The music a scene wants, asked of the persistent sound manager (which no scene file can
// reference): before the first frame it brings in the menu or the gameplay track and rests the
// other. A track is never started over by a scene load: one that plays goes on, and one that
// rested (faded to silence, still playing) fades back in where it is, so the tune carries on
// across scenes. PlayMusic does the same again, for a sound button that has just turned sound on.
#include "platform/core/Component.h"

namespace game {

class SceneMusic : public pc::Component {
 public:
  enum class Track : int { None = 0, Menu = 1, Gameplay = 2 };

  Track track = Track::Menu;  // written as its number in scene files

  void PlayMusic();

  void start() override;
};

}  // namespace game
