#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlTextureCache.h"
#include "platform/sdl/SdlVideo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using pc::SdlTextureCache;
const SdlTextureCache::Texture* shownTexture = nullptr;

TEST(SdlTextureCache, BucketIsTheSmallestPowerOfOneAndAQuarterAtLeastTheScale) {
  struct Case {
    float scale;
    int bucket;
  };
  // For example, 3.0 needs bucket 5, since 1.25^4 = 2.44 is too small and 1.25^5 = 3.05 is enough.
  // 0.5 gives -3, because 1.25^-3 = 0.512 and the next one down is 0.41.
  const Case cases[] = {{1.0f, 0},
                        {1.1f, 1},
                        {1.25f, 1},
                        {1.26f, 2},
                        {0.9f, 0},
                        {0.8f, -1},
                        {0.5f, -3},
                        {3.0f, 5},
                        {1e-6f, SdlTextureCache::kMinBucket},
                        {0.0f, SdlTextureCache::kMinBucket},
                        {1e6f, SdlTextureCache::kMaxBucket}};
  for (const Case& c : cases) {
    const int b = SdlTextureCache::bucketOf(c.scale);
    EXPECT_EQ(b, c.bucket) << "scale " << c.scale;
    // The end buckets also take the scales beyond them, so the bounds below need not hold there.
    if (b > SdlTextureCache::kMinBucket && b < SdlTextureCache::kMaxBucket) {
      // The small factor absorbs float rounding at exact powers such as 1.25 and 0.8.
      EXPECT_GE(SdlTextureCache::bucketScale(b) * 1.001f, c.scale) << "never drawn larger than rasterised";
      EXPECT_LT(SdlTextureCache::bucketScale(b - 1), c.scale) << "the smallest bucket that is large enough";
    }
  }
}

struct CacheFixture {
  // `budget` is in bytes.
  explicit CacheFixture(std::size_t budget) {
    pc::SdlVideo::Options o;
    o.headless = true;
    o.width = 64;
    o.height = 64;
    auto v = pc::SdlVideo::open(o);
    if (!v.ok()) ADD_FAILURE() << v.error();
    video = v.value();
    cache = std::make_unique<SdlTextureCache>(video->renderer(), budget);
    dir.write("a.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect width='100' height='50' "
              "fill='#f00'/></svg>");
    dir.write("b.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect width='100' height='50' "
              "fill='#0f0'/></svg>");
  }
  pc::test::TempDir dir;
  // Built from dir's path, so it must stay declared after dir.
  pc::AssetCache assets{dir.path()};
  std::shared_ptr<pc::SdlVideo> video;
  std::unique_ptr<SdlTextureCache> cache;  // before the video goes
  pc::Sprite a{"a.svg", {100, 50}}, b{"b.svg", {100, 50}};
  ~CacheFixture() { cache.reset(); }
};

TEST(SdlTextureCache, SvgIsRasterisedOncePerBucketAtTheBucketSize) {
  // 64 MiB, far more than is used here, so nothing is dropped.
  CacheFixture f(std::size_t{64} << 20);
  f.cache->beginFrame();
  const auto* t1 = f.cache->sprite(f.a, f.assets, 1.0f);
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->width, 100);
  EXPECT_EQ(t1->height, 50);
  SDL_Texture* first = t1->texture;
  EXPECT_EQ(f.cache->sprite(f.a, f.assets, 0.95f)->texture, first);  // same bucket: reused
  const auto* t2 = f.cache->sprite(f.a, f.assets, 2.0f);             // bucket 4: 1.25^4 = 2.44
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->width, 244);
  EXPECT_EQ(t2->height, 122);
  EXPECT_EQ(f.cache->textureCount(), 2u);
  // Four bytes per pixel: (5000 + 29768) * 4 = 139072.
  EXPECT_EQ(f.cache->bytes(), (100u * 50 + 244u * 122) * 4);
}

TEST(SdlTextureCache, OverBudgetDropsWhatWasNotDrawnThisFrameOldestFirst) {
  // Room for one 100 x 50 texture only.
  CacheFixture f(100 * 50 * 4);
  f.cache->beginFrame();
  ASSERT_NE(f.cache->sprite(f.a, f.assets, 1.0f), nullptr);
  f.cache->endFrame();
  EXPECT_EQ(f.cache->textureCount(), 1u);

  f.cache->beginFrame();
  // For a moment both textures are held, twice the budget; the trimming waits for endFrame().
  ASSERT_NE(f.cache->sprite(f.b, f.assets, 1.0f), nullptr);
  f.cache->endFrame();  // a was not drawn this frame: it goes
  EXPECT_EQ(f.cache->textureCount(), 1u);
  EXPECT_EQ(f.cache->bytes(), 100u * 50 * 4);

  f.cache->beginFrame();
  // Dropped in the previous frame, so it has to be rasterised again, while b is still cached.
  ASSERT_NE(f.cache->sprite(f.a, f.assets, 1.0f), nullptr);
  ASSERT_NE(f.cache->sprite(f.b, f.assets, 1.0f), nullptr);
  f.cache->endFrame();  // both on screen: over budget, but nothing on screen is dropped
  EXPECT_EQ(f.cache->textureCount(), 2u);
}

