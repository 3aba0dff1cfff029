#pragma once
// The tool of the treatment stations (and of the first-aid needle and plaster): it sits in a tray
// beside the pet and moves with the finger through the ItemDragScript on the same object. While
// held it marks the spots still to treat; held over a spot (a target) it works on it, in hold
// mode while it rests there, in rub mode only while the finger moves right or up. A dirt image
// on the spot fades with the work, sounds and particles play, and when a spot's work is used up
// it is finished; the last one sends "NextPhase" to "MiniGameManager".
//
// In drop mode (justDragToAppropriatePlace) the tool acts once, when it touches a spot: it
// finishes it at once, opens a pop-up or a panel through the MenuManager on "Canvas", waits a
// fixed time (optionally with a clock) before finishing it, or glides onto it and animates.
//
// Lists parallel to targetItems: progressTimeByItem, itemsDone, indicatorImagesObjects (when
// candidates are given) and fadeoutImages (when fadeout). The candidate lists are parallel to
// allTargetItems; set-up picks from all of them with the same draws. The tray is the set of
// children of the tool's parent, the tool included.
//
// Scene objects the flags rely on: a child "ParticleHolder" with a particle effect on the tool
// and on each target (particle flags), a child "AnimationHolder" on each target (hideTargetGraphics
// and the sprite operations), "Canvas/MainPanel/CharacterHolder" whose first grandchild carries
// the pet's state machine (thisItemMakesCharacterSad), and "MiniGameManager".
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"

namespace game {

class ItemDragScript;

class HoldItemOverItem : public pc::Component {
 public:
  using ObjectRef = pc::Handle<pc::SceneObject>;

  // --- targets and progress ---
  std::vector<ObjectRef> allTargetItems;  // candidates; set-up destroys the ones not picked
  int targetItemsCountMin = 0;
  int targetItemsCountMax = 0;  // when different from the minimum: exclusive bound of the count
  std::vector<ObjectRef> targetItems;
  float progressTime = 0;                 // seconds of work each target needs (times itemsProgressSpeed)
  std::vector<float> progressTimeByItem;  // run time: work left per target
  std::vector<bool> itemsDone;            // run time: entries only go from false to true
  float itemsProgressSpeed = 0;           // work consumed per second of contact
  std::vector<int> targetIndices;         // run time: the draws of set-up, in order
  ObjectRef activeGameobject;             // run time: the target last entered

  // --- looks, sound and particles ---
  bool itemAnimatedWhenOverItem = false;
  pc::Handle<pc::Animator> anim;
  std::string animationName;
  bool itemParticlePlayWhenOverItem = false;
  bool itemParticlePlayWhenGrabed = false;
  bool playAnimationWhenGrabbed = false;
  std::string grabbedAnimationName;
  bool fadeout = false;
  std::vector<pc::Handle<pc::Image>> allFadeoutImages;
  std::vector<pc::Handle<pc::Image>> fadeoutImages;
  std::vector<ObjectRef> allIndicatorImagesObjectHolders;  // may be empty
  std::vector<ObjectRef> indicatorImagesObjects;
  bool playFinishedItemUsingParticle = false;
  bool hideTargetGraphics = false;
  bool soundNeedsToPlayWhenOnTarget = false;
  std::string soundName;
  bool thisItemMakesCharacterSad = false;
  bool showAdditionalItem = false;
  ObjectRef additionalObjectHolder;  // its first child carries the state machine
  bool graphicsDissappearWhenTargetReached = false;

