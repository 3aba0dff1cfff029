#pragma once
// A frame-rate readout on an object with a text: every `updateInterval` seconds it shows the
// mean frame rate of the frames in that window as "60.00 FPS", red below 15, yellow below 25,
// green otherwise.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class FPS_Counter : public pc::Component {
 public:
  float updateInterval = 0.5f;  // seconds of one measuring window
  float accum = 0;              // sum of the window's per-frame rates
  int frames = 0;               // frames in the window
  float timeleft = 0;           // seconds left in the window
  pc::Handle<pc::Text> FPS_Text;

  void start() override;
  void update() override;
};

}  // namespace game
