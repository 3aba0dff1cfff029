// The demonstration scene played from its own script through the same loop the headless runner
// uses, so the scene, its bindings and the script keep working together.
#include <gtest/gtest.h>

#include <string>

#include "InteractionFixture.h"
#include "interaction/ItemDrag.h"
#include "interaction/ItemDragScript.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "sdk/ClickObject.h"
#include "sound/SoundManager.h"

namespace game::test {
namespace {

struct InteractionDemo : ::testing::Test {
  void SetUp() override {
    SoundManager::resetForTests();
    ClickObject::resetForTests();
  }
  void TearDown() override {
    SoundManager::resetForTests();
    ClickObject::resetForTests();
  }
};

TEST_F(InteractionDemo, ScriptFinishesBothTargetsAndTheSponge) {
  pc::test::TestWorld t;
  t.useAssetScenes();
  ASSERT_TRUE(t.loadScene("InteractionDemo").ok());
  auto commands = pc::ScriptParser::parseFile(std::string(PETCARE_ASSET_DIR) + "/scripts/InteractionDemo.txt");
  ASSERT_TRUE(commands.ok()) << commands.error();
  pc::ScriptRunner runner(t.world(), commands.value(), t.frameTime());
  while (runner.beforeFrame()) t.frames(1);

  EXPECT_TRUE(t.hasLog("ItemDrag 'Sponge': target done: DirtSpot"));
  EXPECT_TRUE(t.hasLog("ItemDrag 'Sponge': target done: SparkleSpot"));
  EXPECT_TRUE(t.hasLog("Item done: Sponge"));
  EXPECT_EQ(errorCount(t, ""), 0) << "the scene and the script are clean";

  EXPECT_LE(t.find("Canvas/Pet/DirtSpot")->getComponent<pc::Image>()->color.a, 0);
  EXPECT_GE(t.find("Canvas/Pet/SparkleSpot")->getComponent<pc::Image>()->color.a, 1);
  EXPECT_TRUE(t.find("Canvas/Stars/Star1")->activeSelf());
  EXPECT_TRUE(t.find("Canvas/Stars/Star2")->activeSelf());
  EXPECT_EQ(t.find("Canvas/Pet/PetPicture")->getComponent<pc::Animator>()->currentStateName(), "PetShine");
  EXPECT_GE(t.find("Canvas/Heart")->getComponent<pc::Image>()->color.a, 1) << "itemDone showed the heart";

  pc::SceneObject* sponge = t.find("Canvas/Basket/Sponge");
  ASSERT_NE(sponge, nullptr) << "the sponge is back in its basket";
  EXPECT_FALSE(sponge->getComponent<ItemDrag>()->isDraggable);
  auto* brush = t.find("Canvas/Brush")->getComponent<ItemDragScript>();
  EXPECT_FALSE(brush->returningToStartPosition) << "the brush glided home after the release";
  EXPECT_EQ(brush->object().localPosition().xy(), brush->startPosition.xy());
  int brushPlays = 0;
  for (const auto& e : t.soundEvents()) brushPlays += e.action == "play" && e.source == "ToothBrush" ? 1 : 0;
  EXPECT_EQ(brushPlays, 1);
}

}  // namespace
}  // namespace game::test
