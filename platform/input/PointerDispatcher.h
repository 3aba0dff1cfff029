#pragma once
// Turns the pointer's press, move and release into events on objects: the topmost object under
// the pointer that a component hits (draw order: hierarchy order, later siblings on top), then
// the nearest object from it up the hierarchy that has a component taking the event.
#include "platform/base/Vec.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerEvent.h"

namespace pc {

class SceneObject;
class World;

class PointerDispatcher {
 public:
  explicit PointerDispatcher(World& world) : world_(world) {}

  void press(Vec2 screen);
  void move(Vec2 screen);
  void release(Vec2 screen);
  // Ends a drag in progress and forgets the press (scene loads, pause).
  void cancel();

  // The topmost hit object at a screen position, or null.
  SceneObject* hit(Vec2 screen) const;
  // The object a press there would reach: the nearest one from the hit object up that takes
  // some pointer event; null when none would.
  SceneObject* takerAt(Vec2 screen) const;

 private:
  SceneObject* handlerFor(SceneObject* from, unsigned event) const;
  void deliver(SceneObject* target, unsigned event, const PointerEvent& e);

  World& world_;
  PointerEvent event_;
  Handle<SceneObject> downTarget_, clickTarget_, dragTarget_;
  bool pressed_ = false;
  bool dragging_ = false;
};

}  // namespace pc
