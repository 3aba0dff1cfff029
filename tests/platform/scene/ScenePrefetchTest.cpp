/*
 * Checks that the assets a scene names are read into the shared store over the frames before that
 * scene loads, and that a load or an unusable scene name leaves nothing queued. Each test starts
 * in scene "Here" with a temporary asset folder, asks the world's prefetcher for a scene, and
 * looks in the store by type, root and path. Stepping the world is what drains the queue. The
 * store is reached through a single instance shared by the tests, so the fixture clears it before
 * and after each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <typeindex>

#include "platform/assets/AssetCache.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/SharedAssetStore.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/ScenePrefetch.h"
#include "support/TempDir.h"

namespace {

class PrefetchPets : public pc::DataAsset {
 public:
  std::shared_ptr<const pc::ObjectTemplate> pet;
};
// The type and field names registered here must match the JSON written in SetUp, which spells them
// "PrefetchPets" and "pet".
PC_REGISTER_TYPE(PrefetchPets, [](pc::TypeBuilder<PrefetchPets>& t) { t.field("pet", &PrefetchPets::pet); });

class PrefetchUser : public pc::Component {
 public:
  std::shared_ptr<const PrefetchPets> pets;
  pc::SpriteRef picture;
};
PC_REGISTER_TYPE(PrefetchUser, [](pc::TypeBuilder<PrefetchUser>& t) {
  t.field("pets", &PrefetchUser::pets).field("picture", &PrefetchUser::picture);
});

// Scene "Next" names a data asset, which names a template, which uses another; and a picture.
class ScenePrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::AssetCache::clearShared();
    for (const auto& [path, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"scenes/Here.json", R"({"objects": [{"name": "Here"}]})"},
             {"scenes/Next.json",
              R"({"objects": [{"name": "Holder", "components": [{"type": "PrefetchUser",
                  "fields": {"pets": "data/pets.json", "picture": "sprites/p.svg"}}]}]})"},
             {"data/pets.json", R"({"type": "PrefetchPets", "fields": {"pet": "templates/pet.json"}})"},
             {"templates/pet.json", R"({"name": "Pet", "children": [{"template": "templates/ear.json"}]})"},
             {"templates/ear.json", R"({"name": "Ear"})"},
             {"sprites/p.svg", R"(<svg width="4" height="4"></svg>)"},
         }) {
      // As old as the game's own files, so what is read is kept.
      std::filesystem::last_write_time(dir.write(path, text),
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    pc::WorldServices services;
    services.scenes = std::make_unique<pc::FileSceneSource>(dir.path());
    services.assetRoot = dir.path().string();
    // The services are moved into the world, so the scene source and asset root must be set before
    // this.
    world = std::make_unique<pc::World>(std::move(services));
    ASSERT_TRUE(world->loadSceneNow("Here").ok());
    ahead = pc::ScenePrefetch::of(*world);
    ASSERT_NE(ahead, nullptr);
  }
  void TearDown() override { pc::AssetCache::clearShared(); }

  template <class A>
  bool kept(const std::string& path) const {
    // The type is part of the key: pets.json is looked up as pc::DataAsset, the base, although the
    // object is a PrefetchPets.
    return pc::SharedAssetStore::instance().find({std::type_index(typeid(A)), dir.path().string(), path}) != nullptr;
  }

  // Declared before the world so that it is destroyed after it.
  pc::test::TempDir dir;
  std::unique_ptr<pc::World> world;
  pc::ScenePrefetch* ahead = nullptr;
};

TEST_F(ScenePrefetchTest, ReadsAheadWhatTheSceneNamesAStepAFrameAndTheLoadFindsIt) {
  ahead->scene("Next");
  EXPECT_FALSE(kept<pc::DataAsset>("data/pets.json")) << "nothing is read in the asking frame";
  const std::size_t steps = ahead->pending();
  ASSERT_GT(steps, 0u);
  // Every frame runs at least one step (more while its time lasts, and a step may add the steps
  // of what it read), so the few assets here are in within a few frames on any machine.
  int frames = 0;
  // The cap of 20 frames turns a queue that never empties into a failed expectation below instead
  // of a hang.
  while (ahead->pending() > 0 && frames < 20) {
    world->step(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(ahead->pending(), 0u) << "still reading after " << frames << " frames";
  EXPECT_TRUE(kept<pc::DataAsset>("data/pets.json"));
  EXPECT_TRUE(kept<pc::ObjectTemplate>("templates/pet.json"));
  // Reached only through the chain Next, pets.json, pet.json, ear.json, so it shows that steps
  // queue further steps.
  EXPECT_TRUE(kept<pc::ObjectTemplate>("templates/ear.json"));
  EXPECT_FALSE(kept<pc::Sprite>("sprites/p.svg")) << "pictures are left to the load";

  ASSERT_TRUE(world->loadSceneNow("Next").ok());
  auto* user = world->findPath("Holder")->getComponent<PrefetchUser>();
  ASSERT_NE(user, nullptr);
  ASSERT_TRUE(user->pets && user->pets->pet);
  EXPECT_EQ(user->pets->pet->name(), "Pet");
}

TEST_F(ScenePrefetchTest, ALoadDropsWhatIsNotReadYetAndNoSceneFileAsksForNothing) {
  ahead->scene("Next");
  ASSERT_GT(ahead->pending(), 0u);
  // No frame runs before this load, and "Here" names no assets, so pets.json can't reach the store
  // by another way.
  ASSERT_TRUE(world->loadSceneNow("Here").ok());
  EXPECT_EQ(ahead->pending(), 0u);
  EXPECT_FALSE(kept<pc::DataAsset>("data/pets.json"));
  // The second name leads back to the existing Next.json, so an empty queue there isn't due to a
  // missing file.
  for (const char* name : {"Missing", "../scenes/Next"}) {
    ahead->scene(name);
    EXPECT_EQ(ahead->pending(), 0u) << name;
  }
}

}  // namespace
