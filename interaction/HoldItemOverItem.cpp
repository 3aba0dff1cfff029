/*
 * Runs a draggable tool that is used on target objects, from the draw of its targets to the report
 * that they are finished. A target's index is the key shared by targetItems, itemsDone,
 * progressTimeByItem and the picked marks and fade images, so these lists must keep one order.
 * Held tools work down a target's time in onTriggerStay and end in FinishTarget; drop tools go
 * through DropModeSteps, which may start a timed wait or a glide. Both read and set flags on the
 * object's ItemDragScript, and SendNextPhase reports finished work to "MiniGameManager".
 */
#include "interaction/HoldItemOverItem.h"

#include <algorithm>

#include "app/MenuManager.h"
#include "interaction/ItemDragScript.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr float kRubMinAxis = 0.02f;       // pointer motion axis a rub must pass (right or up)
constexpr float kFadeFloor = 0.5f;         // the dirt fades with the work down to this alpha
constexpr float kClockSeconds = 3.9f;      // the clock animation after a timed finishing
constexpr float kAfterLastSeconds = 0.7f;  // pause before the tray comes back after the last
constexpr float kGlideStep = 1600;         // units a glide moves per step
constexpr float kGlideStepSeconds = 0.02f;
constexpr float kGlideSnapDistance = 10;  // on x and y
constexpr float kStaySeconds = 2;         // on the place, whatever timeOnPosition says
constexpr float kPopUpFreezeSeconds = 0.05f;
// Delay between a drop and the moment the tray's drag scripts are switched off.
constexpr float kFreezeSeconds = 0.4f;
constexpr float kGlideTimeOnPosition = 0.3f;

// An empty handle is skipped without a log, so tools may leave marks, hints and buttons unset.
void setShown(const pc::Handle<pc::SceneObject>& o, bool shown) {
  if (pc::SceneObject* s = o.get()) s->setActive(shown);
}

// Returns the goal itself once it is within one step, so a move never overshoots, and a zero
// distance never reaches the division.
pc::Vec3 moveTowards(pc::Vec3 from, pc::Vec3 to, float maxStep) {
  const pc::Vec3 d = to - from;
  const float length = d.magnitude();
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}
}  // namespace

void HoldItemOverItem::LogStep(std::string_view step) const {
  pc::Log::info("HoldItemOverItem '" + object().name() + "': " + std::string(step));
}

ItemDragScript* HoldItemOverItem::ds() const { return ds_.get(); }

// Gives -1 for null and for objects that are not targets. Callers must test for that before they
// cast the index to an unsigned type.
int HoldItemOverItem::TargetIndex(const pc::SceneObject* item) const {
  if (!item) return -1;
  for (std::size_t i = 0; i < targetItems.size(); ++i)
    if (targetItems[i].get() == item) return static_cast<int>(i);
  return -1;
}

// --- set-up ---

void HoldItemOverItem::awake() {
  ItemDragScript* script = pc::Guard(*this).component<ItemDragScript>(&object());
  ds_ = script ? script->handle<ItemDragScript>() : pc::Handle<ItemDragScript>{};
  // A dependent tool draws nothing itself; its targets come from the prerequisite's ReplayDrawOn.
  if (!dependent()) PickTargets();
}

// Draws the targets at random from the candidates and moves each with its mark and fade image into
// the picked lists. The draw positions are remembered in targetIndices so that start can repeat
// them on a dependent tool.
void HoldItemOverItem::PickTargets() {
  targetIndices.clear();
  int n = targetItemsCountMin;
  // The upper bound is exclusive: a minimum of 2 and a maximum of 4 give 2 or 3 targets. Equal
  // values skip the draw and give exactly that number.
  if (targetItemsCountMin != targetItemsCountMax) n = world().random().range(targetItemsCountMin, targetItemsCountMax);
  for (const ObjectRef& mark : allIndicatorImagesObjectHolders) setShown(mark, false);
  progressTimeByItem.clear();
  itemsDone.clear();
  // The dependent's progress is emptied here and filled again by ReplayDrawOn, which appends one
  // entry per replayed target.
  if (itemDependsOnThisItem) {
    if (HoldItemOverItem* other = itemThatDependsOnThisItem.get()) {
      for (const ObjectRef& mark : other->allIndicatorImagesObjectHolders) setShown(mark, false);
      other->progressTimeByItem.clear();
      other->itemsDone.clear();
    } else {
      pc::Log::error("HoldItemOverItem on '" + object().path() +
                     "': itemDependsOnThisItem without itemThatDependsOnThisItem");
    }
  }
  for (int k = 0; k < n; ++k) {
    // More targets wanted than candidates left is logged, and the game goes on with those already
    // picked.
    if (allTargetItems.empty()) {
      pc::Log::error("HoldItemOverItem on '" + object().path() + "': " + std::to_string(n) +
                     " targets to pick but only " + std::to_string(k) + " candidates");
      break;
    }
    // The position refers to the list as it has shrunk so far, not to the original one. From A, B,
    // C, D, drawing 1 and then 1 again picks B and then C.
    const int r = world().random().range(0, static_cast<int>(allTargetItems.size()));
    const auto at = static_cast<std::size_t>(r);
    targetItems.push_back(allTargetItems[at]);
    allTargetItems.erase(allTargetItems.begin() + r);
    targetIndices.push_back(r);
    // Marks are taken from the same position as the target so that the lists stay paired. With A,
    // B, C and marks a, b, c, drawing 1 removes B and b, and A, C still match a, c. A tool without
    // marks skips this quietly.
    if (!allIndicatorImagesObjectHolders.empty()) {
      if (at < allIndicatorImagesObjectHolders.size()) {
        indicatorImagesObjects.push_back(allIndicatorImagesObjectHolders[at]);
        allIndicatorImagesObjectHolders.erase(allIndicatorImagesObjectHolders.begin() + r);
      } else {
        pc::Log::error("HoldItemOverItem on '" + object().path() + "': fewer indicator marks than candidate targets");
      }
    }
    if (fadeout) {
      if (at < allFadeoutImages.size()) {
        fadeoutImages.push_back(allFadeoutImages[at]);
        allFadeoutImages.erase(allFadeoutImages.begin() + r);
      } else {
        pc::Log::error("HoldItemOverItem on '" + object().path() + "': fewer fade images than candidate targets");
      }
    }
    // One progress entry and one flag are added per pick, whatever happened to its mark or image,
    // because the contact handlers index both by target.
    progressTimeByItem.push_back(progressTime);
    itemsDone.push_back(false);
  }
  // Candidates that were not drawn are removed from the world, so only the picked targets can be
  // seen and touched.
  for (const ObjectRef& rest : allTargetItems)
    if (pc::SceneObject* o = rest.get()) world().destroy(o);
}

