/*
 * Checks that an asset loaded through one cache is shared with other caches in the same process,
 * and that sharing ends once a file behind the asset changes. The cache tests write small files
 * with chosen ages, load them through two caches over one folder and compare the returned
 * pointers: equal pointers mean one shared load, different ones mean the file was read again. The
 * shared store outlives single caches, so the fixture empties it around each test. The last test
 * takes the same kind of edit through whole scene loads in a world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/assets/AssetCache.h"
#include "platform/assets/SpriteLoader.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;

// Files older than the store's settling time, as the game's own assets are; `age` tells two
// versions of one file apart.
void writeOld(const pc::test::TempDir& dir, const std::string& path, const std::string& text, int ageMinutes = 60) {
  const auto file = dir.write(path, text);
  // The time is set after the write, because writing the file would bring its time back to now.
  std::filesystem::last_write_time(file,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(ageMinutes));
}

// With `uses` empty this gives a leaf such as {"name": "Inner"}; otherwise the root gets one child
// that instances the template at that path. Nothing is escaped, so names and paths must hold no
// quotes or backslashes.
std::string templateNamed(const std::string& name, const std::string& uses = "") {
  if (uses.empty()) return R"({"name": ")" + name + R"("})";
  return R"({"name": ")" + name + R"(", "children": [{"template": ")" + uses + R"("}]})";
}

// The name of the first child of a template's root: the root of the template it uses.
std::string innerName(const pc::ObjectTemplate& t) { return t.root().children.at(0).instanceOf->name(); }

class SharedAssetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::AssetCache::clearShared();
    writeOld(dir, "templates/outer.json", templateNamed("Outer", "templates/inner.json"));
    writeOld(dir, "templates/inner.json", templateNamed("Inner"));
  }
  void TearDown() override { pc::AssetCache::clearShared(); }

  // Returns null after a failed load, so callers must assert on the result before using it. EXPECT
  // is used because gtest's ASSERT macros cannot stand in a function that returns a value.
  std::shared_ptr<pc::ObjectTemplate> outer(pc::AssetCache& cache) {
    auto t = cache.get<pc::ObjectTemplate>("templates/outer.json");
    EXPECT_TRUE(t.ok()) << t.error();
    return t.ok() ? t.value() : nullptr;
  }

  pc::test::TempDir dir;
};

TEST_F(SharedAssetStoreTest, AnotherCacheTakesWhatWasLoadedUntilAFileItReadChanges) {
  pc::AssetCache first(dir.path());
  const auto kept = outer(first);
  ASSERT_TRUE(kept);
  pc::AssetCache second(dir.path());
  EXPECT_EQ(outer(second), kept) << "a second world reads nothing again";
  // This empties the cache's own entries but not the shared store, so the next load still gives
  // the same object.
  second.clear();
  EXPECT_EQ(outer(second), kept) << "nor the same world after a scene switch";
  // The inner template, read only as part of the outer one so far, is shared under its own path
  // too.
  EXPECT_EQ(second.get<pc::ObjectTemplate>("templates/inner.json").value(), kept->root().children[0].instanceOf);

  struct Edit {
    const char* what;
    const char* path;
    std::string text;
    const char* outerName;
    const char* innerName;
  };
  const Edit edits[] = {
      {"the file itself", "templates/outer.json", templateNamed("Outer2", "templates/inner.json"), "Outer2", "Inner"},
      {"a template it uses", "templates/inner.json", templateNamed("Inner2"), "Outer2", "Inner2"},
      {"the same length, another time", "templates/inner.json", templateNamed("Inner3"), "Outer2", "Inner3"},
  };
  // The edits are 50, 49 and 48 minutes old, all newer than the 60 of the first write. The last
  // one depends on this: "Inner2" and "Inner3" give files of equal length, so only the time
  // differs.
  int age = 50;
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    writeOld(dir, e.path, e.text, age--);
    second.clear();
    const auto now = outer(second);
    ASSERT_TRUE(now);
    // `kept` still owns the first template, so a new one cannot take its address and pass for it.
    EXPECT_NE(now, kept);
    // Edits add up: the root stays "Outer2" after the first one while the inner name moves on.
    EXPECT_EQ(now->name(), e.outerName);
    EXPECT_EQ(innerName(*now), e.innerName);
  }
}

TEST_F(SharedAssetStoreTest, WhatMayHaveChangedUnseenOrFailedOrWarnedIsNotKept) {
  // Written just now: an edit within the file clock's tick would look like no change.
  dir.write("templates/fresh.json", templateNamed("Fresh"));
  pc::AssetCache a(dir.path()), b(dir.path());
  EXPECT_NE(a.get<pc::ObjectTemplate>("templates/fresh.json").value(),
            b.get<pc::ObjectTemplate>("templates/fresh.json").value());

  writeOld(dir, "templates/broken.json", R"({"name": )");
  auto broken = a.get<pc::ObjectTemplate>("templates/broken.json");
  ASSERT_FALSE(broken.ok());
  EXPECT_THAT(broken.error(), HasSubstr("templates/broken.json"));
  // The failure came through `a` and the retry goes through `b`, so a remembered error could reach
  // it only by way of the shared store.
  writeOld(dir, "templates/broken.json", templateNamed("Mended"), 30);
  auto mended = b.get<pc::ObjectTemplate>("templates/broken.json");
  ASSERT_TRUE(mended.ok()) << mended.error();
  EXPECT_EQ(mended.value()->name(), "Mended");

  // A damaged picture warns in every world that shows it; a sound one is read once.
  writeOld(dir, "sprites/damaged.svg", "<svg width=\"10\" height=");
  writeOld(dir, "sprites/good.svg", "<svg width=\"10\" height=\"20\"></svg>");
  pc::test::LogCapture log(true);
  pc::AssetCache c(dir.path()), d(dir.path());
  for (pc::AssetCache* cache : {&c, &d}) {
    ASSERT_TRUE(cache->get<pc::Sprite>("sprites/damaged.svg").ok());
    ASSERT_TRUE(cache->get<pc::Sprite>("sprites/good.svg").ok());
  }
  // One warning from each cache for the damaged picture, none for the good one.
  EXPECT_EQ(log.warnings.size(), 2u);
  EXPECT_EQ(c.get<pc::Sprite>("sprites/good.svg").value(), d.get<pc::Sprite>("sprites/good.svg").value());
}

// A scene file edited while the game runs is read again at the next load of it.
TEST_F(SharedAssetStoreTest, ASceneLoadedAgainAfterAnEditShowsTheEdit) {
  writeOld(dir, "scenes/Level.json", R"({"objects": [{"template": "templates/outer.json"}]})");
  pc::WorldServices services;
  services.scenes = std::make_unique<pc::FileSceneSource>(dir.path());
  services.assetRoot = dir.path().string();
  pc::World world(std::move(services));
  ASSERT_TRUE(world.loadSceneNow("Level").ok());
  EXPECT_NE(world.findPath("Outer/Inner"), nullptr);
  // A second load without an edit must build the same tree, before the edit below is tried.
  ASSERT_TRUE(world.loadSceneNow("Level").ok());
  EXPECT_NE(world.findPath("Outer/Inner"), nullptr);
  writeOld(dir, "templates/inner.json", templateNamed("Changed"), 40);
  ASSERT_TRUE(world.loadSceneNow("Level").ok());
  EXPECT_NE(world.findPath("Outer/Changed"), nullptr);
  EXPECT_EQ(world.findPath("Outer/Inner"), nullptr);
}

}  // namespace
