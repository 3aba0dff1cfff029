/*
 * Leaves a scene behind a moving cover and uncovers the next one. Run shows the holder, starts the
 * arrival state, waits and loads; PlayDeparture belongs to the scene that was loaded. Both reach
 * the cover through CoverAnimator, which looks it up afresh on each call.
 */
#include "selection/SceneTransition.h"

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/ScenePrefetch.h"

namespace game {

namespace {

pc::SceneObject* holder(pc::World& world) {
  pc::SceneObject* canvas = world.find("Canvas");
  return canvas ? canvas->findChild("LoadingPetHolder") : nullptr;
}

}  // namespace

pc::Animator* SceneTransition::CoverAnimator(pc::World& world) {
  pc::SceneObject* h = holder(world);
  pc::SceneObject* cover = h ? h->child(0) : nullptr;
  return cover ? cover->getComponent<pc::Animator>() : nullptr;
}

// The name and the waits are taken by value because the routine outlives the call that starts it.
pc::Routine SceneTransition::Run(pc::World& world, std::string scene, std::vector<float> waits) {
  const pc::Guard need("SceneTransition");
  if (auto* ahead = pc::ScenePrefetch::of(world)) ahead->scene(scene);
  if (pc::SceneObject* h = need.child(need.object(world, "Canvas"), "LoadingPetHolder")) {
    h->setActive(true);
    if (pc::Animator* cover = CoverAnimator(world))
      cover->play("LoadingArrive");
    else
      need.missing(h, "a first child with a state machine");
  }
  // The waits add up: {0.5, 0.3} loads about 0.8 s after the cover starts.
  for (float wait : waits) co_await pc::WaitSeconds{wait};
  if (pc::Status s = world.loadScene(scene); !s.ok()) pc::Log::error("Can't load scene: " + s.error());
}

bool SceneTransition::PlayDeparture(pc::World& world) {
  pc::Animator* cover = CoverAnimator(world);
  if (!cover) return false;
  cover->play("LoadingDepart");
  return true;
}

}  // namespace game
