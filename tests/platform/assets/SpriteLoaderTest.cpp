/*
 * Checks how a sprite's natural size is read from the first bytes of an SVG or PNG, and what the
 * asset cache does with pictures that are missing, unreadable or cut short. The first tests hand
 * byte strings straight to the size reader, which answers with a size or an error. The later ones
 * write files to a temporary folder and load them through a cache, where a missing file is still
 * an error but a bad picture becomes a logged, usable sprite. The last test runs the project's own
 * art through the same path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets/AssetCache.h"
#include "platform/assets/SpriteLoader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using ::testing::HasSubstr;

// Builds just enough of a PNG for its size to be read: signature, IHDR header, width, height and
// the remaining header fields. There is no checksum and no image data, so the result is 29 bytes
// long.
std::string png(std::uint32_t w, std::uint32_t h) {
  // The explicit length of 16 keeps the zero bytes, at the first of which a plain C string would
  // end.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG numbers are big-endian, so the high byte goes first: 640 is 0x280 and becomes 00 00 02 80.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
  // These five bytes complete the 13 announced in the chunk length: 4 for the width, 4 for the
  // height and 5 here.
  s.append("\x08\x06\0\0\0", 5);
  return s;
}

TEST(SpriteLoader, NaturalSizeFromTheHeader) {
  struct Case {
    const char* what;
    std::string bytes;
    pc::Vec2 size;
  };
  // Most of these texts stop after the root tag, since the size needs nothing beyond it. A viewBox
  // gives its third and fourth numbers, so "-5,-5, 90,40" is 90 by 40, and it counts only where
  // width and height are no pixel sizes.
  const Case cases[] = {
      {"svg width and height",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="420" height="380" viewBox="0 0 10 10">)",
       {420, 380}},
      {"px units, single quotes, spacing", "<svg width = '64px'\n height='32.5px'>", {64, 32.5f}},
      {"viewBox only", R"(<svg viewBox="0 0 300 150"/>)", {300, 150}},
      {"viewBox with commas", R"(<svg viewBox="-5,-5, 90,40">)", {90, 40}},
      {"percentages fall back to the viewBox", R"(<svg width="100%" height="100%" viewBox="0 0 50 60">)", {50, 60}},
      {"prolog, comment and doctype first",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- width=\"1\" -->\n<!DOCTYPE svg>\n<svg width=\"8\" height=\"9\">",
       {8, 9}},
      {"an attribute that ends in width is not the width", R"(<svg stroke-width="3" width="5" height="6">)", {5, 6}},
      {"png", png(640, 480), {640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = pc::SpriteLoader::naturalSize(c.bytes);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value(), c.size);
  }
}

TEST(SpriteLoader, FilesThatAreNeitherSvgNorPngFail) {
  // The root element must be exactly `svg`: one nested in HTML or a longer name such as `svgx`
  // does not count. A width without a height is no size, and neither is a viewBox with a zero
  // side.
  const std::pair<std::string, const char*> cases[] = {
      {"just some text", "not an SVG or PNG file"},
      {"<html><svg width=\"1\" height=\"1\"></svg></html>", "not an SVG or PNG file"},
      {"<svgx width=\"1\" height=\"1\">", "not an SVG or PNG file"},
      {"", "not an SVG or PNG file"},
      {R"(<svg width="10">)", "neither a pixel width and height nor a viewBox"},
      {R"(<svg viewBox="0 0 0 10">)", "neither a pixel width and height nor a viewBox"},
      {R"(<svg width="10" height="10")", "not closed"},
      {R"(<svg width=10 height=10>)", "malformed attribute 'width'"},
      {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "PNG file without an IHDR header"},
      {png(0, 10), "unusable size 0 x 10"},
  };
  for (const auto& [bytes, message] : cases) {
    SCOPED_TRACE(bytes);
    auto r = pc::SpriteLoader::naturalSize(bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error(), HasSubstr(message));
  }
}

TEST(SpriteLoader, LoadsThroughTheAssetCacheOncePerPath) {
  pc::test::TempDir dir;
  dir.write("sprites/dot.png", png(3, 4));
  dir.write("sprites/notes.txt", "hello");
  pc::AssetCache cache(dir.path());
  auto a = cache.get<pc::Sprite>("sprites/dot.png");
  ASSERT_TRUE(a.ok()) << a.error();
  EXPECT_EQ(a.value()->path, "sprites/dot.png");
  EXPECT_EQ(a.value()->size, (pc::Vec2{3, 4}));
  // Equal pointers show that the second request was answered with the sprite already loaded.
  EXPECT_EQ(cache.get<pc::Sprite>("sprites/dot.png").value(), a.value());
  auto missing = cache.get<pc::Sprite>("sprites/none.svg");
  ASSERT_FALSE(missing.ok());
  EXPECT_THAT(missing.error(), HasSubstr("sprites/none.svg"));
}

// A picture that is there but cannot be read must not stop the scene that shows it: it is logged
// with its path and loads as an empty picture, once per path like any other.
TEST(SpriteLoader, AnUnreadablePictureLoadsEmptyAndIsLogged) {
  pc::test::TempDir dir;
  dir.write("sprites/notes.txt", "hello");
  dir.write("sprites/cut.svg", "<svg width=\"10\" height=");
  dir.write("sprites/zero.png", png(0, 5));
  pc::AssetCache cache(dir.path());
  for (const char* path : {"sprites/notes.txt", "sprites/cut.svg", "sprites/zero.png"}) {
    // A new capture for each path, so the count of one line below belongs to this picture alone.
    pc::test::LogCapture log(true);
    auto s = cache.get<pc::Sprite>(path);
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s.value()->path, path);
    EXPECT_EQ(s.value()->size, (pc::Vec2{0, 0}));
    ASSERT_EQ(log.lines.size(), 1u) << path;
    EXPECT_THAT(log.lines[0], HasSubstr(std::string("warning: sprite '") + path + "'"));
    EXPECT_THAT(log.lines[0], HasSubstr("empty picture"));
    // The empty picture is kept like a good one, so asking again gives the same sprite and adds no
    // line to the log.
    EXPECT_EQ(cache.get<pc::Sprite>(path).value(), s.value());
    EXPECT_EQ(log.lines.size(), 1u) << "logged once";
  }
}

// A file cut short still loads (it draws what it has) but says so once.
TEST(SpriteLoader, AnSvgCutShortIsLogged) {
  // The 300 KB of spaces put the end of the file far from the root tag, so a check that looked
  // only at the beginning could not tell the whole file from the cut one.
  const std::string big = "<svg width=\"10\" height=\"10\">\n" + std::string(300 * 1024, ' ');
  struct Case {
    const char* what;
    std::string text;
    bool cut;
  };
  // A whole file may end in "</svg >", in a comment after the end tag or in a root that closes
  // itself. A closed inner element is not enough: without the root's end tag the file counts as
  // cut.
  const Case cases[] = {
      {"whole", "<svg width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/></svg>\n", false},
      {"a comment after the end", "<svg width=\"1\" height=\"1\"></svg >\n<!-- made by hand -->\n", false},
      {"a root that closes itself", "<svg width=\"4\" height=\"4\"/>", false},
      {"large and whole", big + "<rect width=\"5\" height=\"5\"/></svg>", false},
      {"cut inside an element", "<svg width=\"10\" height=\"10\"><rect width=\"5\" hei", true},
      {"cut after an element", "<svg width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/>", true},
      {"cut inside the end", "<svg width=\"10\" height=\"10\"></sv", true},
      {"large and cut", big + "<rect width=\"5\" height=\"5\"/><path d=\"M 0 0 L", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own folder and cache, because all of them use the same path.
    pc::test::TempDir dir;
    dir.write("sprites/s.svg", c.text);
    pc::AssetCache cache(dir.path());
    pc::test::LogCapture log(true);
    auto s = cache.get<pc::Sprite>("sprites/s.svg");
    ASSERT_TRUE(s.ok()) << s.error();
    // The root tag is complete in every case, so the size is known even where the rest is lost.
    EXPECT_GT(s.value()->size.x, 0.0f) << "loads with its size";
    ASSERT_EQ(log.warnings.size(), c.cut ? 1u : 0u);
    if (c.cut) {
      EXPECT_THAT(log.warnings[0], HasSubstr("sprite 'sprites/s.svg': the SVG file is cut short"));
    }
  }
}

TEST(SpriteLoader, ReadsTheProjectsSvgArt) {
  pc::AssetCache cache(PETCARE_ASSET_DIR);
  auto head = cache.get<pc::Sprite>("sprites/pets/bunny/head.svg");
  ASSERT_TRUE(head.ok()) << head.error();
  EXPECT_EQ(head.value()->size, (pc::Vec2{420, 380}));

  pc::test::LogCapture log(true);
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PETCARE_ASSET_DIR)) {
    if (entry.path().extension() != ".svg") continue;
    // The cache is asked with paths relative to the asset folder, and generic_string gives forward
    // slashes on every platform.
    const auto path = std::filesystem::relative(entry.path(), PETCARE_ASSET_DIR).generic_string();
    EXPECT_TRUE(cache.get<pc::Sprite>(path).ok()) << path;
    ++count;
  }
  // Guards against a walk that finds few files or none, which would let the checks in the loop
  // pass without testing much.
  EXPECT_GT(count, 100);
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.warnings.empty()) << "none of our pictures reads as cut short: " << log.warnings.front();
}

}  // namespace
