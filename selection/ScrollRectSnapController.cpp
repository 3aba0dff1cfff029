/*
 * Keeps a list of equal cells resting on one element at a time. On creation it settles cell size
 * and spacing with the grid, collects the children and computes one snap position per element.
 * Each update then either starts a glide to the closest snap position or tracks the nearest
 * element, and refreshes scales and arrows. The arrow buttons use the same glide through
 * newLerpPosition and lerping, while buttonPressed shuts out further steps for a moment.
 */
#include "selection/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "sound/SoundManager.h"

namespace game {

void ScrollRectSnapController::awake() {
  buttonPressed = false;
  lerping = false;
  currentCharacter = 0;

  pc::SceneObject& content = object();
  pc::GridLayoutGroup* grid = content.getComponent<pc::GridLayoutGroup>();
  // A size set on the grid wins; a grid left at zero takes this component's size instead, so both
  // agree before the view is cut to one cell.
  if (grid && !(grid->cellSize == pc::Vec2{0, 0})) {
    cellSizeX = grid->cellSize.x;
    cellSizeY = grid->cellSize.y;
  } else if (grid) {
    grid->cellSize = {cellSizeX, cellSizeY};
  }

  pc::SceneObject* view = content.parent();
  if (view) {
    view->setSizeDelta({cellSizeX, cellSizeY});
    scroll_ = view->component<pc::ScrollRect>();
  }
  if (scroll_) {
    scroll_->horizontal = horizontalList;
    scroll_->vertical = !horizontalList;
  }
  if (grid) layOutGrid(*grid);
  const float cell = horizontalList ? cellSizeX : cellSizeY;
  // Computed after layOutGrid, which may replace spacing. Cell 200 and spacing 20 give 110, half
  // the distance between two snap positions.
  currentCharCheckTemp = (cell + spacing) * 0.5f;

  for (const auto& child : content.children()) listOfCharacters.push_back(child->handle());
  placeSnapPoints(cell);
  for (std::size_t i = 0; i < listOfCharacters.size(); ++i) {
    const float s = i == 0 ? focusedElementScale : unfocusedElementsScale;
    if (auto* e = listOfCharacters[i].get()) e->setLocalScale({s, s, 1});
  }
}

// One row (or column) of cells along the scroll direction; a spacing set on the grid wins over
// this component's own.
void ScrollRectSnapController::layOutGrid(pc::GridLayoutGroup& grid) {
  if (grid.spacing == pc::Vec2{0, 0})
    grid.spacing = horizontalList ? pc::Vec2{spacing, 0} : pc::Vec2{0, spacing};
  else if (horizontalList && grid.spacing.x != 0)
    spacing = grid.spacing.x;
  else if (!horizontalList && grid.spacing.y != 0)
    spacing = grid.spacing.y;
  grid.startAxis = horizontalList ? pc::GridLayoutGroup::Axis::Vertical : pc::GridLayoutGroup::Axis::Horizontal;
  grid.constraint = horizontalList ? pc::GridLayoutGroup::Constraint::FixedRowCount
                                   : pc::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 1;
}

// Sizes the content to hold every element and puts a snap point on each, the first element's
// centred in the view.
void ScrollRectSnapController::placeSnapPoints(float cell) {
  pc::SceneObject& content = object();
  snapPositions.clear();
  const auto n = static_cast<float>(listOfCharacters.size());
  const float length = n * cell + spacing * (n - 1);
  pc::Vec2 anchored = content.anchoredPosition();
  if (horizontalList) {
    content.setSizeDelta({length, cellSizeY});
    anchored.x = length - 2 * spacing;
  } else {
    content.setSizeDelta({cellSizeX, length});
    anchored.y = -(length - 2 * spacing);
  }
  content.setAnchoredPosition(anchored);

  // Three cells of 200 with spacing 20 make a length of 640, so the first centre is 320 - 100 =
  // 220 and the list becomes 220, 0, -220.
  float snap = length * 0.5f - cell * 0.5f;
  for (std::size_t i = 0; i < listOfCharacters.size(); ++i) {
    snapPositions.push_back(snap);
    snap -= cell + spacing;
  }
}

float ScrollRectSnapController::along() const {
  const pc::Vec3 p = object().localPosition();
  return horizontalList ? p.x : p.y;
}

// Snap positions run from high to low. In a row that is element order, but in a column the highest
// belongs to the last element: of three, snap 0 is element 2.
int ScrollRectSnapController::elementOfSnap(int snap) const {
  return horizontalList ? snap : static_cast<int>(snapPositions.size()) - 1 - snap;
}

float ScrollRectSnapController::snapOf(int element) const {
  const int i = elementOfSnap(element);  // the mapping is its own inverse
  // An element without a snap position yields the present position, so a glide to it would not
  // move along the list.
  if (i < 0 || static_cast<std::size_t>(i) >= snapPositions.size()) return along();
  return snapPositions[static_cast<std::size_t>(i)];
}

// Each window reaches half a step both ways and one unit further at its lower edge, so neighbours
// overlap and rounding leaves no gap. For 220, 0, -220 and h 110 the first holds 109 < p <= 330
// and the second -111 < p <= 110; 109.5 fits both and goes to the first. Beyond the outer windows,
// as at 340, the result is -1.
int ScrollRectSnapController::hitAt(float p) const {
  const float h = currentCharCheckTemp;
  for (std::size_t i = 0; i < snapPositions.size(); ++i)
    if (snapPositions[i] - h - 1 < p && p <= snapPositions[i] + h) return static_cast<int>(i);
  return -1;
}

void ScrollRectSnapController::SetCurrentCharacter() {
  const int hit = hitAt(along());
  if (hit >= 0) currentCharacter = elementOfSnap(hit);
}

// At rest this runs again on every update: the glide ends in the same frame and holds the content
// on its snap position.
void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
  const int hit = hitAt(along());
  if (hit < 0) return;
  const float snap = snapPositions[static_cast<std::size_t>(hit)];
  newLerpPosition = horizontalList ? pc::Vec3{snap, 0, 0} : pc::Vec3{0, snap, 0};
  lerping = true;
  currentCharacter = elementOfSnap(hit);
}

