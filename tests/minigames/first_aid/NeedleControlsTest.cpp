// The sewing panel of the real scene, opened as the scene opens it (through the menu manager on
// "Canvas", as the needle tool does), sewn with the finger: the needle follows the pointer and
// its collider meets the thread ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstAidFixture.h"
#include "app/MenuManager.h"
#include "minigames/first_aid/NeedleControls.h"
#include "minigames/first_aid/NeedleScript.h"
#include "platform/animation/Animator.h"

namespace game::test {
namespace {

constexpr const char* kPanel = "InGamePanels/SewingWound";

class NeedleControlsTest : public FirstAidFixture {
 protected:
  void SetUp() override {
    open();
    openPanel();
  }
  void openPanel() {
    menus().ShowPopUpMenu(at(kPanel).handle());
    t().seconds(0.5);  // the panel pops open; the sewing game starts 0.2 s after it shows
  }
  void closePanel() {
    menus().ClosePopUpMenu(at(kPanel).handle());
    t().seconds(0.3);
  }
  MenuManager& menus() { return t().component<MenuManager>("Canvas"); }
  NeedleControls& panel() { return pc::test::requireComponent<NeedleControls>(at(kPanel)); }
  pc::SceneObject& needle() { return at(std::string(kPanel) + "/Needle"); }
  // The world centre of a thread end, e.g. end(2, 1) is "Collider21".
  pc::Vec2 end(int thread, int which) {
    return at(std::string(kPanel) + "/AnimationHolder/Thread" + std::to_string(thread) + "/Collider" +
              std::to_string(thread) + std::to_string(which))
        .position()
        .xy();
  }
  // Holds the finger on the sewing area and leads the needle through `points`, slowly enough
  // for it to keep up, then lifts the finger.
  void sew(const std::vector<pc::Vec2>& points) {
    pc::Vec2 p = needle().position().xy();
    t().press(p);
    for (const pc::Vec2& q : points) {
      for (int i = 1; i <= 30; ++i) t().move(p + (q - p) * (static_cast<float>(i) / 30.0f));
      t().seconds(0.3);
      p = q;
    }
    t().release();
  }
  std::string stateOf(const std::string& path) {
    return std::string(pc::test::requireComponent<pc::Animator>(at(path)).currentStateName());
  }
  int stitchSounds() { return plays("WoundStitchedSound"); }
};

TEST_F(NeedleControlsTest, AStitchGoesFromAThreadsStartToItsEnd) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> path;  // (thread, 1 start | 2 end)
    int stitches;
  };
  const std::vector<Case> cases = {
      {"start, another start, the first end", {{1, 1}, {2, 1}, {1, 2}}, 0},
      {"start, an unrelated end, its own end", {{1, 1}, {3, 2}, {1, 2}}, 1},
      {"end first, then start, then end", {{1, 2}, {1, 1}, {1, 2}}, 1},
      {"the same thread twice", {{1, 1}, {1, 2}, {1, 1}, {1, 2}}, 1},
  };
  for (const Case& c : cases) {
    closePanel();
    openPanel();
    std::vector<pc::Vec2> points;
    for (auto [thread, which] : c.path) points.push_back(end(thread, which));
    sew(points);
    EXPECT_EQ(panel().threadsPatched, c.stitches) << c.what;
  }
}

TEST_F(NeedleControlsTest, AllThreadsSewnCountTheCutAndShowTheCloseControl) {
  sew({end(1, 1), end(1, 2)});
  EXPECT_EQ(stateOf(std::string(kPanel) + "/AnimationHolder/Wound"), "FirstStich");
  EXPECT_EQ(stateOf(std::string(kPanel) + "/AnimationHolder/Thread1"), "Stiched");
  EXPECT_TRUE(at(std::string(kPanel) + "/AnimationHolder/Thread1/Sewn").activeSelf());
  sew({end(2, 1), end(2, 2)});
  EXPECT_EQ(stateOf(std::string(kPanel) + "/AnimationHolder/Wound"), "SecondStich");
  EXPECT_EQ(manager().sewnCuts, 0);
  sew({end(3, 1), end(3, 2)});
  EXPECT_EQ(stateOf(std::string(kPanel) + "/AnimationHolder/Wound"), "ThirdStich");
  EXPECT_EQ(stitchSounds(), 3);
  t().seconds(0.3);
  EXPECT_EQ(manager().sewnCuts, 1);
  EXPECT_EQ(phase(), MiniGame1Phases::FleaPhase) << "the scene's one cut sewn is a phase done";
  EXPECT_TRUE(at(std::string(kPanel) + "/Button").activeSelf());
  t().tapObject("Canvas/InGamePanels/SewingWound/Button");
  t().seconds(0.3);
  EXPECT_FALSE(at(kPanel).activeSelf()) << "the close control shuts the panel";
  EXPECT_EQ(errors(), 0);
}

TEST_F(NeedleControlsTest, ReopeningStartsANewSewingGame) {
  sew({end(1, 1), end(1, 2)});
  ASSERT_EQ(panel().threadsPatched, 1);
  closePanel();
  menus().ShowPopUpMenu(at(kPanel).handle());
  EXPECT_EQ(needle().position(), panel().needleStartPosition) << "the needle is back at once";
  t().seconds(0.5);
  EXPECT_EQ(panel().threadsPatched, 0);
  EXPECT_EQ(stateOf(std::string(kPanel) + "/AnimationHolder/Thread1"), "Empty");
  EXPECT_FALSE(at(std::string(kPanel) + "/AnimationHolder/Thread1/Sewn").activeSelf());
  EXPECT_EQ(stateOf(std::string(kPanel) + "/AnimationHolder/Wound"), "Empty");
}

TEST_F(NeedleControlsTest, ANeedleFarBehindAFastFingerSewsNothing) {
  const pc::Vec2 from = end(1, 1);
  sew({from});
  // One jump to the end: the needle sweeps over it while still far from the finger.
  t().press(from);
  t().move(end(1, 2) + pc::Vec2{0, -400});
  t().frames(3);
  t().release();
  EXPECT_EQ(panel().threadsPatched, 0);
}

TEST_F(NeedleControlsTest, APanelWithTwoThreadsEndsAfterTwoStitches) {
  closePanel();
  panel().threads.pop_back();
  openPanel();
  sew({end(1, 1), end(1, 2), end(2, 1), end(2, 2)});
  EXPECT_EQ(stateOf(std::string(kPanel) + "/AnimationHolder/Wound"), "SecondStich");
  t().seconds(0.3);
  EXPECT_EQ(manager().sewnCuts, 1);
  EXPECT_TRUE(at(std::string(kPanel) + "/Button").activeSelf());
}

}  // namespace
}  // namespace game::test
