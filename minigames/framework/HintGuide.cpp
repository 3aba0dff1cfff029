#include "minigames/framework/HintGuide.h"

#include <algorithm>
#include <cmath>

#include "interaction/HoldItemOverItem.h"
#include "interaction/PopupItem.h"
#include "platform/animation/Animator.h"
#include "platform/base/Color.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/core/WorldObserver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

HintGuide::Gesture gestureNamed(const std::string& name, const std::string& where) {
  if (name == "tap") return HintGuide::Gesture::Tap;
  if (name == "drag") return HintGuide::Gesture::Drag;
  if (name == "rub") return HintGuide::Gesture::Rub;
  if (name == "hold") return HintGuide::Gesture::Hold;
  pc::Log::error(where + ": unknown hint gesture '" + name + "' (tap, drag, rub or hold); a tap is shown");
  return HintGuide::Gesture::Tap;
}

// The part of each loop of the gesture's state (0 to 1) in which the hand travels from the start
// to the target; the clips press before it and rub, hold or release after it.
struct Travel {
  float begin, end;
};
Travel travelOf(HintGuide::Gesture g) {
  switch (g) {
    case HintGuide::Gesture::Tap: return {0, 0};
    case HintGuide::Gesture::Drag: return {0.1f, 0.6f};
    case HintGuide::Gesture::Rub:
    case HintGuide::Gesture::Hold: return {0.1f, 0.35f};
  }
  return {0, 0};
}

// The middle of an object's rectangle, or its position when it has none.
pc::Vec2 centreOf(const pc::SceneObject& o) {
  if (o.hasRect()) {
    const auto c = o.worldCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  const pc::Vec3 p = o.position();
  return {p.x, p.y};
}

HintGuide::Gesture gestureOfTool(const HoldItemOverItem& hold) {
  if (hold.rub) return HintGuide::Gesture::Rub;
  return hold.justDragToAppropriatePlace ? HintGuide::Gesture::Drag : HintGuide::Gesture::Hold;
}

bool shown(const pc::Handle<pc::SceneObject>& o) {
  const pc::SceneObject* p = o.get();
  return p && p->activeInHierarchy();
}

// The first choice a pop-up offers: a shown button the child can tap that is neither padlocked
// (a locked PopupItem, which asks for a video) nor the pop-up's close button.
pc::SceneObject* firstChoice(pc::SceneObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  const auto* button = o.getComponent<pc::Button>();
  const auto* item = o.getComponent<PopupItem>();
  if (button && button->isActiveAndEnabled() && button->isInteractable() && o.name() != "ButtonClose" &&
      !(item && item->locked))
    return &o;
  for (const pc::SceneObject::Ptr& c : o.children())
    if (pc::SceneObject* found = firstChoice(*c)) return found;
  return nullptr;
}

pc::SceneObject* firstActiveChild(pc::SceneObject& parent) {
  for (const pc::SceneObject::Ptr& c : parent.children())
    if (c->activeInHierarchy()) return c.get();
  return nullptr;
}

}  // namespace

HintGuide* HintGuide::Of(pc::World& world) {
  pc::SceneObject* canvas = world.find("Canvas");
  pc::SceneObject* holder = canvas ? canvas->findChild("TutorialHolder") : nullptr;
  return holder ? holder->getComponent<HintGuide>() : nullptr;
}

void HintGuide::Guide(std::string state, float wait) {
  SetHandVisible(false);
  SetStep(state);
  if (!HintsOver()) PlayState(state);
  firstWait_ = wait;
}

void HintGuide::GuideTool(pc::Handle<pc::SceneObject> tool, float wait) {
  const pc::Guard need(*this);
  if (!tool) need.missing(&object(), "a tray tool to hint");
  auto* hold = need.component<HoldItemOverItem>(tool.get());
  if (!hold) {
    Stop();
    return;
  }
  const Gesture g = gestureOfTool(*hold);
  Guide(g == Gesture::Rub ? "HintRub" : g == Gesture::Drag ? "HintDrag" : "HintHold", wait);
  gesture_ = g;
  tool_ = tool;
  fromPath_.clear();
  toPath_.clear();
}

void HintGuide::Progress() {
  SetHandVisible(false);
  quietFor_ = 0;
  firstWait_ = -1;
}

void HintGuide::Stop() {
  SetHandVisible(false);
  hasStep_ = false;
  tool_ = {};
}