void HoldItemOverItem::start() {
  // The replay needs targetIndices, which PickTargets fills during awake.
  if (!itemDependsOnThisItem) return;
  if (HoldItemOverItem* other = itemThatDependsOnThisItem.get()) ReplayDrawOn(*other);
}

// The dependent gets the same spots in the same order, provided its candidate lists are ordered
// like this tool's.
void HoldItemOverItem::ReplayDrawOn(HoldItemOverItem& other) const {
  // Positions are replayed against a list that shrinks in the same way as in PickTargets. That is
  // why the raw draws are stored: for draws 1 and 1 the second must again find what was originally
  // the third candidate.
  for (int r : targetIndices) {
    const auto at = static_cast<std::size_t>(r);
    if (at >= other.allTargetItems.size()) {
      pc::Log::error("HoldItemOverItem on '" + other.object().path() +
                     "': fewer candidate targets than its prerequisite");
      break;
    }
    other.targetItems.push_back(other.allTargetItems[at]);
    other.allTargetItems.erase(other.allTargetItems.begin() + r);
    if (at < other.allIndicatorImagesObjectHolders.size()) {
      other.indicatorImagesObjects.push_back(other.allIndicatorImagesObjectHolders[at]);
      other.allIndicatorImagesObjectHolders.erase(other.allIndicatorImagesObjectHolders.begin() + r);
    }
    if (other.fadeout && at < other.allFadeoutImages.size()) {
      other.fadeoutImages.push_back(other.allFadeoutImages[at]);
      other.allFadeoutImages.erase(other.allFadeoutImages.begin() + r);
    }
    other.progressTimeByItem.push_back(other.progressTime);
    other.itemsDone.push_back(false);
  }
  // The dependent's unpicked candidates go too, as they do for this tool.
  for (const ObjectRef& rest : other.allTargetItems)
    if (pc::SceneObject* o = rest.get()) world().destroy(o);
}

// --- queries ---

bool HoldItemOverItem::CheckIfAllItemsAreFinished() const {
  // An empty list counts as finished, so a tool without targets, or a dependent one before its
  // replay, answers true.
  return std::all_of(itemsDone.begin(), itemsDone.end(), [](bool done) { return done; });
}

bool HoldItemOverItem::CheckIfNeededItemIsFinishedForCurrentObject(const pc::SceneObject* item) const {
  const HoldItemOverItem* prerequisite = itemThatNeedToBeDone.get();
  const int i = TargetIndex(item);
  // The index in this tool's targets is used on the prerequisite's flags, which works only while
  // both lists hold the same spots in the same order. A missing tool or entry counts as not
  // finished.
  if (!prerequisite || i < 0 || static_cast<std::size_t>(i) >= prerequisite->itemsDone.size()) {
    pc::Log::error("HoldItemOverItem on '" + object().path() + "': no prerequisite tool entry for this target");
    return false;
  }
  return prerequisite->itemsDone[static_cast<std::size_t>(i)];
}

bool HoldItemOverItem::CheckIfAllSubitemsAreDone() {
  HoldItemOverItem* parent = parentItem ? parentItem->getComponent<HoldItemOverItem>() : nullptr;
  if (!parent) {
    pc::Log::error("HoldItemOverItem on '" + object().path() + "': subItem without a parentItem tool");
    return false;
  }
  // A side effect that MarkParentTargetDone relies on: the parent's active target is noted here,
  // before any return that can answer true.
  subItemIndex = parent->TargetIndex(parent->activeGameobject.get());
  pc::SceneObject* tray = object().parent();
  if (!tray) return CheckIfAllItemsAreFinished();
  for (const auto& member : tray->children()) {
    // Each child of the tray must be a finished tool. A single child without this component makes
    // the answer false.
    const auto* tool = pc::Guard(*this).component<HoldItemOverItem>(member.get());
    if (!tool) {
      return false;
    }
    if (!tool->CheckIfAllItemsAreFinished()) return false;
  }
  return true;
}

bool HoldItemOverItem::CheckIfAppropriatePanelIsOpened() const {
  // Empty handles are passed over, and an empty list means that no panel is open.
  return std::any_of(popupItems.begin(), popupItems.end(),
                     [](const ObjectRef& p) { return p && p->activeInHierarchy(); });
}

// --- tray movement ---