void ScrollRectSnapController::update() {
  const pc::Input& input = world().input();
  // A press during the button lock is not taken as a drag, since that would overwrite the target
  // step has set.
  if ((input.pointerDownThisFrame() || input.pointerHeld()) && !buttonPressed) {
    holdingRect = true;
    SetCurrentCharacter();
    // A drag that catches a running glide retargets it to where the content is now, so the glide
    // ends in this same update instead of pulling against the finger.
    newLerpPosition = object().localPosition();
  }
  if (input.pointerUpThisFrame()) holdingRect = false;

  const float speed = scroll_ ? (horizontalList ? scroll_->velocity.x : scroll_->velocity.y) : 0.0f;
  // No snap starts during a glide, a drag or a fast fling; the current element is then only
  // tracked. Without a ScrollRect the speed counts as 0.
  if (!lerping && !holdingRect && std::fabs(speed) < 100)
    SetLerpPositionToClosestSnapPoint();
  else
    SetCurrentCharacter();

  applyScales();

  if (lerping) {
    // The remaining way shrinks by a fraction each frame and would not quite reach zero, so under
    // 1 unit it jumps to the target. At 0.2 a way of 220 goes to 176, then 140.8, and ends on the
    // 25th frame.
    pc::Vec3 p = pc::Vec3::lerp(object().localPosition(), newLerpPosition, lerpingSpeed);
    object().setLocalPosition(p);
    if (pc::Vec3::distance(p, newLerpPosition) < 1.0f) {
      object().setLocalPosition(newLerpPosition);
      if (scroll_) scroll_->velocity = {0, 0};
      lerping = false;
      // applyScales touches only the current element and its neighbours; this brings those further
      // off to the resting scale too.
      const float u = unfocusedElementsScale;
      for (std::size_t i = 0; i < listOfCharacters.size(); ++i)
        if (static_cast<int>(i) != currentCharacter)
          if (auto* e = listOfCharacters[i].get()) e->setLocalScale({u, u, 1});
    }
  }

  updateButtons();
}

// The scale falls in a straight line from focused at the centre to unfocused one full step away.
// With 1.0, 0.7 and a step of 220, distance 0 gives 1.0, 110 gives 0.85 and 220 gives 0.7.
void ScrollRectSnapController::applyScales() {
  const float f = focusedElementScale, u = unfocusedElementsScale;
  const float twoH = std::fabs(2 * currentCharCheckTemp);
  if (twoH == 0) return;
  const int count = static_cast<int>(listOfCharacters.size());
  for (int e = currentCharacter - 1; e <= currentCharacter + 1; ++e) {
    if (e < 0 || e >= count) continue;
    pc::SceneObject* element = listOfCharacters[static_cast<std::size_t>(e)].get();
    if (!element) continue;
    // Past two half steps an element counts as fully away: the straight-line formula would make
    // it grow again as it moves further off.
    const float d = std::min(std::fabs(along() - snapOf(e)), twoH);
    const float s = std::max(u, std::fabs(d * (f - u) / twoH - f));
    element->setLocalScale({s, s, 1});
  }
}

