// Padlocked treatment items open when the SDK has no rewarded video to unlock them with, in
// every scene of the game that has one, and keep their locks where videos exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "sdk/LockableItem.h"
#include "sdk/SdkFixture.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using namespace sdktest;

struct Lock {
  std::string path;
  bool locked;
  bool lockShown;
  bool operator==(const Lock&) const = default;
};

std::vector<Lock> locksOf(pc::World& world) {
  std::vector<LockableItem*> items;
  for (const auto& root : world.roots())
    if (root->alive()) root->getComponentsInChildren<LockableItem>(items, true);
  std::vector<Lock> out;
  for (LockableItem* item : items) {
    pc::SceneObject* image = item->object().findChild("LockImage");
    const auto* lockImage = image ? image->getComponent<pc::Image>() : nullptr;
    out.push_back({item->object().path(), item->locked, lockImage && lockImage->enabled()});
  }
  return out;
}

TEST(UnlockWithoutVideo, EveryScenesPadlocksOpenWhenNoVideoCanBeShown) {
  // With videos the scenes keep their locks (so this finds them); without, none stays locked.
  pc::ProcessStatics::resetAll();
  std::vector<std::string> locked;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PETCARE_ASSET_DIR) / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    for (const bool videos : {true, false}) {
      SCOPED_TRACE(name + (videos ? " with videos" : " without videos"));
      pc::ProcessStatics::resetAll();
      pc::test::TestWorld t;
      t.useAssetScenes();
      t.native().setFlag("getVideoFlag", videos);
      ASSERT_TRUE(t.loadScene(name).ok());
      t.frames(1);
      const std::vector<Lock> locks = locksOf(t.world());
      for (const Lock& l : locks) {
        if (videos) {
          if (l.locked) locked.push_back(name + ": " + l.path);
          continue;
        }
        EXPECT_FALSE(l.locked) << l.path;
        // A free choice's picture is hidden when its pop-up first opens; a padlock opened here
        // is hidden at once.
        if (std::find(locked.begin(), locked.end(), name + ": " + l.path) != locked.end()) {
          EXPECT_FALSE(l.lockShown) << l.path;
        }
      }
    }
  }
  pc::ProcessStatics::resetAll();
  // The check-up's three thermometers, first aid's third plaster and the demo's one; the nails'
  // two last polish colours, the dentist's last tooth brush and the check-up's last sticker.
  EXPECT_EQ(locked.size(), 9u) << "where videos exist the scenes' locks stay";
}

class UnlockWithoutVideoTest : public SdkTest {};

TEST_F(UnlockWithoutVideoTest, OpensEveryLockInTheSceneHiddenOnesTooOnlyWithoutVideos) {
  for (const bool videos : {false, true}) {
    SCOPED_TRACE(videos ? "with videos" : "without videos");
    fresh();
    t().native().setFlag("getVideoFlag", videos);
    pc::Json popUp = withChildren(object("PopUp"), {lockableItem("Hidden", true, true, 7)});
    popUp.set("active", false);
    load("Treatment", scene({object("KobReceive", {"KobReceive"}), lockableItem("Shown", true, true, 2),
                             lockableItem("Free", false, false, 3), popUp, object("Locks", {"UnlockWithoutVideo"})}));
    t().frames(1);
    const std::vector<Lock> expected = {
        {"Shown", videos, videos}, {"Free", false, false}, {"PopUp/Hidden", videos, videos}};
    EXPECT_EQ(locksOf(t().world()), expected);
    EXPECT_EQ(t().hasLog("2 locked item(s) start unlocked", pc::LogLevel::Info), !videos);
  }
}

}  // namespace
}  // namespace game