void HoldItemOverItem::EnableMovementForAllItems() {
  // Undoes DisableMovementForAllItemsAfterTime for the whole tray, not just this tool, and sends
  // the members back to their start positions. Children without a drag script are left alone.
  if (pc::SceneObject* tray = object().parent()) {
    for (const auto& member : tray->children()) {
      if (auto* script = member->getComponent<ItemDragScript>()) {
        script->setEnabled(true);
        script->returningToStartPosition = true;
      }
    }
  }
  LogStep("tray movement on");
}

pc::Routine HoldItemOverItem::DisableMovementForAllItemsAfterTime(float time) {
  co_await pc::WaitSeconds{time};
  // Only this tool's scale is reset, while the loop below switches off the drag scripts of all
  // tray members.
  object().setLocalScale(pc::Vec3::one());
  if (pc::SceneObject* tray = object().parent())
    for (const auto& member : tray->children())
      if (auto* script = member->getComponent<ItemDragScript>()) script->setEnabled(false);
  LogStep("tray movement off");
}

void HoldItemOverItem::ScheduleDisable(float time) { (void)startRoutine(DisableMovementForAllItemsAfterTime(time)); }

// --- press and release ---

void HoldItemOverItem::OnPointerDown(const pc::PointerEvent&) {
  ItemDragScript* script = ds();
  // While the tray is frozen the drag scripts are disabled, and a press then has no effect at all.
  if (!script || !script->enabled()) return;
  LogStep("pressed");
  // Only the marks of unfinished targets light up, so they show what is left to do.
  for (std::size_t i = 0; i < indicatorImagesObjects.size() && i < itemsDone.size(); ++i)
    if (!itemsDone[i]) setShown(indicatorImagesObjects[i], true);
  if (pc::SceneObject* hint = tutorialObjectHolder.get()) {
    // The hint's picture is replaced before the hint is shown, so it does not appear with an older
    // one.
    if (pc::Image* image = tutorialImageHolder.get()) image->sprite = thisItemTutorialImage;
    hint->setActive(true);
  }
  if (tutorialCheckImageObjectHolder)
    PlayCheckIcon(CheckIfAllItemsAreFinished() ? "CheckIconVisible" : "CheckIconInvis");
  if (itemParticlePlayWhenGrabed) PlayOwnParticles(true);
  if (playAnimationWhenGrabbed) PlayFromStart(anim.get(), grabbedAnimationName);
  if (thisItemMakesCharacterSad) PlayFromStart(CharacterAnimator(), "CharacterSad");
  if (showAdditionalItem) {
    const pc::Guard need(*this);
    pc::SceneObject* holder = additionalObjectHolder.get();
    if (!holder) need.missing(&object(), "an object on additionalObjectHolder");
    if (pc::SceneObject* first = need.childAt(holder, 0))
      PlayFromStart(first->getComponent<pc::Animator>(), holder->name() + "Show");
  }
}

void HoldItemOverItem::RestoreControls() {
  setShown(tutorialObjectHolder, false);
  setShown(buttonsHolder, true);
}

void HoldItemOverItem::OnPointerUp(const pc::PointerEvent&) {
  ItemDragScript* script = ds();
  // A release during a freeze is ignored too, which leaves the hint and buttons to the routine or
  // pop-up that is running.
  if (!script || !script->enabled()) return;
  for (const ObjectRef& mark : indicatorImagesObjects) setShown(mark, false);
  const bool goesTo = goesToAppropriatePositionAndAnimate;
  const bool popUpShown = itemPopup && itemPopup->activeInHierarchy();
  // Decides whether the release gives the controls back. A tool that neither waits nor opens a
  // pop-up always does so. One with all targets finished and its pop-up closed only hides the hint
  // and leaves the buttons as they are. The last case covers tools released without having started
  // anything, for example a timed tool let go before it reached a target, when alreadyWaiting is
  // still false.
  if (!needsWaitTime && !opensPopup) {
    RestoreControls();
  } else if (CheckIfAllItemsAreFinished() && itemPopup && !popUpShown) {
    setShown(tutorialObjectHolder, false);
  } else if ((opensPopup && !opensAppropriatePanel && !popUpShown && !goesTo) || (needsWaitTime && !alreadyWaiting) ||
             (goesTo && script->returnToStartPosition) ||
             (opensPopup && opensAppropriatePanel && !CheckIfAppropriatePanelIsOpened() && !goesTo)) {
    RestoreControls();
  }
  // Otherwise a pop-up, a panel or a timed finishing is in charge of the controls.
  if (itemParticlePlayWhenGrabed) PlayOwnParticles(false);
  if (playAnimationWhenGrabbed) PlayFromStart(anim.get(), object().name() + "Idle");
  if (thisItemMakesCharacterSad) PlayFromStart(CharacterAnimator(), "CharacterIdle");
  if (showAdditionalItem) {
    pc::SceneObject* holder = additionalObjectHolder.get();
    if (pc::SceneObject* first = holder ? holder->child(0) : nullptr)
      PlayFromStart(first->getComponent<pc::Animator>(), holder->name() + "Hide");
  }
}

// --- contacts ---

