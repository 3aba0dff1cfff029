#pragma once
// Clock values of the current frame. During physics callbacks `deltaTime` reads as the step
// length and `time` as the step's time, as components written for a fixed step expect.
#include <cstdint>

namespace pc {

struct Time {
  double time = 0;      // game seconds at the start of this frame
  float deltaTime = 0;  // seconds since the previous frame
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;       // game seconds of the latest physics step
  double frameStartTime = 0;  // `time` outside physics callbacks
  float frameDeltaTime = 0;   // `deltaTime` outside physics callbacks
  std::uint64_t frameCount = 0;
  bool inPhysicsStep = false;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are simulated as this long
};

}  // namespace pc
