#pragma once
// The 2D physics of a world: trigger contacts between colliders and overlap queries.
//
// Every physics step (World frame step 1, after the components' fixedUpdate) it
//  1. brings the simulation up to date: colliders enabled since the last step enter it,
//     colliders that left it (disabled, destroyed, object deactivated, Rigidbody2D not
//     simulated) are gone, and every shape is moved to its object's current transform;
//  2. steps Box2D;
//  3. dispatches, in this order: contact begins (onTriggerEnter), then one onTriggerStay for
//     every pair still overlapping (pairs that began in this step included), then contact ends
//     (onTriggerExit). A pair whose collider left the simulation ends in the next physics step;
//     a destroyed side gets no callback and is described by what it was when it left.
// Each event goes to every active and enabled component of both objects that has the event's
// hook (TypeInfo::triggerHooks), each told about the other side. Pairs of two bodies that did
// not move since the last step are not tested again (see Shortcuts). Events are computed before any handler runs;
// handlers may disable, destroy or deactivate anything: a pair that left the simulation during dispatch gets no further
// begin or stay, and a pair whose begin was never delivered gets no end either.
//
// Queries bring the simulation up to date first, so they can be used at any time and see the
// colliders and transforms as they are now. They return colliders in the order they entered
// the simulation. Layer masks select objects by layer: bit (1u << object.layer()).
#include <memory>
#include <vector>

#include "platform/base/Vec.h"
#include "platform/core/EngineSystem.h"

namespace pc {

class Collider2D;
class World;

class Physics2D : public EngineSystem {
 public:
  Physics2D();
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  static Physics2D* of(World& world);

  void physicsStep(World& world, float dt) override;

  std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, unsigned layerMask = ~0u);
  Collider2D* overlapCircle(Vec2 center, float radius, unsigned layerMask = ~0u);
  Collider2D* overlapPoint(Vec2 point, unsigned layerMask = ~0u);

  // Whether the collider currently has a shape in the simulation (after bringing it up to date).
  bool inSimulation(const Collider2D& collider);
  // Pairs reported as overlapping by the latest physics step.
  std::size_t contactCount() const;

  // Collider lifecycle, called by Collider2D.
  void enlist(Collider2D& collider);
  void withdraw(Collider2D& collider);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pc