void HoldItemOverItem::onTriggerEnter(const pc::Contact2D& contact) {
  ItemDragScript* script = ds();
  pc::SceneObject* g = contact.object.get();
  // Contacts count only while the tool is held, so one gliding home over a target after
  // ReleaseTool does nothing.
  if (!script || !script->isHoldingItem) return;
  const int i = TargetIndex(g);
  // The second test matters when the flags do not cover a target, as the code below indexes
  // itemsDone directly.
  if (i < 0 || static_cast<std::size_t>(i) >= itemsDone.size()) return;
  if (dependent() && !CheckIfNeededItemIsFinishedForCurrentObject(g)) {
    BlinkPrerequisite();
    return;
  }
  const auto at = static_cast<std::size_t>(i);
  // Remembered beyond this contact: the wait routine, the sprite operations and a sub-item's
  // search for its parent's target all read it later.
  activeGameobject = g->handle();
  // The tool is hidden at the touch; WaitForItemToFinish brings it back by setting the alpha to 1.
  if (!dependent() && graphicsDissappearWhenTargetReached && !itemsDone[at]) SetGroupAlpha(0);
  if (itemParticlePlayWhenOverItem && !itemsDone[at]) PlayOwnParticles(true);
  DropModeSteps(i, *g);
  if (!itemsDone[at] && itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate)
    PlayFromStart(anim.get(), animationName);
}

// Handles a contact for tools that are dropped on a place instead of held over it. The first block
// runs for an unfinished target, and the last one for a target finished earlier whose tool merely
// opens a pop-up.
void HoldItemOverItem::DropModeSteps(int i, pc::SceneObject& g) {
  const auto at = static_cast<std::size_t>(i);
  if (justDragToAppropriatePlace && !itemsDone[at]) {
    // Set down on its spot: heard at once, whatever the tool goes on to do there.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Place");
    if (!justOpensPopup && !needsWaitTime) itemsDone[at] = true;  // finished on contact
    // A dependent tool clears only the marks of finished targets; any other tool clears them all.
    for (std::size_t k = 0; k < indicatorImagesObjects.size(); ++k)
      if (!dependent() || (k < itemsDone.size() && itemsDone[k])) setShown(indicatorImagesObjects[k], false);
    if (opensPopup) DropOpensPopUp(i, g);
    if (opensPanel) {
      ReleaseTool();
      if (!dependent()) ShowPopUp(itemPanel, "itemPanel");
      ScheduleDisable(kFreezeSeconds);
    }
    if (itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate) PlayFromStart(anim.get(), animationName);
    if (needSpriteSetAndAnimationPlay && !opensPopup) SetSpriteForImageHolderAndPlayAnimation();
    DropWaitsOrFinishes();
    const bool popUpClosed = itemPopup && !itemPopup->activeInHierarchy();
    const bool panelClosed = itemPanel && !itemPanel->activeInHierarchy();
    // A null pop-up or panel does not count as closed, so a tool that has neither needs the third
    // test. With a pop-up still open, neither the check icon nor the parent's target is touched
    // yet.
    if (CheckIfAllItemsAreFinished() && (popUpClosed || panelClosed || (!itemPopup && !itemPanel))) {
      if (tutorialCheckImageObjectHolder) PlayCheckIcon("CheckIconFinished");
      if (!dependent()) MarkParentTargetDone();
    }
    if (!dependent() && CheckIfAllItemsAreFinished()) {
      LogStep("all targets finished on contact");
      // Tools that open a pop-up do not report from here.
      if (!opensPopup) SendNextPhase();
    }
  }
  // A pop-up tool's target is finished by the pop-up's owner; touching it again reopens it.
  if (itemsDone[at] && justDragToAppropriatePlace && justOpensPopup && !thisItemOpensMiniGame) {
    ReleaseTool();
    if (!dependent()) ShowPopUp(itemPopup, "itemPopup");
    ScheduleDisable(kFreezeSeconds);
    RestoreControls();
  }
}

// A drop of a tool that opens a pop-up: a dependent tool is only let go; another glides to its
// place first, or is let go and opens its pop-up (with opensAppropriatePanel, the target's own).
void HoldItemOverItem::DropOpensPopUp(int i, pc::SceneObject& g) {
  const auto at = static_cast<std::size_t>(i);
  if (dependent()) {
    ReleaseTool();
    ScheduleDisable(kFreezeSeconds);
    if (justOpensPopup) RestoreControls();
  } else if (goesToAppropriatePositionAndAnimate) {
    (void)startRoutine(GoToPositionAndAnimateCoroutine(g.handle(), kGlideTimeOnPosition));
  } else {
    ReleaseTool();
    // With panels per target, popupItems is indexed like targetItems, so target 2 opens entry 2.
    if (opensAppropriatePanel) {
      if (at < popupItems.size())
        ShowPopUp(popupItems[at], "popupItems entry");
      else
        pc::Log::error("HoldItemOverItem on '" + object().path() + "': no popupItems entry for target " +
                       std::to_string(i));
    } else {
      ShowPopUp(itemPopup, "itemPopup");
    }
    ScheduleDisable(kPopUpFreezeSeconds);
    if (justOpensPopup) {
      RestoreControls();
      ShowPopUp(itemPopup, "itemPopup");
    }
  }
}

// After a drop: a tool that works for a while is let go (or plays its own animation) and waits;
// one that finishes at once shows its particles.
void HoldItemOverItem::DropWaitsOrFinishes() {
  if (needsWaitTime) {
    // This tool is not released and plays its animation where it was dropped; the others are let
    // go at once.
    if (animateWhenJustDragIsTrue) {
      PlayFromStart(anim.get(), "JustDragIsTrueAnimation");
    } else {
      ReleaseTool();
      if (graphicsDissappearWhenTargetReached) {
        // A tool that vanishes must also stay where it is. Both settings last until
        // WaitForItemToFinish reverses them.
        SetGroupAlpha(0);
        if (ItemDragScript* script = ds()) script->returnToStartPosition = false;
      }
    }
    alreadyWaiting = true;
    ScheduleDisable(kFreezeSeconds);
    // A tool that opens a panel or pop-up does not start its wait here unless it is dependent. For
    // such tools the operation WaitForItemToFinishWorking starts the same routine.
    if (dependent() || (!opensPanel && !opensPopup)) (void)startRoutine(WaitForItemToFinish(waitTime));
  } else if (playFinishedItemUsingParticle && !opensPopup) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound("SmallParticle");
    PlayTargetParticles(activeGameobject.get());
  }
}

