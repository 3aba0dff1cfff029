// The collider budget of one load, and what it bounds: the touching pairs of colliders that all
// overlap at one spot, which the physics step pays for once each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace {

using ::testing::HasSubstr;

// `n` trigger circles at one spot, each on its own object.
std::string pile(std::size_t n) {
  std::string objects;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) objects += ",";
    objects += R"({"name": "C)" + std::to_string(i) + R"(", "position": [500, 500, 0], "components": [
      {"type": "CircleCollider2D", "fields": {"radius": 40}}]})";
  }
  return R"({"objects": [{"name": "Pile", "children": [)" + objects + "]}]}";
}

TEST(ColliderBudget, ASceneAtTheBudgetLoadsAndOneMoreIsAnErrorNamingTheFile) {
  pc::test::TestWorld t;
  t.addScene("Full", pile(pc::SceneLoader::kMaxColliders));
  ASSERT_TRUE(t.loadScene("Full").ok());
  t.addScene("Over", pile(pc::SceneLoader::kMaxColliders + 1));
  const pc::Status over = t.loadScene("Over");
  ASSERT_FALSE(over.ok());
  EXPECT_THAT(over.error(), HasSubstr("scene 'Over'"));
  EXPECT_THAT(over.error(), HasSubstr("more than " + std::to_string(pc::SceneLoader::kMaxColliders) + " colliders"));
  EXPECT_THAT(over.error(), HasSubstr("Pile/C" + std::to_string(pc::SceneLoader::kMaxColliders)));
  EXPECT_EQ(t.world().sceneName(), "Full") << "the scene that was there stays";
}

// The worst a scene within the budget can do: every collider overlapping every other, which is
// n (n - 1) / 2 pairs with a stay event each per step. A quarter of a game second of that must
// stay cheap (about 0.2 s optimised, 2.5 s under the sanitizers), so the collider budget is also
// the bound on the pairs.
TEST(ColliderBudget, TheWorstPileWithinTheBudgetStepsInBoundedTime) {
  pc::test::TestWorld t;
  t.addScene("Full", pile(pc::SceneLoader::kMaxColliders));
  ASSERT_TRUE(t.loadScene("Full").ok());
  const auto start = std::chrono::steady_clock::now();
  t.seconds(0.25);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::size_t n = pc::SceneLoader::kMaxColliders;
  auto* physics = pc::Physics2D::of(t.world());
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->contactCount(), n * (n - 1) / 2);
  // Generous for sanitizer builds on a loaded machine; measured 'took' is in the test's output.
  EXPECT_LT(took, 15.0);
  RecordProperty("seconds", std::to_string(took));
  std::printf("a quarter game second of %zu overlapping colliders (%zu pairs): %.2f s\n", n, n * (n - 1) / 2, took);
}

}  // namespace
