// Our own scenes stay far (at least four times) inside the loader's collider budget, with the pets and the tools the
// mini-games copy in at run time counted too.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/GlobalVariables.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace {

std::size_t collidersIn(pc::World& world) {
  std::size_t n = 0;
  std::function<void(const pc::SceneObject&)> visit = [&](const pc::SceneObject& o) {
    for (const auto& c : o.components())
      if (c->alive() && dynamic_cast<const pc::Collider2D*>(c.get())) ++n;
    for (const auto& child : o.children()) visit(*child);
  };
  for (const auto& r : world.roots()) visit(*r);
  return n;
}

TEST(ColliderCount, EveryRealSceneUsesAFractionOfTheBudget) {
  pc::Log::setStderrEcho(false);
  std::size_t most = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PETCARE_ASSET_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    game::GlobalVariables::resetForTests();
    game::GlobalVariables::selectedPetIndex = 1;
    pc::test::TestWorld t;
    t.useAssetScenes();
    ASSERT_TRUE(t.loadScene(name).ok()) << name;
    t.seconds(2.5);
    const std::size_t n = collidersIn(t.world());
    std::printf("%s: %zu colliders\n", name.c_str(), n);
    most = std::max(most, n);
  }
  game::GlobalVariables::resetForTests();
  pc::Log::setStderrEcho(true);
  EXPECT_LE(most * 4, pc::SceneLoader::kMaxColliders) << "the busiest scene has " << most;
}

}  // namespace
