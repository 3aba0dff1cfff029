#pragma once
// Shared by the sticker book's tests: a harness world on the real scene files, with the one sound
// manager of the run made first (as the splash makes it), so the book's and the finale's sounds
// are heard; what the store holds under the sticker keys; how often a sound was started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GlobalVariables.h"
#include "book/StickerAlbum.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestWorld.h"

namespace game::booktest {

class BookTest : public ::testing::Test {
 protected:
  BookTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
  }
  ~BookTest() override {
    world_.reset();
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }

  // A new "process": statics back at their start, a world on `store` (in memory when null) with
  // the sound manager, then `scene` loaded with pet `pet` chosen and played until its loading
  // cover has gone, so taps land.
  void launch(std::string_view scene, std::unique_ptr<pc::KeyValueStore> store = nullptr, int pet = 0) {
    world_.reset();
    pc::ProcessStatics::resetAll();
    GlobalVariables::selectedPetIndex = pet;
    pc::test::TestWorldOptions o;
    o.store = std::move(store);
    world_ = std::make_unique<pc::test::TestWorld>(std::move(o));
    t().useAssetScenes();
    t().addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
    ASSERT_TRUE(t().loadScene("Boot").ok());
    t().frames(1);
    const pc::Status s = t().loadScene(scene);
    ASSERT_TRUE(s.ok()) << s.error();
    t().seconds(1.0);
  }

  pc::test::TestWorld& t() { return *world_; }

  // Every key the store holds that names a sticker, sorted.
  std::vector<std::string> stickerKeys() {
    std::vector<std::string> keys;
    for (const auto& e : t().store().entries())
      if (e.key.starts_with(StickerAlbum::kKeyPrefix)) keys.push_back(e.key);
    return keys;
  }

  int plays(std::string_view source) {
    int n = 0;
    for (const auto& e : t().soundEvents()) n += e.action == "play" && e.source == source ? 1 : 0;
    return n;
  }

  bool active(std::string_view path) {
    pc::SceneObject* o = t().find(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o && o->activeInHierarchy();
  }

 private:
  std::unique_ptr<pc::test::TestWorld> world_;
};

}  // namespace game::booktest
