// The demonstration scene played from its own script through the same loop the headless runner
// uses, so the scene, its bindings and the script keep working together.
#include <gtest/gtest.h>

#include <string>

#include "InteractionFixture.h"
#include "interaction/HoldItemOverItem.h"
#include "interaction/ItemDrag.h"
#include "interaction/ItemDragScript.h"
#include "interaction/NextPhaseRelay.h"
#include "platform/animation/Animator.h"
#include "platform/core/ProcessStatics.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/ui/Image.h"
#include "sdk/ClickObject.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"

namespace game::test {
namespace {

// Process statics are reset on both sides of the test, so neither values left by an earlier test
// nor those of this long run carry over.
struct InteractionDemo : ::testing::Test {
  void SetUp() override { pc::ProcessStatics::resetAll(); }
  void TearDown() override { pc::ProcessStatics::resetAll(); }
};

TEST_F(InteractionDemo, ScriptFinishesEveryTargetAndUnlocksTheLockedThermometerByVideo) {
  pc::test::TestWorld t;
  t.useAssetScenes();
  t.native().setFlag("getVideoFlag", true);
  ASSERT_TRUE(t.loadScene("InteractionDemo").ok());
  auto commands = pc::ScriptParser::parseFile(std::string(PETCARE_ASSET_DIR) + "/scripts/InteractionDemo.txt");
  ASSERT_TRUE(commands.ok()) << commands.error();
  pc::ScriptRunner runner(t.world(), commands.value(), t.frameTime());
  // Index of the first request not looked at yet. It lives outside the loop, so a request made in
  // an earlier frame is not answered a second time.
  std::size_t answered = 0;
  while (runner.beforeFrame()) {
    // The frame runs before the requests are scanned, so a video asked for in frame n gets its
    // answer after that frame and the game can react in frame n + 1 at the earliest.
    t.frames(1);
    // The native side answers each rewarded video with a watched one, a frame later.
    for (; answered < t.nativeRequests().size(); ++answered)
      if (t.nativeRequests()[answered].code == 5)
        t->postNativeMessage("KobReceive", "recieveMessageFromAndroid", R"({"type":7,"msg":"1"})");
  }

  EXPECT_TRUE(t.hasLog("ItemDrag 'Sponge': target done: DirtSpot"));
  EXPECT_TRUE(t.hasLog("ItemDrag 'Sponge': target done: SparkleSpot"));
  EXPECT_TRUE(t.hasLog("Item done: Sponge"));
  // An empty text is found in every line, so this counts all error lines, not those about one
  // subject.
  EXPECT_EQ(errorCount(t, ""), 0) << "the scene and the script are clean";

  // Inequalities rather than equality, so a fade whose last step goes slightly past 0 or 1 still
  // passes.
  EXPECT_LE(t.find("Canvas/Pet/DirtSpot")->getComponent<pc::Image>()->color.a, 0);
  EXPECT_GE(t.find("Canvas/Pet/SparkleSpot")->getComponent<pc::Image>()->color.a, 1);
  EXPECT_TRUE(t.find("Canvas/Stars/Star1")->activeSelf());
  EXPECT_TRUE(t.find("Canvas/Stars/Star2")->activeSelf());
  EXPECT_EQ(t.find("Canvas/Pet/PetPicture")->getComponent<pc::Animator>()->currentStateName(), "PetShine");
  EXPECT_GE(t.find("Canvas/Heart")->getComponent<pc::Image>()->color.a, 1) << "itemDone showed the heart";

  // The lookup goes through the basket's path: a sponge still parented elsewhere would give null,
  // and the assert stops before it is dereferenced.
  pc::SceneObject* sponge = t.find("Canvas/Basket/Sponge");
  ASSERT_NE(sponge, nullptr) << "the sponge is back in its basket";
  EXPECT_FALSE(sponge->getComponent<ItemDrag>()->isDraggable);
  auto* brush = t.find("Canvas/Brush")->getComponent<ItemDragScript>();
  EXPECT_FALSE(brush->returningToStartPosition) << "the brush glided home after the release";
  // Depth is left out because the glide ends at z 10, whatever depth the tool started from.
  EXPECT_EQ(brush->object().localPosition().xy(), brush->startPosition.xy());
  // Each matching event adds one, so a sound restarted during the brushing would push the count
  // above 1.
  int brushPlays = 0;
  for (const auto& e : t.soundEvents()) brushPlays += e.action == "play" && e.source == "ToothBrush" ? 1 : 0;
  EXPECT_EQ(brushPlays, 1);

  // The hold-over tools: every spot finished, one NextPhase per tool.
  for (const char* tool : {"Cotton", "Towel", "Thermometer"}) {
    auto* h = t.find(std::string("Canvas/Tray/") + tool)->getComponent<HoldItemOverItem>();
    EXPECT_TRUE(h->CheckIfAllItemsAreFinished()) << tool;
    EXPECT_TRUE(h->object().getComponent<ItemDragScript>()->enabled()) << tool << ": the tray moves again";
  }
  // One phase for each tool in the list above; a tool reporting twice would give 4.
  EXPECT_EQ(t.find("MiniGameManager")->getComponent<NextPhaseRelay>()->phasesDone, 3);
  for (const char* star : {"Star1", "Star2", "Star3"})
    EXPECT_TRUE(t.find(std::string("Canvas/ToolStars/") + star)->activeSelf());
  for (const char* mud : {"Mud1", "Mud2", "Mud3"})
    EXPECT_EQ(t.find(std::string("Canvas/Pet/") + mud)->getComponent<pc::Image>()->color.a, 0) << mud;
  // Code 5 is the request the loop above answered with a watched video, so a locked choice that
  // asked again after its unlocking would show here as 2.
  int videos = 0;
  for (const auto& r : t.nativeRequests()) videos += r.code == 5 ? 1 : 0;
  EXPECT_EQ(videos, 1) << "one video for the locked choice";
  EXPECT_TRUE(t.hasLog("PopupItem 'Thermometer6' chosen")) << "the unlocked choice was used";
  auto* picture =
      t.find("Canvas/Pet/ThermometerPlace/AnimationHolder/ItemHolder/ThermometerImage")->getComponent<pc::Image>();
  ASSERT_NE(picture->sprite, nullptr);
  EXPECT_EQ(picture->sprite->path, "sprites/tools/thermometer_pink.svg");
  EXPECT_FALSE(t.find("Canvas/PopUps/ThermometerPopUp")->activeSelf()) << "closed after the choice";
}

}  // namespace
}  // namespace game::test
