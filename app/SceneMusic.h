#pragma once
// The music a scene wants, asked of the persistent sound manager (which no scene file can
// reference): before the first frame it starts the menu or the gameplay track unless that one
// plays already (so going back and forth between menus does not restart it) and stops the other.
// PlayMusic does the same again, for a sound button that has just turned sound on.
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
