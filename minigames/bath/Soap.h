#pragma once
// The soap ("FG/SoapHolder/Soap"), dragged by an ItemDrag beside it. While its repeating test
// runs (StartMakingBubbles, bound to the drag's begin) it makes a bubble every 0.25 s where it
// is rubbed on the pet: each bubble is stuck to the soap-able area under the test point (a
// collider on kSoapInteractLayer) and counted by MiniGame3Manager.
//
// Scene layout: an Animator with the trigger "tUpDownClean" and the state "default"; a child
// "TestPoint" unless `testPoint` is set. The bubble template's Image is tinted `bubbleColor`.
#include <memory>

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact2D.h"
#include "platform/scene/ObjectTemplate.h"

namespace game {

class Soap : public pc::Component {
 public:
  static constexpr int kSoapInteractLayer = 8;  // the pet's soap-able areas
  static constexpr float kBubbleEvery = 0.25f;  // seconds

  pc::Handle<pc::SceneObject> testPoint;
  float testDistance = 0;  // world pixels
  std::shared_ptr<const pc::ObjectTemplate> bubblePrefab;
  pc::Color bubbleColor = pc::Color::white();  // tints each bubble's Image (the chosen foam colour)

  void StartMakingBubbles();
  void StopMakingBubbles();
  void CreateBubbles();

  void start() override;
  // Touching the pet squashes the tool at once, before its next test counts anything.
  void onTriggerEnter(const pc::Contact2D& contact) override;
};

}  // namespace game