// The buckets a frame will want are rasterised together beforehand; the frame's own calls then
// rasterise nothing, and what cannot be read is still reported by them, once.
TEST(SdlTextureCache, PrefetchedBucketsAreFoundMade) {
  CacheFixture f(std::size_t{64} << 20);
  f.dir.write("broken.svg", "this is not an svg");
  const pc::Sprite broken{"broken.svg", {10, 10}}, missing{"missing.svg", {10, 10}};
  const std::vector<SdlTextureCache::Wanted> wanted = {{&f.a, 1.0f},  {&f.a, 2.0f},    {&f.b, 0.5f},
                                                       {&f.a, 0.95f}, {&broken, 1.0f}, {&missing, 1.0f}};
  pc::test::LogCapture log;
  f.cache->beginFrame();
  f.cache->prefetch(wanted, f.assets);
  EXPECT_EQ(f.cache->rasterisedThisFrame(), 3) << "a at two buckets, b at one; the rest cannot be read";
  EXPECT_EQ(f.cache->textureCount(), 3u);
  f.cache->beginFrame();
  for (const auto& w : {wanted[0], wanted[1], wanted[2]}) {
    const auto* t = f.cache->sprite(*w.sprite, f.assets, w.outputPerNatural);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, static_cast<int>(std::lround(
                            100 * SdlTextureCache::bucketScale(SdlTextureCache::bucketOf(w.outputPerNatural)))));
  }
  EXPECT_EQ(f.cache->rasterisedThisFrame(), 0);
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(f.cache->sprite(broken, f.assets, 1.0f), nullptr);
  EXPECT_EQ(f.cache->sprite(missing, f.assets, 1.0f), nullptr);
  EXPECT_EQ(log.errors.size(), 2u);
  f.cache->beginFrame();
  f.cache->prefetch(wanted, f.assets);  // all made or known to fail: nothing more
  EXPECT_EQ(f.cache->rasterisedThisFrame(), 0);

  // A sprite drawn turned wants its bucket's pixels, which its turned forms are made from; one
  // drawn in the frame before has what it needs.
  f.dir.write("c.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect width='100' height='50' "
              "fill='#00f'/></svg>");
  const pc::Sprite c{"c.svg", {100, 50}};
  ASSERT_NE(f.cache->sprite(f.b, f.assets, 0.5f), nullptr);  // b drawn in this frame
  f.cache->beginFrame();
  f.cache->prefetch({{&c, 1.0f, true}, {&f.b, 1.0f, true}}, f.assets);
  EXPECT_EQ(f.cache->rasterisedThisFrame(), 1) << "b was drawn in the frame before";
  EXPECT_EQ(f.cache->textureCount(), 3u) << "pixels, no texture";
  f.cache->beginFrame();
  const auto* turned = f.cache->passing(c, f.assets, {100, 50, SdlTextureCache::turnOf(90.0), false}, 1.0f, true);
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->width, 50);
  EXPECT_EQ(f.cache->rasterisedThisFrame(), 0);
}

TEST(SdlTextureCache, UnreadableSpriteIsReportedOnce) {
  CacheFixture f(std::size_t{1} << 20);
  f.dir.write("broken.svg", "this is not an svg");
  pc::test::LogCapture log;
  std::vector<std::string>& errors = log.errors;
  // Three kinds of failure: unparsable content, a missing file and a path that leads out of the
  // asset folder.
  const pc::Sprite cases[] = {{"broken.svg", {10, 10}}, {"missing.png", {10, 10}}, {"../outside.svg", {10, 10}}};
  for (const pc::Sprite& s : cases) {
    errors.clear();
    EXPECT_EQ(f.cache->sprite(s, f.assets, 1.0f), nullptr) << s.path;
    // Scale 2 falls in another bucket, so one error in total shows that the failure is remembered
    // for the sprite and not for each size.
    EXPECT_EQ(f.cache->sprite(s, f.assets, 2.0f), nullptr) << s.path;
    ASSERT_EQ(errors.size(), 1u) << s.path;
    EXPECT_NE(errors[0].find(s.path), std::string::npos) << errors[0];
  }
}

// A form is made once it has been asked for in kSteadyFrames drawn frames in a row, at exactly
// its size; a frame without it starts the count again.
TEST(SdlTextureCache, ShownFormIsMadeOnceSteadyAtExactlyItsSize) {
  CacheFixture f(std::size_t{64} << 20);
  const SdlTextureCache::Form form{73, 41, 0, false};  // not the sprite's proportions: stretched
  const auto frame = [&](bool ask) {
    f.cache->beginFrame();
    ASSERT_NE(f.cache->sprite(f.a, f.assets, 0.73f), nullptr);
    const auto* t = ask ? f.cache->shown(f.a, f.assets, form, 0.82f) : nullptr;
    f.cache->endFrame();
    shownTexture = t;
  };
  for (int i = 0; i + 1 < SdlTextureCache::kSteadyFrames; ++i) {
    frame(true);
    EXPECT_EQ(shownTexture, nullptr) << "frame " << i;
  }
  frame(false);  // the run is broken
  for (int i = 0; i + 1 < SdlTextureCache::kSteadyFrames; ++i) frame(true);
  EXPECT_EQ(shownTexture, nullptr);
  frame(true);
  ASSERT_NE(shownTexture, nullptr);
  EXPECT_EQ(shownTexture->width, 73);
  EXPECT_EQ(shownTexture->height, 41);
  SDL_Texture* made = shownTexture->texture;
  frame(true);
  ASSERT_NE(shownTexture, nullptr);
  EXPECT_EQ(shownTexture->texture, made) << "kept, not made again";
}

