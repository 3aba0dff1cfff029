#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/FontLocator.h"

namespace pc {
namespace {

// The build machine has DejaVu Sans (the build depends on it): the font configuration must find
// a real file of the right weight, and a regular and a bold lookup must not answer alike.
TEST(FontLocator, FindsAnExistingFileOfEachWeight) {
  const std::string regular = FontLocator::find(false);
  const std::string bold = FontLocator::find(true);
  EXPECT_TRUE(std::filesystem::is_regular_file(regular)) << regular;
  EXPECT_TRUE(std::filesystem::is_regular_file(bold)) << bold;
  EXPECT_NE(regular, bold);
  EXPECT_EQ(std::filesystem::path(regular).filename(), "DejaVuSans.ttf");
  EXPECT_EQ(std::filesystem::path(bold).filename(), "DejaVuSans-Bold.ttf");
}

// A font configuration that knows no fonts (as on a machine without DejaVu installed where
// fontconfig would offer another family): the fixed path is the answer, never a stand-in.
TEST(FontLocator, AFontConfigurationWithoutDejaVuGivesTheFixedPath) {
  const auto dir = std::filesystem::temp_directory_path() / "petcare-font-locator-test";
  std::filesystem::create_directories(dir);
  const auto conf = dir / "fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.string()
                      << "</cachedir></fontconfig>\n";
  const char* old = std::getenv("FONTCONFIG_FILE");
  const std::string saved = old ? old : "";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  const std::string regular = FontLocator::find(false);
  const std::string bold = FontLocator::find(true);
  if (old) {
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(regular, FontLocator::kRegularFallback);
  EXPECT_EQ(bold, FontLocator::kBoldFallback);
}

// A lookup started ahead answers as find() would, once per weight; later finds (and finds after
// settle()) ask the configuration as it is then, here one that knows no fonts.
TEST(FontLocator, ALookupStartedAheadAnswersOnceForEachWeight) {
  const std::string regular = FontLocator::find(false);
  const std::string bold = FontLocator::find(true);
  const auto dir = std::filesystem::temp_directory_path() / "petcare-font-lookup-test";
  std::filesystem::create_directories(dir);
  const auto conf = dir / "fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.string()
                      << "</cachedir></fontconfig>\n";
  FontLocator::startLookup();
  FontLocator::startLookup();  // one at a time: a second start while answers wait is nothing
  EXPECT_EQ(FontLocator::find(true), bold);
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  EXPECT_EQ(FontLocator::find(false), regular) << "looked up before the configuration changed";
  EXPECT_EQ(FontLocator::find(false), FontLocator::kRegularFallback) << "each answer is used once";
  unsetenv("FONTCONFIG_FILE");
  FontLocator::startLookup();
  FontLocator::settle();
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  EXPECT_EQ(FontLocator::find(true), FontLocator::kBoldFallback) << "settle() forgets what was not used";
  unsetenv("FONTCONFIG_FILE");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pc