void ScrollRectSnapController::updateButtons() {
  if (snapPositions.empty()) return;
  const float p = along(), g = spacing * 0.5f;
  const bool pastLast = p > snapPositions.back() + g;   // not yet at the lowest snap position
  const bool atFirst = p >= snapPositions.front() - g;  // at (or beyond) the highest one
  // Forward moves a row's content to lower positions but a column's to higher ones. With snaps
  // 220, 0, -220 and spacing 20, the arrow towards the low end greys out at -210 and below, the
  // other at 210 and above.
  pc::Handle<pc::SceneObject>& towardsLow = horizontalList ? forwardButton : backwardButton;
  pc::Handle<pc::SceneObject>& towardsHigh = horizontalList ? backwardButton : forwardButton;
  if (pastLast)
    SetButtonActive(towardsLow);
  else
    SetButtonInactive(towardsLow);
  if (atFirst)
    SetButtonInactive(towardsHigh);
  else
    SetButtonActive(towardsHigh);
}

void ScrollRectSnapController::SetButtonActive(pc::Handle<pc::SceneObject> button) {
  if (!button) return;
  if (auto* image = button->getComponent<pc::Image>()) image->color = {1, 1, 1, 1};
  if (auto* b = button->getComponent<pc::Button>()) b->interactable = true;
}

void ScrollRectSnapController::SetButtonInactive(pc::Handle<pc::SceneObject> button) {
  if (!button) return;
  if (auto* image = button->getComponent<pc::Image>()) image->color = {1, 1, 1, 0.3f};
  if (auto* b = button->getComponent<pc::Button>()) b->interactable = false;
}

// Callers check the lock and the ends of the list first. The target is fixed here, so it holds
// even though update sets currentCharacter back to the old element until the content passes the
// halfway point.
void ScrollRectSnapController::step(int delta) {
  buttonPressed = true;
  currentCharacter += delta;
  const pc::Vec3 p = object().localPosition();
  const float target = snapOf(currentCharacter);
  newLerpPosition = horizontalList ? pc::Vec3{target, p.y, 0} : pc::Vec3{p.x, target, 0};
  lerping = true;
  startRoutine(ButtonPressed());
}

void ScrollRectSnapController::BackwardButtonPressed() {
  clickSound();
  if (currentCharacter < 1 || buttonPressed) return;
  step(-1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
  clickSound();
  if (currentCharacter >= static_cast<int>(listOfCharacters.size()) - 1 || buttonPressed) return;
  step(+1);
}

void ScrollRectSnapController::clickSound() {
  // Every tap on an arrow clicks, also at the end of the row: the child hears the tap landed.
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

// The lock ends by time alone, whether or not the glide has arrived.
pc::Routine ScrollRectSnapController::ButtonPressed() {
  co_await pc::WaitSeconds{0.4f};
  buttonPressed = false;
}

// Working state such as snapPositions and lerping is not registered; awake sets it up.
PC_REGISTER_TYPE(ScrollRectSnapController, [](pc::TypeBuilder<ScrollRectSnapController>& t) {
  t.field("cellSizeX", &ScrollRectSnapController::cellSizeX)
      .field("cellSizeY", &ScrollRectSnapController::cellSizeY)
      .field("spacing", &ScrollRectSnapController::spacing)
      .field("lerpingSpeed", &ScrollRectSnapController::lerpingSpeed)
      .field("focusedElementScale", &ScrollRectSnapController::focusedElementScale)
      .field("unfocusedElementsScale", &ScrollRectSnapController::unfocusedElementsScale)
      .field("listOfCharacters", &ScrollRectSnapController::listOfCharacters)
      .field("horizontalList", &ScrollRectSnapController::horizontalList)
      .field("backwardButton", &ScrollRectSnapController::backwardButton)
      .field("forwardButton", &ScrollRectSnapController::forwardButton)
      .op("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed)
      .op("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed)
      .op("SetLerpPositionToClosestSnapPoint", &ScrollRectSnapController::SetLerpPositionToClosestSnapPoint)
      .op("SetCurrentCharacter", &ScrollRectSnapController::SetCurrentCharacter)
      .op("SetButtonActive", &ScrollRectSnapController::SetButtonActive)
      .op("SetButtonInactive", &ScrollRectSnapController::SetButtonInactive);
});

}  // namespace game
