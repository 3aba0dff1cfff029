/*
 * Answers what the canvas groups above an object add up to by walking from the object through its
 * parents. The three queries share forEachGroup and differ in what they accumulate and when they
 * end the walk early.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace pc {
namespace {

// Calls f on every enabled group from the object up to its root; stops when f returns false.
template <class F>
void forEachGroup(const SceneObject& object, F&& f) {
  for (const SceneObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->enabled() && !f(*g)) return;
}

float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0

}  // namespace

float CanvasGroup::effectiveAlpha(const SceneObject& object) {
  float a = 1;
  forEachGroup(object, [&](const CanvasGroup& g) {
    // Once the product reaches 0 no further group can raise it, so the walk ends.
    a *= clamp01(g.alpha);
    return a > 0;
  });
  return a;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
  bool yes = true;
  // The assignment is also the return value: the first group that says no is stored and stops the
  // walk.
  forEachGroup(object, [&](const CanvasGroup& g) { return yes = g.interactable; });
  return yes;
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
  bool yes = true;
  forEachGroup(object, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
  return yes;
}

PC_REGISTER_TYPE(CanvasGroup, [](TypeBuilder<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
});

}  // namespace pc
