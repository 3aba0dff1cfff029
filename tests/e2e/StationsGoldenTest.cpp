// Golden pictures of the dentist, nails and check-up games as their playthrough scripts play
// them: the screen shortly after each phase began (its tool has come in) and at the finale. A
// first run finds when the phases began in its trace; a second, identical run (same seed, same
// clock) takes the pictures at those moments. Pictures are kept at half the canvas each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/GoldenImage.h"
#include "support/Playthrough.h"

namespace game {
namespace {

struct StationShots {
  const char* scene;
  const char* manager;
  int miniGame;
  int pet;
  const char* golden;  // file prefix under tests/golden/stations/
};

constexpr std::array<StationShots, 3> kShots = {{
    {"Dentist", "MiniGame2Manager", 1, 1, "dentist_cat"},
    {"Nails", "MiniGame4Manager", 3, 2, "nails_monkey"},
    {"CheckUp", "MiniGame6Manager", 5, 3, "check_up_dog"},
}};

void PrintTo(const StationShots& s, std::ostream* os) { *os << s.scene; }
std::string shotName(const ::testing::TestParamInfo<StationShots>& info) { return info.param.scene; }

constexpr double kAfterPhaseStart = 1.4;  // a tool's arrival: 1 s wait and a 0.2 s glide
constexpr double kAfterFinale = 1.0;      // the particles are up

// Every second pixel of every second row, as the scene golden pictures are sized.
pc::SdlVideo::Frame half(const pc::SdlVideo::Frame& f) {
  pc::SdlVideo::Frame out;
  out.width = f.width / 2;
  out.height = f.height / 2;
  out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c)
        out.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 3 +
                static_cast<std::size_t>(c)] = f.at(2 * x, 2 * y)[c];
  return out;
}

class StationsGolden : public ::testing::TestWithParam<StationShots> {};

TEST_P(StationsGolden, EachPhaseAndTheFinaleDrawAsTheGoldenPictures) {
  const StationShots& s = GetParam();
  const auto script = std::filesystem::path(PETCARE_ASSET_DIR) / "scripts" / "play" / (std::string(s.scene) + ".txt");
  pc::test::Playthrough p;
  p.beforeEachRun(pc::ProcessStatics::resetAll)
      .storeInt("FirstPetIndex", s.pet)
      .storeInt("FirstPetMiniGameIndex", s.miniGame);
  const auto first = p.run(script);
  ASSERT_EQ(first.status, 0) << first.err;

  std::vector<double> moments;
  const std::string prefix = std::string(s.manager) + " loads phase ";
  for (const auto& line : first.trace) {
    if (line.event == "log" && line.text("text").rfind(prefix, 0) == 0) moments.push_back(line.t + kAfterPhaseStart);
    if (line.event == "sound" && line.text("source") == "SuccessBigSound" && moments.size() == 5) {
      moments.push_back(line.t + kAfterFinale);
    }
  }
  ASSERT_EQ(moments.size(), 6u) << "five phase starts and the finale";

  // The same run again, from the same fresh store, with the pictures taken.
  pc::test::Playthrough again;
  again.beforeEachRun(pc::ProcessStatics::resetAll)
      .storeInt("FirstPetIndex", s.pet)
      .storeInt("FirstPetMiniGameIndex", s.miniGame);
  std::vector<std::filesystem::path> files;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    files.push_back(again.folder().path() / ("shot" + std::to_string(i) + ".png"));
    again.options().screenshots.push_back({moments[i], files.back()});
  }
  const auto second = again.run(script);
  ASSERT_EQ(second.status, 0) << second.err;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name =
        std::string(s.golden) + (i < 5 ? "_phase" + std::to_string(i) : std::string("_finale")) + ".png";
    SCOPED_TRACE(name);
    auto frame = pc::test::readPng(files[i]);
    ASSERT_TRUE(frame.ok()) << frame.error();
    pc::test::expectMatchesGolden(half(frame.value()), "stations/" + name, pc::test::kSceneTolerance);
  }
}

// The choice script (<scene>_choice.txt) picks a look other than the first: the finale shows it
// on the pet (the nails in the chosen colour, ...).
TEST_P(StationsGolden, TheFinaleShowsTheLookTheChoiceScriptPicks) {
  const StationShots& s = GetParam();
  const auto script =
      std::filesystem::path(PETCARE_ASSET_DIR) / "scripts" / "play" / (std::string(s.scene) + "_choice.txt");
  if (!std::filesystem::exists(script)) GTEST_SKIP() << "no choice script for " << s.scene;
  auto prepare = [&](pc::test::Playthrough& p) {
    p.beforeEachRun(pc::ProcessStatics::resetAll)
        .storeInt("FirstPetIndex", s.pet)
        .storeInt("FirstPetMiniGameIndex", s.miniGame);
  };
  pc::test::Playthrough first;
  prepare(first);
  const auto r = first.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  // The finale, or the choice if it comes later (the check-up's sticker is picked at the finale).
  double finale = -1, chosen = -1;
  const std::string look = std::string(s.manager) + " look ";
  for (const auto& line : r.trace) {
    if (line.event == "sound" && line.text("source") == "SuccessBigSound") finale = line.t;
    if (line.event == "log" && line.text("text").starts_with(look)) chosen = line.t;
  }
  ASSERT_GT(finale, 0) << "no finale";
  ASSERT_GT(chosen, 0) << "no look chosen";

  pc::test::Playthrough again;
  prepare(again);
  const auto file = again.folder().path() / "choice.png";
  again.options().screenshots.push_back({std::max(finale, chosen) + kAfterFinale, file});
  const auto second = again.run(script);
  ASSERT_EQ(second.status, 0) << second.err;
  auto frame = pc::test::readPng(file);
  ASSERT_TRUE(frame.ok()) << frame.error();
  pc::test::expectMatchesGolden(half(frame.value()), "stations/" + std::string(s.golden) + "_choice_finale.png",
                                pc::test::kSceneTolerance);
}

INSTANTIATE_TEST_SUITE_P(Stations, StationsGolden, ::testing::ValuesIn(kShots), shotName);

}  // namespace
}  // namespace game
