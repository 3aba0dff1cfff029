// The real scenes, played as a child would: from the selection screen with a fresh store into the
// third slot's mini-game and, once it is finished, back to a selection screen whose offer moved on.
#include <gtest/gtest.h>

#include "app/GlobalVariables.h"
#include "minigames/bath/MiniGame3Manager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "selection/SelectMiniGameManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

TEST(SelectionEndToEnd, TheThirdSlotOpensItsGameWithItsPetAndFinishingItMovesTheOfferOn) {
  pc::ProcessStatics::resetAll();
  pc::Log::setStderrEcho(false);
  TestWorld t;
  t.useAssetScenes();
  ASSERT_TRUE(t.loadScene("SelectMinigame").ok());
  t.seconds(1.0);  // the cover has gone

  // A tap on the pet's head, well away from the centre of the slot.
  pc::SceneObject* pet = t.find("Canvas/Slots/Slot3/ThirdPetHolder/Monkey");
  ASSERT_NE(pet, nullptr);
  t.tap(pet->find("AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/HeadImage")->position().xy());
  EXPECT_EQ(t.store().getInt("PetOnSelectScene"), 3);
  t.seconds(0.9);
  ASSERT_EQ(t->sceneName(), "Bath") << "mini-game index 2 of a fresh install";
  pc::SceneObject* holder = t.find("Canvas/CharacterHolder");
  ASSERT_NE(holder, nullptr);
  ASSERT_GE(holder->childCount(), 1u);
  EXPECT_EQ(holder->child(0)->name(), "Monkey");
  EXPECT_EQ(holder->child(0)->getComponent<pc::Animator>()->currentStateName(), "BabyHappyIdle");

  // Five phases done: the finale shows the Next control; a double tap leaves once.
  t.seconds(1.0);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(t.find("MiniGameManager")->sendMessage("NextPhase"));
  ASSERT_TRUE(t.find("Canvas/Menus/ButtonNextHolder")->activeInHierarchy());
  t.seconds(1.0);
  t.tapObject("Canvas/Menus/ButtonNextHolder/ButtonNext");
  t.tapObject("Canvas/Menus/ButtonNextHolder/ButtonNext");
  EXPECT_EQ(t.store().getInt("ThirdPetIndex"), 3) << "the pet that was not on offer";
  EXPECT_EQ(t.store().getInt("ThirdPetMiniGameIndex"), 3) << "advanced once";
  t.seconds(0.9);
  ASSERT_EQ(t->sceneName(), "SelectMinigame");
  t.frames(1);
  EXPECT_NE(t.find("Canvas/Slots/Slot3/ThirdPetHolder/Dog"), nullptr);
  EXPECT_EQ(t.find("Canvas/Slots/Slot3/ThirdPetIcon")->getComponent<pc::Image>()->sprite->path,
            "sprites/ui/icon_nails.svg");
  EXPECT_NE(t.find("Canvas/Slots/Slot1/FirstPetHolder/Bunny"), nullptr) << "the other slots stay";
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
  pc::ProcessStatics::resetAll();
  pc::Log::setStderrEcho(true);
}

}  // namespace
}  // namespace game
