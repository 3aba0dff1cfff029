#pragma once
// The grown-ups' page of the home screen (reached through the parental gate): what the game
// keeps and that nothing leaves the device, the fullscreen setting, and the button that erases
// everything the game has stored on this device.
//
// Fixed paths below its object: "AnimationHolder/Body/ButtonFullscreen/Label" and
// "AnimationHolder/Body/ButtonErase/Label", the two buttons' texts.
#include "platform/core/Component.h"

namespace game {

class GrownUpsCorner : public pc::Component {
 public:
  // Switches the window between fullscreen and not, and stores the choice for the next start.
  void ToggleFullscreen();
  // Deletes every stored key and flushes: the next start is a first start. The game running now
  // keeps what it has in memory until then.
  void EraseEverything();

  void onEnable() override;

 private:
  void showLabels(bool erased);
};

}  // namespace game