// A form turned a quarter round (or mirrored) is the bounding box of the turned picture.
TEST(SdlTextureCache, TurnedFormIsTheBoundingBoxOfTheTurnedPicture) {
  CacheFixture f(std::size_t{64} << 20);
  const int quarter = SdlTextureCache::turnOf(90.0);
  EXPECT_EQ(SdlTextureCache::turnOf(-90.0), SdlTextureCache::turnOf(270.0));
  EXPECT_EQ(SdlTextureCache::turnOf(360.0), 0);
  const SdlTextureCache::Form form{100, 50, quarter, false};
  const SdlTextureCache::Texture* t = nullptr;
  for (int i = 0; i < SdlTextureCache::kSteadyFrames; ++i) {
    f.cache->beginFrame();
    ASSERT_NE(f.cache->sprite(f.a, f.assets, 1.0f), nullptr);
    t = f.cache->shown(f.a, f.assets, form, 1.0f);
    f.cache->endFrame();
  }
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 50);
  EXPECT_EQ(t->height, 100);
  // A file that is not SVG has one size and no shown form.
  const pc::Sprite png{"a.png", {10, 10}};
  EXPECT_EQ(f.cache->shown(png, f.assets, {10, 10, 0, false}, 1.0f), nullptr);
}

// A turned form is made in the first frame it is asked for, kept while drawn and dropped at the
// end of a frame without it; an unturned one only once the sprite is seen to keep changing.
TEST(SdlTextureCache, PassingFormsLastWhileTheirFormDoes) {
  CacheFixture f(std::size_t{64} << 20);
  const int eighth = SdlTextureCache::turnOf(45.0);
  const SdlTextureCache::Form turned{100, 50, eighth, false};
  const auto frame = [&](const SdlTextureCache::Form& form) {
    f.cache->beginFrame();
    const auto* t = f.cache->passing(f.a, f.assets, form, 1.0f, true);
    f.cache->endFrame();
    return t;
  };
  const auto* first = frame(turned);
  ASSERT_NE(first, nullptr) << "made in its first frame, before any other picture of the sprite";
  EXPECT_EQ(first->width, 107);  // the bounding box of 100 x 50 turned by 45 degrees
  SDL_Texture* made = first->texture;
  EXPECT_EQ(frame(turned)->texture, made) << "kept while drawn";
  const std::size_t kept = f.cache->bytes();
  f.cache->beginFrame();
  f.cache->endFrame();  // a frame without it
  EXPECT_LT(f.cache->bytes(), kept) << "dropped";

  // Unturned: stretched by SDL until the sprite has changed its form kMovingChanges times.
  int made2 = -1;
  for (int i = 0; i < 2 * SdlTextureCache::kMovingChanges; ++i) {
    const SdlTextureCache::Form growing{60 + i, 30, 0, false};
    f.cache->beginFrame();
    EXPECT_EQ(f.cache->shown(f.a, f.assets, growing, 1.0f), nullptr);
    const auto* t = f.cache->passing(f.a, f.assets, growing, 1.0f, false);
    f.cache->endFrame();
    if (t && made2 < 0) made2 = i;
    if (t) {
      EXPECT_EQ(t->width, 60 + i);
    }
  }
  EXPECT_EQ(made2, SdlTextureCache::kMovingChanges - 1);
  // Once it stops moving, its size bucket's pixels go too.
  const std::size_t moving = f.cache->bytes();
  for (int i = 0; i <= SdlTextureCache::kSteadyFrames + 1; ++i) {
    f.cache->beginFrame();
    f.cache->endFrame();
  }
  EXPECT_LT(f.cache->bytes(), moving);
  EXPECT_EQ(f.cache->bytes(), 0u);
}

// A picture without a transparent texel is copied without blending; one with any is blended.
TEST(SdlTextureCache, OpaqueIsKnownFromTheTexels) {
  CacheFixture f(std::size_t{64} << 20);
  f.dir.write("dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><circle cx='50' cy='25' r='20' "
              "fill='#f00'/></svg>");
  const pc::Sprite dot{"dot.svg", {100, 50}};
  f.cache->beginFrame();
  const auto* full = f.cache->sprite(f.a, f.assets, 1.0f);
  const auto* round = f.cache->sprite(dot, f.assets, 1.0f);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(round, nullptr);
  EXPECT_TRUE(full->opaque);
  EXPECT_FALSE(round->opaque);
}

}  // namespace