void HintGuide::SetStep(const std::string& state) {
  state_ = state;
  hasStep_ = true;
  tool_ = {};
  popUpChoice_ = {};  // a pop-up still open is taken up again, over the new step's state
  quietFor_ = 0;
  sinceStep_ = 0;
  firstWait_ = -1;
  heldBackLogged_ = false;
  gesture_ = Gesture::Tap;
  fromPath_.clear();
  toPath_.clear();
  const auto it = std::find(stepStates.begin(), stepStates.end(), state);
  if (it == stepStates.end()) return;
  const auto i = static_cast<std::size_t>(it - stepStates.begin());
  const std::string where = object().path() + " step " + state;
  if (i < stepFrom.size()) fromPath_ = stepFrom[i];
  if (i < stepTo.size()) toPath_ = stepTo[i];
  if (i < stepGestures.size() && stepGestures[i] == "tool") {
    // A tray tool named by stepFrom: its own targets and way of working.
    const pc::Guard need(*this);
    pc::SceneObject* tool = Resolve(fromPath_);
    if (!tool) need.missing(&object(), "a tool at Canvas/" + fromPath_ + " for the step " + state);
    auto* hold = need.component<HoldItemOverItem>(tool);
    if (!hold) return;
    gesture_ = gestureOfTool(*hold);
    tool_ = tool->handle();
    return;
  }
  if (i < stepGestures.size()) gesture_ = gestureNamed(stepGestures[i], where);
}

void HintGuide::update() {
  if (!hasStep_ || HintsOver()) return;
  const float dt = world().time().deltaTime;
  sinceStep_ += dt;
  FollowPopUp();
  const bool due =
      popUpChoice_ ? popUpFirstDue_ && quietFor_ >= kFirstShowSeconds : firstWait_ >= 0 && sinceStep_ >= firstWait_;
  // The child is busy: with the pointer (acting) or with a pop-up that offers no choice to show.
  const char* busy = world().input().pointerHeld()  ? "the child holds the pointer"
                     : PopUpOpen() && !popUpChoice_ ? "a pop-up is open"
                                                    : nullptr;
  if (busy) {
    SetHandVisible(false);
    if (due && !heldBackLogged_) {
      heldBackLogged_ = true;
      pc::Log::info(object().path() + ": hint " + state_ + " waits: " + busy);
    }
    quietFor_ = 0;  // the quiet spell starts when the child is free again
    return;
  }
  quietFor_ += dt;
  const Places places = CurrentPlaces();
  if (!places.ok) {
    SetHandVisible(false);
    return;
  }
  if (visible_) {
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) SetHandVisible(false);
  } else if (due || quietFor_ >= kRepeatSeconds) {
    SetHandVisible(true);
  }
  if (visible_) Place(places);
}

// A pop-up that opens over the step offers a choice: while it is open the hand taps its first
// choice; when it closes the step's own state comes back.
void HintGuide::FollowPopUp() {
  pc::SceneObject* canvas = world().find("Canvas");
  pc::SceneObject* popUps = PopUpOpen() && canvas ? canvas->findChild("PopUps") : nullptr;
  pc::SceneObject* choice = popUps ? firstChoice(*popUps) : nullptr;
  if (choice == popUpChoice_.get()) return;
  const bool entering = choice && !popUpChoice_;
  const bool leaving = !choice && popUpChoice_;
  popUpChoice_ = choice ? choice->handle() : pc::Handle<pc::SceneObject>{};
  if (!entering && !leaving) return;  // another choice of the same pop-up
  SetHandVisible(false);
  quietFor_ = 0;
  popUpFirstDue_ = entering;
  if (!HintsOver()) PlayState(choice ? "HintTap" : state_);
}

bool HintGuide::PopUpOpen() const {
  pc::SceneObject* canvas = world().find("Canvas");
  if (!canvas) return false;
  for (const char* holder : {"PopUps", "InGamePanels"}) {
    pc::SceneObject* h = canvas->findChild(holder);
    if (h && h->activeInHierarchy() && firstActiveChild(*h) != nullptr) return true;
  }
  return false;
}

void HintGuide::ShowWhenFree() {
  if (world().input().pointerHeld() || PopUpOpen()) {
    firstWait_ = 0;  // at the release
    return;
  }
  SetHandVisible(true);
}

void HintGuide::onDisable() {
  // A hidden holder hides its hand too; say so, so a trace never keeps a hand shown.
  if (visible_) {
    visible_ = false;
    world().notify([&](pc::WorldObserver& o) { o.hint("hide", object().path()); });
  }
}

