#pragma once
// On the pet: while the finger is down both eyeballs look towards it (an offset of at most 10
// pixels from the centre of their holders, eased in); after the finger is lifted they ease back
// to the centre for 2 s and are then left alone.
//
// Eyeballs: "EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall" and
// "EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall" below the pet. The left eye's offset is
// mirrored on x, so the scene mirrors the left eye's holder (a y rotation of 180) for both
// eyeballs to point at the finger.
#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class EyesFollowFinger : public pc::Component {
 public:
  static constexpr float kLookDistance = 10;  // pixels from the holder's centre
  static constexpr float kEase = 4;           // interpolation factor per second
  static constexpr float kReturnSeconds = 2;

  pc::Handle<pc::SceneObject> EyeLeft;
  pc::Handle<pc::SceneObject> EyeRight;
  pc::Vec3 targetPosLeft;
  pc::Vec3 targetPosRight;
  float timeLastMB = 0;  // seconds since the finger was lifted

  void start() override;
  void update() override;
};

}  // namespace game
