#pragma once
// Turns a scroll view into a one-element-at-a-time carousel. It sits on the scroll view's
// content object, whose parent carries the ScrollRect: the content's children sit in one row
// (or column) of equal cells laid out by the content's GridLayoutGroup, the view shows exactly
// one cell, a drag that slows below 100 px/s snaps to the nearest element, the backward and
// forward buttons step one element (with a 0.4 s lock against double taps), the centred element
// is drawn larger, and each button greys out at its end of the list.
//
// Positions along the list are the content's local x (row) or y (column), in reference pixels.
// In a row element i is centred at snapPositions[i]; in a column at snapPositions[count-1-i].
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"

namespace pc {
class GridLayoutGroup;
class ScrollRect;
}  // namespace pc

namespace game {

class ScrollRectSnapController : public pc::Component {
 public:
  std::vector<float> snapPositions;  // rebuilt at creation
  float cellSizeX = 200, cellSizeY = 200;
  float spacing = 20;
  float currentCharCheckTemp = 0;  // half a step along the list
  pc::Vec3 newLerpPosition;
  bool lerping = false;
  float lerpingSpeed = 0.2f;  // fraction of the remaining way per frame (not scaled by frame time)
  bool holdingRect = false;
  float focusedElementScale = 1.0f, unfocusedElementsScale = 0.7f;
  std::vector<pc::Handle<pc::SceneObject>> listOfCharacters;
  bool horizontalList = true;
  pc::Handle<pc::SceneObject> backwardButton, forwardButton;  // each with an Image and a Button
  bool buttonPressed = false;                                 // a step button was used less than 0.4 s ago
  int currentCharacter = 0;

  void BackwardButtonPressed();
  void ForwardButtonPressed();
  void SetLerpPositionToClosestSnapPoint();
  void SetCurrentCharacter();
  void SetButtonActive(pc::Handle<pc::SceneObject> button);
  void SetButtonInactive(pc::Handle<pc::SceneObject> button);
  // Ends the button lock after 0.4 s.
  pc::Routine ButtonPressed();

  void awake() override;
  void update() override;

 private:
  // The content's position along the list.
  float along() const;
  // Where element `element` is centred along the list.
  float snapOf(int element) const;
  // The snap index whose window holds `p`, or -1.
  int hitAt(float p) const;
  int elementOfSnap(int snap) const;
  void layOutGrid(pc::GridLayoutGroup& grid);
  void placeSnapPoints(float cell);
  void step(int delta);
  void clickSound();
  void applyScales();
  void updateButtons();

  pc::Handle<pc::ScrollRect> scroll_;
};

}  // namespace game
