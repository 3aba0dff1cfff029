// Every game's celebration must be plainly seen: well into the burst (1.5 s after it starts),
// many particles are still on the screen and still mostly opaque, in each game's real scene.
#include <gtest/gtest.h>

#include <string>

#include "app/GlobalVariables.h"
#include "platform/animation/ParticleSystem.h"
#include "support/QuietStatics.h"
#include "support/TestWorld.h"

namespace game {
namespace {

class FinaleParticlesTest : public pc::test::QuietStatics<::testing::TestWithParam<const char*>> {};

// Particles of `o`'s effect and those below it inside the 1920 x 1080 screen with at least
// `alpha` opacity.
int seen(const pc::SceneObject& o, float alpha) {
  int n = 0;
  if (const auto* ps = o.getComponent<pc::ParticleSystem>())
    for (const pc::Particle& p : ps->particles())
      if (p.color.a >= alpha && p.position.x >= 0 && p.position.x <= 1920 && p.position.y >= 0 && p.position.y <= 1080)
        ++n;
  for (const auto& child : o.children()) n += seen(*child, alpha);
  return n;
}

TEST_P(FinaleParticlesTest, ManyStayOnScreenAndMostlyOpaqueWellIntoTheBurst) {
  pc::test::TestWorld t;
  t.useAssetScenes();
  t.addScene("SelectMinigame", R"({"objects": []})");
  GlobalVariables::selectedPetIndex = 0;
  const pc::Status s = t.loadScene(GetParam());
  ASSERT_TRUE(s.ok()) << s.error();
  t.frames(1);
  pc::SceneObject* success = t.find("Canvas/SuccessParticle");
  ASSERT_NE(success, nullptr);
  pc::test::requireComponent<pc::ParticleSystem>(success).play(true);
  t.seconds(1.5);
  EXPECT_GE(seen(*success, 0.5f), 80);
}

INSTANTIATE_TEST_SUITE_P(Games, FinaleParticlesTest,
                         ::testing::Values("FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"),
                         [](const auto& game) { return std::string(game.param); });

}  // namespace
}  // namespace game