void HoldItemOverItem::onTriggerStay(const pc::Contact2D& contact) {
  ItemDragScript* script = ds();
  // Tools of the drop kind are handled completely on entering, so they leave here.
  if (!script || !script->isHoldingItem || justDragToAppropriatePlace) return;
  if (rub) {
    const pc::Vec2 axes = world().input().pointerAxes();
    // Steps without enough pointer motion add nothing, so resting a rub tool on the target makes
    // no progress.
    if (!(axes.x > kRubMinAxis || axes.y > kRubMinAxis)) return;
  }
  pc::SceneObject* g = contact.object.get();
  const int i = TargetIndex(g);
  if (i < 0) return;
  if (dependent() && !CheckIfNeededItemIsFinishedForCurrentObject(g)) {
    BlinkPrerequisite();
    return;
  }
  const auto at = static_cast<std::size_t>(i);
  if (at >= itemsDone.size() || at >= progressTimeByItem.size() || itemsDone[at]) return;
  const float step = world().time().deltaTime;
  // The entry counts down from progressTime. With a time of 2 and a speed of 1 the target needs 2
  // s of contact, and with a speed of 2 it needs 1 s. Time gathered is kept when the tool leaves
  // and comes back.
  progressTimeByItem[at] -= itemsProgressSpeed * step;
  if (fadeout) {
    if (pc::Image* image = at < fadeoutImages.size() ? fadeoutImages[at].get() : nullptr) {
      const float a = image->color.a;
      // Alpha falls at the rate of the progress: for a time of 2, a speed of 1 and a step of 0.1 s
      // it drops by 0.05. From 1 it stops at about 0.5 halfway through the work, and FinishTarget
      // later sets it to 0.
      if (a >= kFadeFloor) image->color.a = a - itemsProgressSpeed * step / progressTime;
    } else {
      pc::Log::error("HoldItemOverItem on '" + object().path() + "': no fade image for target " + g->name());
    }
  }
  if (progressTimeByItem[at] <= 0) {
    FinishTarget(i, *g);
    return;
  }
  SoundManager* sounds = SoundManager::Instance();
  // Started again only when it has ended, so the sound repeats during contact without piling up on
  // each step.
  if (sounds && soundNeedsToPlayWhenOnTarget && SoundManager::soundOn == 1 && !sounds->IsPlaying(soundName))
    sounds->PlaySound(soundName);
}

// Closes a target whose time has run out. The flag is set first because the marks loop and the
// test for the last target below both read it.
void HoldItemOverItem::FinishTarget(int i, pc::SceneObject& g) {
  const auto at = static_cast<std::size_t>(i);
  itemsDone[at] = true;
  for (std::size_t k = 0; k < indicatorImagesObjects.size() && k < itemsDone.size(); ++k)
    if (itemsDone[k]) setShown(indicatorImagesObjects[k], false);
  if (itemAnimatedWhenOverItem) PlayFromStart(anim.get(), object().name() + "Idle");
  if (fadeout && at < fadeoutImages.size())
    if (pc::Image* image = fadeoutImages[at].get()) image->color.a = 0;
  if (playFinishedItemUsingParticle) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound("SmallParticle");
    PlayTargetParticles(&g);
  }
  if (soundNeedsToPlayWhenOnTarget)
    if (SoundManager* sounds = SoundManager::Instance()) sounds->StopSound(soundName);
  if (hideTargetGraphics) {
    if (pc::SceneObject* graphics = pc::Guard(*this).child(&g, "AnimationHolder")) graphics->setActive(false);
  }
  if (itemParticlePlayWhenOverItem) PlayOwnParticles(false);
  LogStep("target finished: " + g.name());
  if (CheckIfAllItemsAreFinished()) {
    if (tutorialCheckImageObjectHolder) PlayCheckIcon("CheckIconFinished");
    LogStep("all targets finished");
    SendNextPhase();
    // Of the held tools, only those that rub pass the result on to a parent tool; drop tools do so
    // in DropModeSteps.
    if (rub) MarkParentTargetDone();
  }
}

void HoldItemOverItem::MarkParentTargetDone() {
  // The order of the two tests counts: ordinary tools stop at subItem, without the error that the
  // second test would log for a missing parent, and that second test also sets the subItemIndex
  // used below.
  if (!subItem || !CheckIfAllSubitemsAreDone()) return;
  HoldItemOverItem* parent = parentItem ? parentItem->getComponent<HoldItemOverItem>() : nullptr;
  if (!parent || subItemIndex < 0 || static_cast<std::size_t>(subItemIndex) >= parent->itemsDone.size()) {
    pc::Log::error("HoldItemOverItem on '" + object().path() + "': the parent tool has no active target to finish");
    return;
  }
  parent->itemsDone[static_cast<std::size_t>(subItemIndex)] = true;
}

