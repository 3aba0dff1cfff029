#pragma once
// The sewing panel of the first-aid game ("InGamePanels/SewingWound"): a close-up of one cut on
// which the child sews its threads with a needle that follows the finger. Every time the panel
// is shown a new sewing game starts (needle back at its start, every thread "Empty"); when all
// threads are sewn the cut counts for MiniGame1Manager and the panel's close control shows.
//
// The panel's own rectangle is the sewing area: pressing on it lets the needle follow the
// finger (never above "Canvas/TopLimit"). The needle carries NeedleScript and a box trigger,
// enabled only while the needle keeps up with the finger. Each thread has a state machine
// ("Empty", "Stiched"), a second child whose image marks it sewn, and the trigger colliders
// "ColliderN1" (start) and "ColliderN2" (end) for thread N.
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/time/Routine.h"

namespace game {

class HoldItemOverItem;

class NeedleControls : public pc::Component {
 public:
  static constexpr float kFollowDepth = 100;     // z of the point the needle follows
  static constexpr float kSewingReach = 200;     // world pixels: a needle farther from the finger sews nothing
  static constexpr float kStartWait = 0.2f;      // from showing the panel to the first stitch
  static constexpr float kCompletedWait = 0.2f;  // from the last stitch to the cut counting

  float needleMovementSpeed = 0;
  bool holdingMouseDown = false;
  std::vector<pc::Handle<pc::SceneObject>> threads;
  int threadsPatched = 0;
  pc::Handle<pc::SceneObject> needle;
  pc::Vec3 needleStartPosition;                      // world
  pc::Handle<pc::SceneObject> woundAnimationHolder;  // states "Empty", "FirstStich", "SecondStich", "ThirdStich"
  bool gameStarted = false;
  // The needle tool that opened the panel: its targets are the cuts, its activeGameobject the
  // one being sewn, its itemsDone one flag per cut.
  pc::Handle<HoldItemOverItem> needleItem;
  pc::Vec3 topLimit;  // screen position of "Canvas/TopLimit"

  // The panel shown last; the needle's script reports its stitches to it.
  static NeedleControls* needleControls() { return active_.get(); }
  static void resetForTests() { active_.reset(); }

  void MouseDown() { holdingMouseDown = true; }
  void MouseUp() { holdingMouseDown = false; }
  void StartGame();
  pc::Routine StartGameCooutine();
  void AddPoint() { ++threadsPatched; }
  bool CheckForLevelFinished() const { return threadsPatched == static_cast<int>(threads.size()); }
  void GameCompleted();
  pc::Routine GameCompletedCoroutine();

  void onEnable() override;
  void update() override;
  unsigned pointerEvents() const override { return pc::PointerDown | pc::PointerUp; }
  void onPointerDown(const pc::PointerEvent&) override { MouseDown(); }
  void onPointerUp(const pc::PointerEvent&) override { MouseUp(); }

 private:
  static inline pc::Handle<NeedleControls> active_;
};

}  // namespace game
