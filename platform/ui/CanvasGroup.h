#pragma once
// Settings for a whole user-interface subtree: its opacity, whether its controls react, and
// whether the pointer can hit its graphics. Groups nest: alphas multiply, and a single group
// that says no (not interactable, not blocking raycasts) decides for everything under it.
// A disabled CanvasGroup component has no effect.
#include "platform/core/Component.h"

namespace pc {

class SceneObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1; values outside are clamped where they are used
  bool interactable = true;
  bool blocksRaycasts = true;

  // The product of the alphas of the enabled groups on the object and its ancestors, in [0, 1];
  // the draw code multiplies each graphic's colour alpha by it.
  static float effectiveAlpha(const SceneObject& object);
  // False when any enabled group on the object or an ancestor is not interactable.
  static bool interactableAt(const SceneObject& object);
  // False when any enabled group on the object or an ancestor does not block raycasts: the
  // graphics under it let the pointer through to what lies below.
  static bool blocksRaycastsAt(const SceneObject& object);
};

}  // namespace pc