  // --- modes and user interface ---
  bool rub = false;
  bool justDragToAppropriatePlace = false;
  bool animateWhenJustDragIsTrue = false;
  bool opensPopup = false;
  ObjectRef itemPopup;
  bool justOpensPopup = false;
  bool opensAppropriatePanel = false;
  std::vector<ObjectRef> popupItems;  // with opensAppropriatePanel: one pop-up per target
  bool thisItemOpensMiniGame = false;
  bool opensPanel = false;
  ObjectRef itemPanel;
  bool needsWaitTime = false;
  float waitTime = 0;  // seconds
  bool alreadyWaiting = false;
  bool needsToShowClockAnimation = false;  // the timed finishing waits 3.9 s more
  bool goesToAppropriatePositionAndAnimate = false;
  bool needSpriteSetAndAnimationPlay = false;
  pc::SpriteRef spriteThatNeedsToBeSet;
  ObjectRef tutorialObjectHolder;
  pc::Handle<pc::Image> tutorialImageHolder;
  pc::SpriteRef thisItemTutorialImage;
  ObjectRef tutorialCheckImageObjectHolder;  // its first child carries the check icon's machine
  ObjectRef buttonsHolder;

  // --- dependencies between tools ---
  bool itemDependsOnThisItem = false;
  pc::Handle<HoldItemOverItem> itemThatDependsOnThisItem;
  bool itemNeedsToBeDoneBeforeThisOne = false;
  pc::Handle<HoldItemOverItem> itemThatNeedToBeDone;
  bool subItem = false;
  ObjectRef parentItem;
  int subItemIndex = 0;  // run time

  void OnPointerDown(const pc::PointerEvent& eventData);
  void OnPointerUp(const pc::PointerEvent& eventData);

  bool CheckIfAllItemsAreFinished() const;
  bool CheckIfNeededItemIsFinishedForCurrentObject(const pc::SceneObject* item) const;
  bool CheckIfAllSubitemsAreDone();
  bool CheckIfAppropriatePanelIsOpened() const;
  void EnableMovementForAllItems();
  pc::Routine DisableMovementForAllItemsAfterTime(float time);

  void WaitForItemToFinishWorking(float time);
  pc::Routine WaitForItemToFinish(float time);
  void GoToPositionAndAnimate(ObjectRef targetPosition, float timeOnPosition);
  pc::Routine GoToPositionAndAnimateCoroutine(ObjectRef targetPosition, float timeOnPosition);
  void SetSpriteForImageHolderAndPlayAnimation();
  void SetPlasterSprite();
  void SetThermometerSprite();

  // The index of `item` in targetItems, -1 when it is not a target.
  int TargetIndex(const pc::SceneObject* item) const;

  void awake() override;
  void start() override;
  void onTriggerEnter(const pc::Contact2D& contact) override;
  void onTriggerStay(const pc::Contact2D& contact) override;
  void onTriggerExit(const pc::Contact2D& contact) override;
  unsigned pointerEvents() const override { return pc::PointerDown | pc::PointerUp; }
  void onPointerDown(const pc::PointerEvent& e) override { OnPointerDown(e); }
  void onPointerUp(const pc::PointerEvent& e) override { OnPointerUp(e); }

 private:
  ItemDragScript* ds() const;
  bool dependent() const { return itemNeedsToBeDoneBeforeThisOne; }
  void PickTargets();
  void ReplayDrawOn(HoldItemOverItem& other) const;
  void DropModeSteps(int i, pc::SceneObject& g);
  void DropOpensPopUp(int i, pc::SceneObject& g);
  void DropWaitsOrFinishes();
  void FinishTarget(int i, pc::SceneObject& g);
  void MarkParentTargetDone();
  void ReleaseTool();
  void RestoreControls();
  void ShowPopUp(const ObjectRef& popUp, const char* what);
  void SendNextPhase();
  void SetGroupAlpha(float alpha);
  void BlinkPrerequisite();
  void PlayCheckIcon(const char* state);
  void PlayOwnParticles(bool play);
  void PlayTargetParticles(pc::SceneObject* target);
  void PlayFromStart(pc::Animator* animator, std::string_view state) const;
  pc::Animator* CharacterAnimator() const;
  void LogStep(std::string_view step) const;
  void ScheduleDisable(float time);

  pc::Handle<ItemDragScript> ds_;
};

}  // namespace game