void HoldItemOverItem::onTriggerExit(const pc::Contact2D& contact) {
  if (TargetIndex(contact.object.get()) < 0) return;
  // Only in this case is the active target forgotten on leaving; otherwise activeGameobject keeps
  // the last target touched.
  if (itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate) {
    PlayFromStart(anim.get(), object().name() + "Idle");
    activeGameobject.reset();
  }
  // Puts the prerequisite back to its idle state, which ends the blinking started by
  // BlinkPrerequisite.
  if (itemNeedsToBeDoneBeforeThisOne)
    if (HoldItemOverItem* prerequisite = itemThatNeedToBeDone.get())
      PlayFromStart(prerequisite->anim.get(), prerequisite->object().name() + "Idle");
  SoundManager* sounds = SoundManager::Instance();
  if (sounds && soundNeedsToPlayWhenOnTarget && sounds->IsPlaying(soundName)) sounds->StopSound(soundName);
  if (itemParticlePlayWhenOverItem) PlayOwnParticles(false);
}

// --- timed routines ---

void HoldItemOverItem::WaitForItemToFinishWorking(float time) { (void)startRoutine(WaitForItemToFinish(time)); }

pc::Routine HoldItemOverItem::WaitForItemToFinish(float time) {
  // Covers the whole course of a timed tool: controls hidden, wait, target finished, effects,
  // controls and tray given back. After a drop the tray is switched off 0.4 s later, so the wait
  // must last longer than that, or the late switch-off would undo the final
  // EnableMovementForAllItems.
  setShown(buttonsHolder, false);
  setShown(tutorialObjectHolder, true);
  co_await pc::WaitSeconds{time};
  if (needsWaitTime) {
    // The target is looked up after the wait, through activeGameobject. If that is empty by then,
    // no flag is set, but the tool still stops waiting.
    const int i = TargetIndex(activeGameobject.get());
    if (i >= 0 && static_cast<std::size_t>(i) < itemsDone.size()) itemsDone[static_cast<std::size_t>(i)] = true;
    alreadyWaiting = false;
  }
  if (graphicsDissappearWhenTargetReached) {
    SetGroupAlpha(1);
    if (ItemDragScript* script = ds()) script->returnToStartPosition = true;
  }
  // The target's flag is already set during this pause, while the report, the particles and the
  // return of the controls come after it.
  if (needsToShowClockAnimation) co_await pc::WaitSeconds{kClockSeconds};
  if (CheckIfAllItemsAreFinished()) {
    if (tutorialCheckImageObjectHolder) PlayCheckIcon("CheckIconFinished");
    LogStep("all targets finished after the wait");
    SendNextPhase();
  }
  if (playFinishedItemUsingParticle) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound("SmallParticle");
    LogStep("finished particles");
    PlayTargetParticles(activeGameobject.get());
  }
  if (hideTargetGraphics) {
    pc::SceneObject* target = activeGameobject.get();
    if (!target) pc::Guard(*this).missing(&object(), "an active target");
    if (pc::SceneObject* graphics = pc::Guard(*this).child(target, "AnimationHolder")) graphics->setActive(false);
  }
  // The extra pause comes only after the last target, and only for tools that stayed visible.
  if (CheckIfAllItemsAreFinished() && !graphicsDissappearWhenTargetReached) co_await pc::WaitSeconds{kAfterLastSeconds};
  if (thisItemMakesCharacterSad) PlayFromStart(CharacterAnimator(), "CharacterIdle");
  RestoreControls();
  EnableMovementForAllItems();
}

// Starts the glide and returns at once; the caller does not wait for the arrival.
void HoldItemOverItem::GoToPositionAndAnimate(ObjectRef targetPosition, float timeOnPosition) {
  (void)startRoutine(GoToPositionAndAnimateCoroutine(std::move(targetPosition), timeOnPosition));
}

// The stay on the place lasts kStaySeconds whatever timeOnPosition says.
pc::Routine HoldItemOverItem::GoToPositionAndAnimateCoroutine(ObjectRef targetPosition, float) {
  setShown(buttonsHolder, false);
  setShown(tutorialObjectHolder, true);
  // Dragging is switched off for the whole tray, so that the finger does not compete with the
  // glide.
  ScheduleDisable(0);
  if (ItemDragScript* script = ds()) {
    // Both flags are reversed after the loop, also when the place disappears on the way.
    script->returnToStartPosition = false;
    script->isHoldingItem = true;
  }
  while (true) {
    pc::SceneObject* place = targetPosition.get();
    if (!place) {
      pc::Log::error("HoldItemOverItem on '" + object().path() + "': the place to glide to is gone");
      break;
    }
    const pc::Vec3 here = object().position();
    const pc::Vec3 there = place->position();
    // From 2000 units away the first step leaves 400 and the second lands on the place, with a
    // pause of 0.02 s after each. The place is read anew each time, so the glide follows one that
    // moves.
    if (pc::Vec2::distance(here.xy(), there.xy()) > kGlideSnapDistance) {
      object().setPosition(moveTowards(here, there, kGlideStep));
      co_await pc::WaitSeconds{kGlideStepSeconds};
      continue;
    }
    // The distance test looks at x and y only, so this line also takes over the exact depth and
    // removes the last 10 units or less.
    object().setPosition(there);
    if (itemAnimatedWhenOverItem) PlayFromStart(anim.get(), animationName);
    co_await pc::WaitSeconds{kStaySeconds};
    break;
  }
  // Tested here because a glide tool may have no animator, and PlayFromStart would log an error
  // for that.
  if (anim) PlayFromStart(anim.get(), object().name() + "Idle");
  if (ItemDragScript* script = ds()) {
    script->isHoldingItem = false;
    script->returnToStartPosition = true;
  }
  if (opensPopup) {
    ShowPopUp(itemPopup, "itemPopup");
    ScheduleDisable(0);
    if (justOpensPopup) RestoreControls();
  }
  for (std::size_t k = 0; k < indicatorImagesObjects.size() && k < itemsDone.size(); ++k)
    if (!itemsDone[k]) setShown(indicatorImagesObjects[k], false);
  EnableMovementForAllItems();
}

