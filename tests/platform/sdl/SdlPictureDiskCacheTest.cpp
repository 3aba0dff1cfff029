/*
 * Checks that rasterised SVG pictures are kept on disk and read back later, keyed by the file's
 * content and the wanted size. The cache folder is a process-wide setting, so the fixture points
 * it at a temporary folder before each test and clears it afterwards. Tests then alter, swap or
 * age the entries on disk and compare the pixels that rasterise returns.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlPictureDiskCache.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using pc::SdlPictureDiskCache;

// The colour is the only difference between two pictures, so their files differ in content while
// their drawn size stays the same.
std::string svg(const char* colour) {
  return std::string(
             "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><rect width='40' height='30' "
             "fill='") +
         colour + "'/><circle cx='20' cy='15' r='9' fill='#fff'/></svg>";
}

// The surface's pixels as ARGB words, row by row, freed.
std::vector<Uint32> pixels(SDL_Surface* s) {
  // Takes ownership of the surface; a null one gives an empty list, which the size comparisons
  // then report.
  std::vector<Uint32> out;
  if (!s) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are found by pitch, which is in bytes and may include padding beyond the width, so the
    // pixels cannot be copied as one block.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    out.insert(out.end(), row, row + argb->w);
  }
  SDL_FreeSurface(argb);
  return out;
}

// The initialisers build on each other: folder, red and blue all use dir, so dir must stay first.
struct DiskCache : ::testing::Test {
  pc::test::TempDir dir;
  fs::path folder = dir.path() / "pictures";
  std::string red = dir.write("red.svg", svg("#f00")).string();
  std::string blue = dir.write("blue.svg", svg("#00f")).string();
  void SetUp() override { SdlPictureDiskCache::setFolder(folder); }
  // Clears the shared setting so that the next test does not write into a folder that is being
  // deleted.
  void TearDown() override { SdlPictureDiskCache::setFolder({}); }
  // Reads the file anew at each call, so the path follows its present content: once red.svg is
  // rewritten, the same call names another entry.
  fs::path entry(const std::string& file, int w, int h) const {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return folder / SdlPictureDiskCache::entryName(bytes, w, h);
  }
};

TEST_F(DiskCache, ALaterRasteriseReadsThePixelsBackFromTheEntryOfThatFileAndSize) {
  const auto drawnRed = pixels(SdlPictureDiskCache::rasterise(red, 40, 30));
  const auto drawnBlue = pixels(SdlPictureDiskCache::rasterise(blue, 40, 30));
  ASSERT_EQ(drawnRed.size(), 40u * 30u);
  ASSERT_NE(drawnRed, drawnBlue);
  ASSERT_TRUE(fs::exists(entry(red, 40, 30)));
  // Equal pixels alone cannot tell reading from drawing again, which is why the entries are
  // swapped next.
  EXPECT_EQ(pixels(SdlPictureDiskCache::rasterise(red, 40, 30)), drawnRed) << "read back as drawn";
  // The blue entry put where red's belongs: red now comes from the disk, as blue.
  fs::rename(entry(blue, 40, 30), entry(red, 40, 30));
  EXPECT_EQ(pixels(SdlPictureDiskCache::rasterise(red, 40, 30)), drawnBlue);
  // Another size or changed content is another entry, drawn afresh.
  EXPECT_EQ(pixels(SdlPictureDiskCache::rasterise(red, 20, 15)).size(), 20u * 15u);
  // The temporary stream is closed at the end of this statement, so the new content is on disk
  // before rasterise reads it.
  std::ofstream(red, std::ios::binary) << svg("#0f0");
  EXPECT_NE(pixels(SdlPictureDiskCache::rasterise(red, 40, 30)), drawnBlue);
}

TEST_F(DiskCache, ADamagedEntryIsDrawnAgainAndRewritten) {
  const auto drawn = pixels(SdlPictureDiskCache::rasterise(red, 40, 30));
  const fs::path e = entry(red, 40, 30);
  const auto good = fs::file_size(e);
  struct Damage {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    void (*apply)(const fs::path&, std::uintmax_t);
  };
  const Damage damages[] = {
      {"cut short", [](const fs::path& f, std::uintmax_t size) { fs::resize_file(f, size - 100); }},
      {"empty", [](const fs::path& f, std::uintmax_t) { fs::resize_file(f, 0); }},
      {"a pixel changed",
       [](const fs::path& f, std::uintmax_t size) {
         // Opened for reading and writing, which keeps the rest of the file. The length stays the
         // same, so only a check of the content can notice this damage.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(static_cast<std::streamoff>(size - 7));
         io.put('\x5a');
       }},
      {"another header", [](const fs::path& f, std::uintmax_t) { std::ofstream(f, std::ios::binary) << "PNG?...."; }},
      {"trailing bytes", [](const fs::path& f, std::uintmax_t) { std::ofstream(f, std::ios::app) << "more"; }},
  };
  for (const Damage& d : damages) {
    // Each round needs the intact entry that the round before has restored, as good is the length
    // of a whole one.
    d.apply(e, good);
    EXPECT_EQ(pixels(SdlPictureDiskCache::rasterise(red, 40, 30)), drawn) << d.what;
    EXPECT_EQ(fs::file_size(e), good) << d.what << ": written whole again";
  }
}

TEST_F(DiskCache, WithoutAFolderNothingIsWrittenAndAFileThatIsNotThereIsNull) {
  SdlPictureDiskCache::setFolder({});
  EXPECT_EQ(pixels(SdlPictureDiskCache::rasterise(red, 40, 30)).size(), 40u * 30u);
  EXPECT_FALSE(fs::exists(entry(red, 40, 30)));
  SdlPictureDiskCache::setFolder(folder);
  // The folder is set again first, so the check after it shows that a failed load leaves no entry
  // behind.
  EXPECT_EQ(SdlPictureDiskCache::rasterise((dir.path() / "missing.svg").string(), 40, 30), nullptr);
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DiskCache, PastItsBudgetTheLeastRecentlyUsedEntriesGo) {
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 10; ++i) {
    const fs::path f = folder / ("old-" + std::to_string(i) + ".pic");
    std::ofstream(f, std::ios::binary) << std::string(1000, 'x');
    // The age runs from 10 hours for old-0 down to 1 hour for old-9; the file time stands for the
    // last use.
    fs::last_write_time(f, now - std::chrono::hours(10 - i));  // old-9 the most recent
  }
  // Trimming happens in this call. Ten files make 10000 bytes against a budget of 5000, and three
  // remain, 3000 bytes, so it goes on below the budget instead of stopping at the five that would
  // just fit.
  SdlPictureDiskCache::setFolder(folder, 5000);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
  // Directory iteration has no set order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"old-7.pic", "old-8.pic", "old-9.pic"}));
}

}  // namespace
