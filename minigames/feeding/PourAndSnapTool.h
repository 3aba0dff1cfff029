#pragma once
// A feeding tool that takes over from the child's finger near its target: the milk bottle, the
// cereal box and the tissue. While the child drags the tool's holder (a draggable item, the
// parent of this component's object) the tool checks every 0.15 s whether its test point has
// come within `testDistance` of `targetPoint`; the first time it has, the holder stops following
// the finger, glides onto the target point in 0.5 s (at a 0.02 s physics step), plays its docking
// animation, reports to the feeding manager and, 1.1 s later, glides off to "PointOutOfScene".
// A used tool cannot be picked up again.
//
// The scene binds StartTestingTarget and StopTestingTarget to the holder's drag-begin and
// drag-end callback lists. Each member says only what differs (Member).
#include "minigames/feeding/MiniGame5Manager.h"
#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Routine.h"

namespace game {

class PourAndSnapTool : public pc::Component {
 public:
  static constexpr float kTestEvery = 0.15f;     // seconds between proximity tests
  static constexpr float kDockedSeconds = 1.1f;  // from the completion call to leaving

  pc::Handle<pc::SceneObject> testPoint;    // the point on the tool that must come near
  float testDistance = 0;                   // world units, in the plane
  pc::Handle<pc::SceneObject> targetPoint;  // where the holder docks
  pc::Vec3 startPosition;                   // world position of "Canvas/PointOutOfScene"

  void StartTestingTarget();
  void StopTestingTarget();
  void TestTarget();
  // Docks, reports and, 1.1 s after the report, starts ReturnToStartPos. The first step (which
  // ends the proximity tests) runs at once.
  pc::Routine SnapToTarget();
  pc::Routine ReturnToStartPos();

  void start() override;

 protected:
  // What tells the members apart.
  struct Member {
    bool logDistance = false;            // each test's distance goes to the log
    const char* dockingState = nullptr;  // played when the tool has docked
    bool holderAnimates = false;         // on the holder's state machine, else the tool's own
    const char* dockingSound = nullptr;  // requested after the animation starts; null: none
    void (MiniGame5Manager::*completion)() = nullptr;
    const char* hiddenBeforeReturn = nullptr;  // a child of the tool hidden as it leaves; null: none
  };
  // The member's row of differences.
  virtual const Member& Traits() const = 0;

 private:
  pc::SceneObject* Holder() const { return object().parent(); }
  // One step of a glide of the holder from `from` to `to`: two physics steps' share of the way
  // further; false once it has arrived.
  bool GlideStep(pc::Vec3 from, pc::Vec3 to, float& t);
  void PlayDockingState();
};

}  // namespace game
