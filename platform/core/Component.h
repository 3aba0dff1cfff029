#pragma once
// Behaviour attached to a scene object. The world calls the lifecycle hooks in this order:
// awake (when the object is first active), onEnable, start (once, before the first update),
// then every frame update, every physics step fixedUpdate and the trigger hooks, pointer hooks,
// animate (engine components: state machines, particles, audio), and at the end onDisable and
// onDestroy. Hooks never throw into the frame loop.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/Arg.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflected.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Contact2D.h"
#include "platform/time/Routine.h"

namespace pc {

class SceneObject;
class World;

class Component : public Reflected {
 public:
  ~Component() override;
  SceneObject& object() const { return *object_; }
  World& world() const;
  Handle<SceneObject> objectHandle() const;
  template <class T = Component>
  Handle<T> handle() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Timed routines, owned by this component.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& routine) { routine.stop(); }
  void stopAllRoutines();

  // Calls of one of this component's operations by name, later or repeatedly.
  void invoke(std::string operation, float delaySeconds);
  void invokeRepeating(std::string operation, float delaySeconds, float rateSeconds);
  void cancelInvoke(std::string_view operation = {});
  bool isInvoking(std::string_view operation = {}) const;

  // Calls a registered operation of this component by name; false if it has none of that name.
  bool call(std::string_view operation, const Arg& arg = {});

  // --- hooks ---
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void animate(float /*dt*/) {}
  virtual void onTriggerEnter(const Contact2D&) {}
  virtual void onTriggerStay(const Contact2D&) {}
  virtual void onTriggerExit(const Contact2D&) {}
  virtual unsigned pointerEvents() const { return PointerNone; }
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  // Whether a pointer at this world point hits this component (images and texts that are
  // raycast targets); the topmost hit object receives the pointer.
  virtual bool raycastHit(Vec2 /*worldPoint*/) const { return false; }
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Scheduler;
  friend class RoutineState;
  void releaseRoutine(RoutineState* state);

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace pc