// --- sprite operations ---

void HoldItemOverItem::SetSpriteForImageHolderAndPlayAnimation() {
  pc::SceneObject* target = activeGameobject.get();
  const pc::Guard need(*this);
  if (!target) {
    need.missing(&object(), "an active target");
    return;
  }
  LogStep("animating " + target->name());
  // The state's name is built from the target's: a target called "Knee" must have a "KneeActive"
  // state on its "AnimationHolder". No sprite is changed here.
  pc::Animator* animator = need.component<pc::Animator>(target, "AnimationHolder");
  if (!animator) return;
  PlayFromStart(animator, target->name() + "Active");
}

void HoldItemOverItem::SetPlasterSprite() {
  // Without a sprite the operation does nothing and logs nothing, so it can be bound to tools that
  // have none.
  if (!spriteThatNeedsToBeSet) return;
  const pc::Guard need(*this);
  pc::SceneObject* target = activeGameobject.get();
  if (!target) need.missing(&object(), "an active target");
  pc::SceneObject* plaster = need.child(target, "Cut/Plaster");
  pc::Image* image = need.component<pc::Image>(plaster);
  if (!image) return;
  image->sprite = spriteThatNeedsToBeSet;
  // Shown after the sprite is set, so the plaster does not appear with its former picture.
  plaster->setActive(true);
}

void HoldItemOverItem::SetThermometerSprite() {
  if (!spriteThatNeedsToBeSet) return;
  const pc::Guard need(*this);
  pc::SceneObject* target = activeGameobject.get();
  if (!target) need.missing(&object(), "an active target");
  pc::Image* image = need.component<pc::Image>(target, "AnimationHolder/ItemHolder/ThermometerImage");
  pc::SceneObject* first = target ? target->child(0) : nullptr;
  if (target && !first) need.missing(target, "a first child");
  pc::Animator* animator = need.component<pc::Animator>(first);
  // Both parts are looked up before anything changes, so a target that lacks one is left as it
  // was.
  if (!image || !animator) return;
  image->sprite = spriteThatNeedsToBeSet;
  PlayFromStart(animator, "ThermometerPlaceActive");
}

// --- helpers ---

void HoldItemOverItem::ReleaseTool() {
  // After this the contact handlers for entering and staying ignore the tool until something sets
  // isHoldingItem again.
  if (ItemDragScript* script = ds()) {
    script->isHoldingItem = false;
    script->returningToStartPosition = true;
  }
}

void HoldItemOverItem::ShowPopUp(const ObjectRef& popUp, const char* what) {
  const pc::Guard need(*this);
  MenuManager* menus = need.component<MenuManager>(need.object(world(), "Canvas"));
  // The text in `what` serves only the log, where it names the field that was left empty.
  if (!menus || !popUp) {
    if (menus) need.missing(&object(), "a pop-up on " + std::string(what));
    return;
  }
  menus->ShowPopUpMenu(popUp);
}

void HoldItemOverItem::SendNextPhase() {
  pc::SceneObject* manager = pc::Guard(*this).object(world(), "MiniGameManager");
  if (!manager) return;
  // The phase change is requested by operation name, so this tool needs no knowledge of the
  // particular game's manager class.
  if (!manager->sendMessage("NextPhase"))
    pc::Log::error("HoldItemOverItem on '" + object().path() + "': nothing on \"MiniGameManager\" takes NextPhase");
}

void HoldItemOverItem::SetGroupAlpha(float alpha) {
  auto* group = object().getComponent<pc::CanvasGroup>();
  // The group is added on first use, so a tool need not carry one in the scene.
  if (!group) group = object().addComponent<pc::CanvasGroup>();
  group->alpha = alpha;
}

void HoldItemOverItem::BlinkPrerequisite() {
  HoldItemOverItem* prerequisite = itemThatNeedToBeDone.get();
  pc::Animator* animator = prerequisite ? prerequisite->anim.get() : nullptr;
  if (!animator) {
    pc::Log::error("HoldItemOverItem on '" + object().path() +
                   "': the prerequisite tool has no state machine to blink");
    return;
  }
  // onTriggerStay calls this on each step of contact; without the test the blinking would start
  // over every time and stay on its first frame.
  if (!animator->isInState("ItemBlinking")) animator->play("ItemBlinking", 0, 0);
}

void HoldItemOverItem::PlayCheckIcon(const char* state) {
  pc::SceneObject* holder = tutorialCheckImageObjectHolder.get();
  pc::SceneObject* first = holder ? holder->child(0) : nullptr;
  PlayFromStart(first ? first->getComponent<pc::Animator>() : nullptr, state);
}

void HoldItemOverItem::PlayOwnParticles(bool play) {
  auto* particles = pc::Guard(*this).component<pc::ParticleSystem>(&object(), "ParticleHolder");
  if (!particles) return;
  if (play)
    particles->play(true);
  else
    particles->stop(true);
}

void HoldItemOverItem::PlayTargetParticles(pc::SceneObject* target) {
  const pc::Guard need(*this);
  if (!target) need.missing(&object(), "an active target");
  auto* particles = need.component<pc::ParticleSystem>(target, "ParticleHolder");
  if (!particles) return;
  particles->play(true);
}

