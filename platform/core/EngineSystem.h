#pragma once
// A service of the world with hooks at fixed points of the frame (physics, audio, drawing).
// Systems are owned by the world and found by type.

namespace pc {

class World;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void physicsStep(World&, float /*dt*/) {}  // after the components' fixedUpdate
  virtual void lateUpdate(World&, float /*dt*/) {}   // after state machines and particles
  virtual void draw(World&) {}
  virtual void beforeSceneUnload(World&) {}
  virtual void pausedChanged(World&, bool /*paused*/) {}
};

}  // namespace pc
