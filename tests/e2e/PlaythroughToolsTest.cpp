// The playthrough tools on the real game: a store key set before the launch reaches a mini-game
// from the intro through the real flow, played with taps and waits on what the screens show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

constexpr const char* kHeadOfSlot1 =
    "Canvas/Slots/Slot1/FirstPetHolder/Bunny/AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/HeadImage";

TEST(PlaythroughTools, AnOfferSetInTheStoreIsPlayedFromTheIntro) {
  pc::test::Playthrough p;
  p.beforeEachRun(pc::ProcessStatics::resetAll).storeInt("FirstPetMiniGameIndex", 4);  // slot 1 offers feeding
  const auto r = p.runText(std::string("wait-scene HomeScene\nwait 1\ntap-object Canvas/Menus/ButtonPlay\n"
                                       "wait-scene SelectMinigame\nwait-for ") +
                           kHeadOfSlot1 + "\nwait 1\ntap-object " + kHeadOfSlot1 +
                           "\nwait-scene Feeding 3\nwait 2.5\ntap-object Canvas/Menus/ButtonHome\n"
                           "wait-scene SelectMinigame 3\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.scenes(),
            (std::vector<std::string>{"Intro", "Splash", "HomeScene", "SelectMinigame", "Feeding", "SelectMinigame"}));
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  EXPECT_EQ(p.openStore()->getInt("FirstPetMiniGameIndex"), 4) << "leaving unfinished keeps the offer";
  EXPECT_EQ(p.openStore()->getInt("appStartedNumber"), 1);
}

}  // namespace
}  // namespace game
