/*
 * Runs the two set-up components on a scene whose items begin in the wrong state and checks which
 * ones they correct. The native video flag goes in first, then sceneWith builds and loads the
 * scene as JSON. The checks read each item's PopupItem flag and LockImage right after the load,
 * with no frame run, so the set-up has to be finished by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/PopupItem.h"
#include "platform/ui/Image.h"
#include "sdk/GameTestNOAD.h"
#include "sdk/GameTestNOAD2.h"
#include "sdk/LockableItem.h"
#include "sdk/SdkFixture.h"

namespace game {
namespace {

using namespace sdktest;

class GameTestNOADTest : public SdkTest {
 protected:
  // The nine items, each set the opposite way of what the set-up should give, and the set-up.
  void sceneWith(const char* component, bool videoFlag, std::vector<std::string_view> leaveOut = {}) {
    // Comes before the load because the set-up component reads the flag while the scene loads.
    t().native().setFlag("getVideoFlag", videoFlag);
    std::vector<pc::Json> objects{object("KobReceive", {"KobReceive"})};
    // Items start at the negated flag, so a component that did nothing would fail the checks.
    // Names in leaveOut get no object at all.
    for (std::string_view name : LockableItem::kNames)
      if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end())
        objects.push_back(lockableItem(name, !videoFlag, !videoFlag));
    objects.push_back(object("Setup", {component}));
    load("Treatment", scene(std::move(objects)));
  }
  bool locked(std::string_view item) { return t().find(item)->getComponent<PopupItem>()->locked; }
  bool lockShown(std::string_view item) {
    return t().find(std::string(item) + "/LockImage")->getComponent<pc::Image>()->enabled();
  }
};

TEST_F(GameTestNOADTest, ItemsStartLockedExactlyWhenVideosCanUnlockThem) {
  struct Case {
    const char* component;
    std::size_t first, count;  // the items it sets, in LockableItem::kNames
  };
  // The first component owns indices 0 to 5 and the second 6 to 8.
  for (const Case c : {Case{"GameTestNOAD", 0, 6}, Case{"GameTestNOAD2", 6, 3}}) {
    for (const bool videoFlag : {true, false}) {
      SCOPED_TRACE(std::string(c.component) + (videoFlag ? " with videos" : " without videos"));
      // Each round loads a scene named "Treatment", so it needs a new world and reset statics.
      fresh();
      sceneWith(c.component, videoFlag);
      for (std::size_t i = 0; i < LockableItem::kNames.size(); ++i) {
        const std::string_view name = LockableItem::kNames[i];
        const bool mine = i >= c.first && i < c.first + c.count;
        // Its own items follow the flag; the others keep what the scene gave them.
        const bool expected = mine ? videoFlag : !videoFlag;
        EXPECT_EQ(locked(name), expected) << name;
        EXPECT_EQ(lockShown(name), expected) << name;
      }
      EXPECT_EQ(t().hasLog("no rewarded videos available", pc::LogLevel::Info), !videoFlag);
    }
  }
}

TEST_F(GameTestNOADTest, MissingItemIsLoggedAndTheOthersAreStillSet) {
  // Without videos the present items start locked, so reading them as unlocked shows that the
  // missing one did not stop the set-up.
  sceneWith("GameTestNOAD2", false, {"Thermometer7"});
  EXPECT_TRUE(t().hasLog("scene: LockableItem wanted object \"Thermometer7\" (not found)", pc::LogLevel::Error));
  EXPECT_FALSE(locked("Thermometer6"));
  EXPECT_FALSE(locked("Thermometer8"));
  EXPECT_FALSE(lockShown("Thermometer8"));
}

TEST_F(GameTestNOADTest, ItemWithoutALockImageStillGetsItsFlag) {
  t().native().setFlag("getVideoFlag", false);
  // This object has no children, so the lookup of "LockImage" fails while the PopupItem itself is
  // found.
  pc::Json item = object("Thermometer6", {"PopupItem"});
  load("Treatment", scene({object("KobReceive", {"KobReceive"}), item, lockableItem("Thermometer7", true, true),
                           lockableItem("Thermometer8", true, true), object("Setup", {"GameTestNOAD2"})}));
  EXPECT_TRUE(t().hasLog("Thermometer6: PopupItem wanted child \"LockImage\" (not found)", pc::LogLevel::Error));
  EXPECT_FALSE(locked("Thermometer6"));
}

}  // namespace
}  // namespace game
