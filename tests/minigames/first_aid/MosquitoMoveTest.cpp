// Mosquitoes in a small flight area: how they come in, where they fly, who may buzz.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/first_aid/MiniGame1Manager.h"
#include "minigames/first_aid/MosquitoMove.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "sound/SoundManager.h"
#include "support/TestWorld.h"

namespace game::test {
namespace {

// TL at world (460, 840), BR at (1460, 240).
std::string flightScene(int mosquitoes) {
  // Joins one template entry per mosquito, with a comma before each but the first; a count of 0
  // gives an empty, still valid list.
  std::string list;
  for (int i = 0; i < mosquitoes; ++i)
    list += std::string(i ? "," : "") + R"({"template": "templates/first_aid/Mosquito.json"})";
  return R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
    {"name": "FG", "children": [{"name": "TL", "position": [-500, 300]}, {"name": "BR", "position": [500, -300]},
      {"name": "Mosquitos", "children": [)" +
         list + "]}]}]}]}";
}

class MosquitoMoveTest : public ::testing::Test {
 protected:
  MosquitoMoveTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
  }
  ~MosquitoMoveTest() override {
    // The world goes before the statics are reset, so mosquitoes are torn down while the shared
    // state they counted in still stands. soundOn is restored because one test turns it off.
    world_.reset();
    SoundManager::soundOn = 1;
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  // May be called again within a test: the assignment destroys the old world before the new scene
  // loads, and statics are not reset in between. A failed ASSERT here leaves only this helper, not
  // the calling test.
  void open(int mosquitoes) {
    world_ = std::make_unique<pc::test::TestWorld>();
    world_->addScene("Flight", flightScene(mosquitoes));
    ASSERT_TRUE(world_->loadScene("Flight").ok());
    world_->frames(1);
  }
  // Collected anew on each call, since a swatted mosquito leaves the list. Pointers kept from an
  // earlier call dangle once their mosquito or world is gone.
  std::vector<MosquitoMove*> mosquitoes() {
    std::vector<MosquitoMove*> out;
    for (const auto& m : world_->object("Canvas/FG/Mosquitos").children())
      out.push_back(m->getComponent<MosquitoMove>());
    return out;
  }
  // Counts sources that really play. This can differ from activeSoundsCount, because a buzz starts
  // only after a delay.
  int buzzing() {
    int n = 0;
    for (MosquitoMove* m : mosquitoes())
      n += pc::test::requireComponent<pc::AudioSource>(m->object()).isPlaying() ? 1 : 0;
    return n;
  }
  std::unique_ptr<pc::test::TestWorld> world_;
};

TEST_F(MosquitoMoveTest, TheyWaitOutOfSightThenComeInFromBesideTheAreaAndStayInIt) {
  open(3);
  for (MosquitoMove* m : mosquitoes()) EXPECT_GT(m->object().position().x, 5000) << "out of sight at first";
  world_->seconds(0.25);
  for (MosquitoMove* m : mosquitoes()) {
    // PrevTargetPos is where the first leg begins, so it shows the entry point even though the
    // mosquito has already moved on. The bands are x 160 to 260 on the left and 1660 to 1760 on
    // the right.
    const pc::Vec3 p = m->PrevTargetPos;
    const bool left = p.x >= 460 - 300 && p.x <= 460 - 200;
    const bool right = p.x >= 1460 + 200 && p.x <= 1460 + 300;
    EXPECT_TRUE(left || right) << "enters 200 to 300 px beside the area, x " << p.x;
    EXPECT_GE(p.y, 240);
    EXPECT_LE(p.y, 840);
    EXPECT_TRUE(m->bMove);
  }
  world_->seconds(2.0);  // the first leg takes 2 s
  // Checks 1200 single frames, so a brief excursion is not missed. The bounds allow 1 px of
  // rounding around the area.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    world_->frames(1);
    for (MosquitoMove* m : mosquitoes()) {
      const pc::Vec3 p = m->object().position();
      ASSERT_TRUE(p.x >= 459 && p.x <= 1461 && p.y >= 239 && p.y <= 841) << "left the area at " << p.x << ", " << p.y;
    }
  }
}

TEST_F(MosquitoMoveTest, AtMostFourBuzzAndASilentOneStaysSilent) {
  SoundManager::soundOn = 1;
  open(5);
  world_->seconds(1.2);  // every buzz has started (delays under 1.14 s)
  EXPECT_EQ(buzzing(), 4);
  EXPECT_EQ(MosquitoMove::activeSoundsCount, 4);
  MosquitoMove* silent = nullptr;
  MosquitoMove* loud = nullptr;
  // Sorts each mosquito into one of two pointers, the last of each kind winning. With five
  // mosquitoes and four shares, exactly one should be silent.
  for (MosquitoMove* m : mosquitoes()) (m->bSoundActive ? loud : silent) = m;
  ASSERT_NE(silent, nullptr);
  loud->Smack();
  EXPECT_EQ(MosquitoMove::activeSoundsCount, 3);
  world_->seconds(0.5);
  EXPECT_FALSE(pc::test::requireComponent<pc::AudioSource>(silent->object()).isPlaying());
  EXPECT_EQ(buzzing(), 3);
}

// The setting counts when the mosquito starts: turning sound on 0.5 s later changes nothing, even
// after the longest delay of 1.14 s has passed.
TEST_F(MosquitoMoveTest, WithSoundOffAtTheStartAMosquitoNeverBuzzes) {
  SoundManager::soundOn = 0;
  open(2);
  world_->seconds(0.5);
  SoundManager::soundOn = 1;
  world_->seconds(1.5);
  EXPECT_EQ(buzzing(), 0);
  EXPECT_EQ(MosquitoMove::activeSoundsCount, 0);
}

TEST_F(MosquitoMoveTest, ASecondSmackIsIgnoredAndTheHitOneGoesAfterASecond) {
  open(1);
  world_->seconds(0.5);
  MosquitoMove* m = mosquitoes().front();
  m->Smack();
  m->Smack();
  EXPECT_FALSE(pc::test::requireChild(&m->object(), 0).activeSelf());
  EXPECT_TRUE(pc::test::requireChild(&m->object(), 1).activeSelf());
  EXPECT_EQ(MosquitoMove::activeSoundsCount, 0);
  // Looks at 0.9 s and 1.1 s after the hit, on both sides of the one second; `m` must not be used
  // after the second wait.
  world_->seconds(0.9);
  EXPECT_EQ(world_->object("Canvas/FG/Mosquitos").childCount(), 1u);
  world_->seconds(0.2);
  EXPECT_EQ(world_->object("Canvas/FG/Mosquitos").childCount(), 0u);
}

TEST_F(MosquitoMoveTest, HeldInTheNetItStaysWhereItIsAndLetGoItFliesOn) {
  open(1);
  world_->seconds(0.5);
  MosquitoMove* m = mosquitoes().front();
  m->Hold();
  const pc::Vec3 caught = m->object().position();
  world_->seconds(0.5);
  EXPECT_EQ(m->object().position(), caught);
  m->LetGo();
  world_->seconds(0.2);
  EXPECT_NE(m->object().position(), caught);
}

// A buzzing mosquito that leaves with its scene gives its share back, so the next scene's
// mosquitoes may buzz.
TEST_F(MosquitoMoveTest, MosquitoesLeftInAFinishedSceneDoNotSilenceTheNext) {
  open(4);
  world_->seconds(1.2);
  EXPECT_EQ(MosquitoMove::activeSoundsCount, 4);
  // The counter carries over between worlds. If the four shares were not given back, it would
  // still stand at 4 and the new mosquitoes would stay silent.
  open(4);  // a new world: the old scene's mosquitoes are gone unswatted
  world_->seconds(1.2);
  EXPECT_EQ(buzzing(), 4);
}

}  // namespace
}  // namespace game::test
