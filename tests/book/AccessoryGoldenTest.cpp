// A golden picture of a pet dressed in a game: the monkey in the bath wearing its hat, at the
// moment of the bath's plain golden picture (tests/golden/scenes/bath_monkey.png), so the two
// differ by the hat alone. PETCARE_UPDATE_GOLDEN=1 rewrites it; look at it before committing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "book/AccessoryShop.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "support/GoldenImage.h"
#include "support/SceneCamera.h"

namespace game {
namespace {

TEST(AccessoryGolden, TheMonkeyWearsItsHatInTheBath) {
  pc::ProcessStatics::resetAll();
  pc::Log::setStderrEcho(false);
  pc::test::TestWorldOptions options;
  options.store = pc::KeyValueStore::inMemory();
  options.store->setInt("StickerOwnHat", 1);
  options.store->setInt("StickerWearMonkey", static_cast<int>(AccessoryShop::Kind::Hat));
  {
    pc::test::SceneCamera cam(std::move(options));
    ASSERT_NE(cam.renderer, nullptr);
    GlobalVariables::selectedPetIndex = 2;
    ASSERT_TRUE(cam.arriveAt("Bath", "Bath"));
    ASSERT_TRUE(cam.drawAt(2.5));
    EXPECT_EQ(cam.errors(), std::vector<std::string>{});
    pc::test::expectMatchesGolden(cam.frame, "book/bath_monkey_hat.png", pc::test::kSceneTolerance);
  }
  pc::ProcessStatics::resetAll();
  pc::Log::setStderrEcho(true);
}

}  // namespace
}  // namespace game
