/*
 * Finds the object under the pointer and carries one press through to its end. press() resolves
 * separate targets for down, click and drag and stores them as handles; move() and release() look
 * those handles up again for each event, so the targets stay fixed wherever the pointer goes.
 * Every event goes out through deliver(), which accepts a null target. release() or cancel()
 * clears the targets for the next press.
 */
#include "platform/input/PointerDispatcher.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace pc {

SceneObject* PointerDispatcher::hit(Vec2 screen) const {
  const Vec2 p = world_.viewport().screenToWorld(screen);
  SceneObject* top = nullptr;
  // The visit runs through all active objects, so a later hit overwrites an earlier one; the break
  // only ends the search within one object.
  world_.visitActive([&](SceneObject& o) {
    for (auto& c : o.components())
      if (c->enabled() && c->raycastHit(p)) {
        top = &o;  // later in draw order wins
        break;
      }
  });
  return top;
}

SceneObject* PointerDispatcher::handlerFor(SceneObject* from, unsigned event) const {
  for (SceneObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && (c->pointerEvents() & event)) return o;
  return nullptr;
}

SceneObject* PointerDispatcher::takerAt(Vec2 screen) const {
  return handlerFor(hit(screen), PointerDown | PointerUp | PointerClick | PointerAllDrag);
}

void PointerDispatcher::deliver(SceneObject* target, unsigned event, const PointerEvent& e) {
  if (!target || !target->activeInHierarchy()) return;
  auto comps = target->components();  // a handler may add components
  for (auto& c : comps) {
    if (!c->isActiveAndEnabled() || !(c->pointerEvents() & event)) continue;
    // Matches single flags only; a combined mask would fall to default and reach no handler.
    switch (event) {
      case PointerDown: c->onPointerDown(e); break;
      case PointerUp: c->onPointerUp(e); break;
      case PointerClick: c->onPointerClick(e); break;
      case PointerBeginDrag: c->onBeginDrag(e); break;
      case PointerDrag: c->onDrag(e); break;
      case PointerEndDrag: c->onEndDrag(e); break;
      default: break;
    }
  }
}

void PointerDispatcher::press(Vec2 screen) {
  // Passing the last known position means release() adds no extra move.
  if (pressed_) release(event_.position);
  SceneObject* top = hit(screen);
  event_ = PointerEvent{};
  event_.position = screen;
  event_.pressPosition = screen;
  event_.pressedObject = top ? top->handle() : Handle<SceneObject>{};
  pressed_ = true;
  dragging_ = false;
  SceneObject* down = handlerFor(top, PointerDown);
  SceneObject* click = handlerFor(top, PointerClick);
  SceneObject* drag = handlerFor(top, PointerAllDrag);
  downTarget_ = down ? down->handle() : Handle<SceneObject>{};
  clickTarget_ = click ? click->handle() : Handle<SceneObject>{};
  dragTarget_ = drag ? drag->handle() : Handle<SceneObject>{};
  deliver(down, PointerDown, event_);
}

void PointerDispatcher::move(Vec2 screen) {
  if (!pressed_) {
    event_.position = screen;
    return;
  }
  event_.delta = screen - event_.position;
  event_.position = screen;
  // Measured straight from the press point, not along the path. With a threshold of 10, a press at
  // (0,0) and moves to (6,0) and (6,8) start the drag on the second move, whose delta is just
  // (0,8).
  if (!dragging_ && (screen - event_.pressPosition).magnitude() >= world_.input().dragThreshold) {
    dragging_ = true;
    event_.dragging = true;
    // A drag is not a tap: the click is off for this press.
    clickTarget_.reset();
    deliver(dragTarget_.get(), PointerBeginDrag, event_);
  }
  // Tested again because a begin handler that calls cancel() clears the flag.
  if (dragging_) deliver(dragTarget_.get(), PointerDrag, event_);
}

void PointerDispatcher::release(Vec2 screen) {
  if (!pressed_) return;
  // A release far from the last position can still start a drag here, which rules out the click
  // below.
  if (screen != event_.position) move(screen);
  event_.delta = {};
  // Cleared before the handlers run, so a cancel() from one of them does not send a second end of
  // drag.
  pressed_ = false;
  deliver(downTarget_.get(), PointerUp, event_);
  if (dragging_) deliver(dragTarget_.get(), PointerEndDrag, event_);
  if (SceneObject* click = clickTarget_.get()) {
    // A click needs the release over the object that took the press.
    SceneObject* top = hit(screen);
    if (top && handlerFor(top, PointerClick) == click) deliver(click, PointerClick, event_);
  }
  dragging_ = false;
  event_.dragging = false;
  downTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
}

void PointerDispatcher::cancel() {
  if (pressed_ && dragging_) deliver(dragTarget_.get(), PointerEndDrag, event_);
  pressed_ = false;
  dragging_ = false;
  downTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
}

}  // namespace pc
