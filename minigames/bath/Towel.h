#pragma once
// The towel ("FG/Towel"), dragged by an ItemDrag beside it. While its repeating test runs
// (StartTowelCleaning, bound to the drag's begin) every 0.3 s it spends over the pet's fur (a
// collider on Towel::kTowelInteractLayer under its test point) counts as one stroke for
// MiniGame3Manager. While in use it shows `towelImage` on its first child.
//
// Scene layout: an Animator with the trigger "tUpDownClean" and the state "default"; a first
// child with the towel's Image; a child "TestPoint".
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact2D.h"
#include "platform/time/Routine.h"

namespace game {

class Towel : public pc::Component {
 public:
  static constexpr int kTowelInteractLayer = 9;  // the pet's fur areas (the brush's too)
  static constexpr float kStrokeEvery = 0.3f;    // seconds
  static constexpr float kImageBackDelay = 0.2f;

  pc::Handle<pc::SceneObject> testPoint;
  float testDistance = 0;  // world pixels
  pc::SpriteRef towelImage;
  pc::SpriteRef oldTowel;

  void StartTowelCleaning();
  void StopTowelCleaning();
  void TowelClean();
  void SetTowelImage();
  void UnSetTowelImage();

  void start() override;
  // Touching the pet squashes the tool at once, before its next test counts anything.
  void onTriggerEnter(const pc::Contact2D& contact) override;

 private:
  pc::Routine UnSetTowelImageCoroutine();
};

}  // namespace game