pc::SceneObject* HintGuide::Resolve(const std::string& path) const {
  if (path.empty()) return nullptr;
  pc::SceneObject* canvas = world().find("Canvas");
  if (!canvas) return nullptr;
  const bool child = path.size() > 2 && path.compare(path.size() - 2, 2, "/*") == 0;
  pc::SceneObject* o = canvas->find(child ? path.substr(0, path.size() - 2) : path);
  if (o && child) o = firstActiveChild(*o);
  return o;
}

HintGuide::Places HintGuide::CurrentPlaces() const {
  Places p;
  const pc::Vec3 own = object().position();
  p.from = p.to = {own.x, own.y};
  if (pc::SceneObject* choice = popUpChoice_.get()) {
    p.from = p.to = centreOf(*choice);
    p.ok = choice->activeInHierarchy();
    p.gesture = Gesture::Tap;
    return p;
  }
  p.gesture = gesture_;
  if (pc::SceneObject* tool = tool_.get()) {
    auto* hold = tool->getComponent<HoldItemOverItem>();
    if (!hold || !tool->activeInHierarchy()) return p;
    // While the tool's pop-up or panel is open, or it works on its own, the child has nothing
    // to do with it.
    if (shown(hold->itemPopup) || shown(hold->itemPanel) || hold->alreadyWaiting) return p;
    for (std::size_t i = 0; i < hold->targetItems.size(); ++i) {
      pc::SceneObject* target = hold->targetItems[i].get();
      const bool done = i < hold->itemsDone.size() && hold->itemsDone[i];
      if (!done && target && target->activeInHierarchy()) {
        p.from = centreOf(*tool);
        p.to = centreOf(*target);
        p.ok = true;
        return p;
      }
    }
    return p;
  }
  if (toPath_.empty() && fromPath_.empty()) {
    p.ok = true;  // a hint the scene placed itself
    return p;
  }
  pc::SceneObject* to = Resolve(toPath_);
  pc::SceneObject* from = Resolve(fromPath_);
  if ((!toPath_.empty() && (!to || !to->activeInHierarchy())) ||
      (!fromPath_.empty() && (!from || !from->activeInHierarchy())))
    return p;
  p.to = to ? centreOf(*to) : centreOf(*from);
  p.from = from ? centreOf(*from) : p.to;
  p.ok = true;
  return p;
}

void HintGuide::Place(const Places& places) {
  const auto* animator = object().getComponent<pc::Animator>();
  const Travel travel = travelOf(places.gesture);
  float along = 1;
  if (travel.end > travel.begin && animator) {
    const float loop = animator->normalizedTime() - std::floor(animator->normalizedTime());
    const float u = std::clamp((loop - travel.begin) / (travel.end - travel.begin), 0.0f, 1.0f);
    along = u * u * (3 - 2 * u);  // eased in and out
  }
  const pc::Vec2 at = places.from + (places.to - places.from) * along;
  const pc::Vec3 own = object().position();
  object().setPosition({at.x, at.y, own.z});
}

void HintGuide::PlayState(const std::string& state) {
  if (auto* animator = pc::Guard(*this).component<pc::Animator>(&object())) animator->play(state);
}

void HintGuide::SetHandVisible(bool visible) {
  pc::SceneObject* hand = object().child(0);
  pc::Image* image = hand ? hand->getComponent<pc::Image>() : nullptr;
  if (!image) {
    if (!noHandLogged_) pc::Guard(*this).missing(hand ? hand : &object(), hand ? "component Image" : "a first child");
    noHandLogged_ = true;
    return;
  }
  image->color = pc::Color::white().withAlpha(visible ? 1.0f : 0.0f);
  if (visible) {
    shownFor_ = 0;
    quietFor_ = 0;
    if (popUpChoice_)
      popUpFirstDue_ = false;
    else
      firstWait_ = -1;
  }
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) Place(CurrentPlaces());
  world().notify([&](pc::WorldObserver& o) { o.hint(visible ? "show" : "hide", object().path()); });
}

// The station games carry the guide itself: they have no stored tutorial flag.
PC_REGISTER_TYPE(HintGuide, [](pc::TypeBuilder<HintGuide>& t) {
  t.field("stepStates", &HintGuide::stepStates)
      .field("stepGestures", &HintGuide::stepGestures)
      .field("stepFrom", &HintGuide::stepFrom)
      .field("stepTo", &HintGuide::stepTo)
      .op("Progress", &HintGuide::Progress)
      .op("Stop", &HintGuide::Stop);
});

}  // namespace game