// Null is accepted and logged, so callers can hand over the result of a lookup without testing it
// first.
void HoldItemOverItem::PlayFromStart(pc::Animator* animator, std::string_view state) const {
  if (!animator) {
    pc::Log::error("HoldItemOverItem on '" + object().path() + "': no state machine to play \"" + std::string(state) +
                   "\"");
    return;
  }
  animator->play(state, 0, 0);
}

pc::Animator* HoldItemOverItem::CharacterAnimator() const {
  const pc::Guard need(*this);
  pc::SceneObject* holder = need.child(need.object(world(), "Canvas"), "MainPanel/CharacterHolder");
  // The character is found by its place among the children, not by name, so whichever object is
  // first below the holder's first child is used.
  pc::SceneObject* first = holder ? holder->child(0) : nullptr;
  pc::SceneObject* character = first ? first->child(0) : nullptr;
  if (holder && !character) need.missing(holder, "a character (the first child of its first child)");
  return need.component<pc::Animator>(character);
}

PC_REGISTER_TYPE(HoldItemOverItem, [](pc::TypeBuilder<HoldItemOverItem>& t) {
  using H = HoldItemOverItem;
  // Run-time lists such as itemsDone, progressTimeByItem and targetIndices are absent here, since
  // PickTargets and ReplayDrawOn build them.
  t.field("allTargetItems", &H::allTargetItems)
      .field("targetItemsCountMin", &H::targetItemsCountMin)
      .field("targetItemsCountMax", &H::targetItemsCountMax)
      .field("targetItems", &H::targetItems)
      .field("progressTime", &H::progressTime)
      .field("itemsProgressSpeed", &H::itemsProgressSpeed)
      .field("itemAnimatedWhenOverItem", &H::itemAnimatedWhenOverItem)
      .field("anim", &H::anim)
      .field("animationName", &H::animationName)
      .field("itemParticlePlayWhenOverItem", &H::itemParticlePlayWhenOverItem)
      .field("itemParticlePlayWhenGrabed", &H::itemParticlePlayWhenGrabed)
      .field("playAnimationWhenGrabbed", &H::playAnimationWhenGrabbed)
      .field("grabbedAnimationName", &H::grabbedAnimationName)
      .field("fadeout", &H::fadeout)
      .field("allFadeoutImages", &H::allFadeoutImages)
      .field("allIndicatorImagesObjectHolders", &H::allIndicatorImagesObjectHolders)
      .field("playFinishedItemUsingParticle", &H::playFinishedItemUsingParticle)
      .field("hideTargetGraphics", &H::hideTargetGraphics)
      .field("soundNeedsToPlayWhenOnTarget", &H::soundNeedsToPlayWhenOnTarget)
      .field("soundName", &H::soundName)
      .field("thisItemMakesCharacterSad", &H::thisItemMakesCharacterSad)
      .field("showAdditionalItem", &H::showAdditionalItem)
      .field("additionalObjectHolder", &H::additionalObjectHolder)
      .field("graphicsDissappearWhenTargetReached", &H::graphicsDissappearWhenTargetReached)
      .field("rub", &H::rub)
      .field("justDragToAppropriatePlace", &H::justDragToAppropriatePlace)
      .field("animateWhenJustDragIsTrue", &H::animateWhenJustDragIsTrue)
      .field("opensPopup", &H::opensPopup)
      .field("itemPopup", &H::itemPopup)
      .field("justOpensPopup", &H::justOpensPopup)
      .field("opensAppropriatePanel", &H::opensAppropriatePanel)
      .field("popupItems", &H::popupItems)
      .field("thisItemOpensMiniGame", &H::thisItemOpensMiniGame)
      .field("opensPanel", &H::opensPanel)
      .field("itemPanel", &H::itemPanel)
      .field("needsWaitTime", &H::needsWaitTime)
      .field("waitTime", &H::waitTime)
      .field("needsToShowClockAnimation", &H::needsToShowClockAnimation)
      .field("goesToAppropriatePositionAndAnimate", &H::goesToAppropriatePositionAndAnimate)
      .field("needSpriteSetAndAnimationPlay", &H::needSpriteSetAndAnimationPlay)
      .field("spriteThatNeedsToBeSet", &H::spriteThatNeedsToBeSet)
      .field("tutorialObjectHolder", &H::tutorialObjectHolder)
      .field("tutorialImageHolder", &H::tutorialImageHolder)
      .field("thisItemTutorialImage", &H::thisItemTutorialImage)
      .field("tutorialCheckImageObjectHolder", &H::tutorialCheckImageObjectHolder)
      .field("buttonsHolder", &H::buttonsHolder)
      .field("itemDependsOnThisItem", &H::itemDependsOnThisItem)
      .field("itemThatDependsOnThisItem", &H::itemThatDependsOnThisItem)
      .field("itemNeedsToBeDoneBeforeThisOne", &H::itemNeedsToBeDoneBeforeThisOne)
      .field("itemThatNeedToBeDone", &H::itemThatNeedToBeDone)
      .field("subItem", &H::subItem)
      .field("parentItem", &H::parentItem)
      .op("EnableMovementForAllItems", &H::EnableMovementForAllItems)
      .op("WaitForItemToFinishWorking", &H::WaitForItemToFinishWorking)
      .op("SetSpriteForImageHolderAndPlayAnimation", &H::SetSpriteForImageHolderAndPlayAnimation)
      .op("SetPlasterSprite", &H::SetPlasterSprite)
      .op("SetThermometerSprite", &H::SetThermometerSprite);
});

}  // namespace game
