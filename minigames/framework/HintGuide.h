#pragma once
// The hand-pointer hint of every mini-game scene, shared by the named tutorials of first aid,
// bath and feeding (TutorialHint) and by the station games. Its object carries an Animator
// whose states are the hint gestures; its first child carries the hand's Image, shown as opaque
// white and hidden as transparent white.
//
// A step is what the child is to do now: a state to play, a gesture, where the hand starts and
// where it goes. The hand shows a request's wait after it was asked for, stays kShowSeconds,
// hides, and shows again kRepeatSeconds after its last showing began while the child makes no
// progress. It hides at once while the pointer is held (the child acts), and a release, a
// reported progress or a new step restarts the quiet time; a first showing that fell due
// meanwhile comes at once, and the wait is logged. While a pop-up under "Canvas/PopUps" is open,
// the hand taps its first free choice ("HintTap", shown after kFirstShowSeconds and again like
// any step) or, when it offers none (only a close button, or dragging), waits for it to close;
// so does it while a panel under "Canvas/InGamePanels" is open. It never shows while its
// target is missing or hidden, so a step that is over cannot point at an empty place.
//
// The hand is placed every frame: on the target for taps, and for the other gestures along the
// way from the start to the target in the first part of each loop of the gesture's state (the
// state's own clip presses, rubs or holds the hand). Every change of visibility is reported to
// the world's observers as a "hint" event with "show" or "hide" and this object's path.
//
// The scene names the steps of its named states in four parallel lists: stepStates,
// stepGestures ("tap", "drag", "rub", "hold"), stepFrom and stepTo (paths under "Canvas"; empty
// for none). A path ending in "/*" means that object's first active child (a flying mosquito).
// The gesture "tool" names a tray tool (a HoldItemOverItem) at stepFrom: the hand goes from it to
// its first open target and works as the tool does, and waits while its pop-up or panel is open.
// A state the lists do not name keeps the place the scene and its clip give the hand.
#include <string>
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace pc {
class World;
}

namespace game {

class HintGuide : public pc::Component {
 public:
  static constexpr float kShowSeconds = 3.5f;       // one showing of the hand
  static constexpr float kRepeatSeconds = 6.0f;     // from a showing's start to the next, without progress
  static constexpr float kFirstShowSeconds = 1.0f;  // a step's default wait before the first showing

  enum class Gesture { Tap, Drag, Rub, Hold };

  std::vector<std::string> stepStates;
  std::vector<std::string> stepGestures;
  std::vector<std::string> stepFrom;
  std::vector<std::string> stepTo;

  // The guide of the scene: the one on "Canvas/TutorialHolder", or null.
  static HintGuide* Of(pc::World& world);

  // Makes `state` the current step (its gesture and places from the scene's lists; a state the
  // lists do not name keeps the place the scene gives the hint) and shows it `wait` seconds later.
  void Guide(std::string state, float wait);
  // A tray tool's step: from the tool to its first open target, rubbed, held or dropped as the
  // tool works; played as "HintRub", "HintHold" or "HintDrag".
  void GuideTool(pc::Handle<pc::SceneObject> tool, float wait);
  // The child made progress: the hand hides, and shows again after kRepeatSeconds of quiet.
  void Progress();
  // No step: the hand hides until the next one.
  void Stop();

  bool handVisible() const { return visible_; }
  const std::string& currentState() const { return state_; }

  void update() override;
  void onDisable() override;

 protected:
  // Whether the game's stored tutorial flag says hints are over; the hand then stays hidden.
  virtual bool HintsOver() const { return false; }
  // Plays `state` on the hint's Animator, or logs where it has none.
  void PlayState(const std::string& state);
  // Sets the step without scheduling a showing (the named tutorials show after their own wait).
  void SetStep(const std::string& state);
  // Shows the hand now, or as soon as the child is free (the pointer let go, the pop-up closed).
  void ShowWhenFree();
  // Shows (true) or hides the hand, reporting a change; the first child's Image must exist.
  void SetHandVisible(bool visible);
  // The scene object at a step path, or null.
  pc::SceneObject* Resolve(const std::string& path) const;

 private:
  struct Places {
    bool ok = false;  // the target exists and is shown
    pc::Vec2 from, to;
    Gesture gesture = Gesture::Tap;
  };
  Places CurrentPlaces() const;
  // Whether a pop-up under "Canvas/PopUps" or a panel under "Canvas/InGamePanels" (the sewing
  // panel) is open: what it offers comes first.
  bool PopUpOpen() const;
  void FollowPopUp();
  void Place(const Places& places);

  std::string state_;
  Gesture gesture_ = Gesture::Tap;
  std::string fromPath_, toPath_;
  pc::Handle<pc::SceneObject> tool_;
  pc::Handle<pc::SceneObject> popUpChoice_;  // the open pop-up's first choice, while there is one
  bool popUpFirstDue_ = false;               // its first showing is still to come
  bool hasStep_ = false;
  bool visible_ = false;
  float shownFor_ = 0;    // seconds the current showing has lasted
  float quietFor_ = 0;    // seconds since the last showing began, the child let go or the step began
  float sinceStep_ = 0;   // seconds since the step began
  float firstWait_ = -1;  // the step's wait before its first showing; < 0 once it was shown
  bool heldBackLogged_ = false;
  bool noHandLogged_ = false;
};

}  // namespace game
