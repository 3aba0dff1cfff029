// The pet's mood through every game, for each of the four pets, from the trace of the game's own
// play script (assets/scripts/play/) run by the real headless runner: the pet starts unwell, its
// mood rises one level at every phase end (in the frame the next phase loads), it is delighted
// from the finale on, and when a tool first touches it in a phase it answers with its own voice
// and a reaction within 6 frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/PetMood.h"
#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

struct Game {
  const char* scene;
  const char* manager;
  const char* ailment;
  int miniGame;
  const char* petHolder;
};

constexpr std::array<Game, 6> kGames = {{
    {"FirstAid", "MiniGame1Manager", "FirstAid", 0, "Canvas/CharacterHolder/"},
    {"Dentist", "MiniGame2Manager", "Dentist", 1, "Canvas/MainPanel/CharacterHolder/"},
    {"Bath", "MiniGame3Manager", "Bath", 2, "Canvas/CharacterHolder/"},
    {"Nails", "MiniGame4Manager", "Nails", 3, "Canvas/PawHolder/"},
    {"Feeding", "MiniGame5Manager", "Feeding", 4, "Canvas/CharacterHolder/"},
    {"CheckUp", "MiniGame6Manager", "CheckUp", 5, "Canvas/MainPanel/CharacterHolder/"},
}};
constexpr const char* kPets[4] = {"Bunny", "Cat", "Monkey", "Dog"};
constexpr std::int64_t kAnswerFrames = 6;

struct Case {
  Game game;
  int pet;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.game.scene << " with " << kPets[c.pet]; }

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const Game& g : kGames)
    for (int pet = 0; pet < 4; ++pet) out.push_back({g, pet});
  return out;
}

// The level a mood state stands for, 0 for any other state.
int levelOf(const std::string& state) {
  for (int level = PetMood::kUnwell; level <= PetMood::kDelighted; ++level)
    if (PetMood::StateOf(level) == state) return level;
  return 0;
}

class PetMoodPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(PetMoodPlaythrough, UnwellAtTheStartHappierAtEveryPhaseEndDelightedAtTheFinaleAndAnswersTools) {
  const Case& c = GetParam();
  const std::string petPath = std::string(c.game.petHolder) + kPets[c.pet];
  const std::string pet = kPets[c.pet];
  pc::test::Playthrough p;
  p.beforeEachRun(pc::ProcessStatics::resetAll)
      .storeInt("FirstPetIndex", c.pet)
      .storeInt("FirstPetMiniGameIndex", c.game.miniGame);
  const pc::test::PlaythroughResult r =
      p.run(std::filesystem::path(PETCARE_ASSET_DIR) / "scripts" / "play" / (std::string(c.game.scene) + ".txt"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.errors(), std::vector<std::string>{});

  // The mood's level frame by frame (the last state a frame reports), the frames that loaded a
  // phase, the finale, the first touches and the pet's voices and reactions.
  std::map<std::int64_t, int> levelAt;
  std::map<int, std::int64_t> phaseLoadedAt;
  std::int64_t finaleAt = -1;
  std::vector<std::pair<int, std::int64_t>> touches;  // phase, frame
  std::vector<std::int64_t> voices, reactions;
  const std::string loads = std::string(c.game.manager) + " loads phase ";
  const std::string touched = "PetMood: a tool first touched " + petPath + " in phase ";
  for (const pc::test::TraceLine& line : r.trace) {
    const std::string text = line.text("text");
    if (line.event == "anim" && line.text("path") == petPath) {
      // A reaction returns to the level it left: only a different level is a change of mood.
      const int level = levelOf(line.text("state"));
      if (level && (levelAt.empty() || levelAt.rbegin()->second != level || levelAt.rbegin()->first == line.frame))
        levelAt[line.frame] = level;
      if (line.text("state").rfind("React", 0) == 0) reactions.push_back(line.frame);
    } else if (line.event == "log" && text.rfind(loads, 0) == 0) {
      phaseLoadedAt[std::stoi(text.substr(loads.size()))] = line.frame;
    } else if (line.event == "log" && text.rfind(touched, 0) == 0) {
      touches.emplace_back(std::stoi(text.substr(touched.size())), line.frame);
    } else if (line.event == "sound" && line.text("action") == "play") {
      const std::string source = line.text("source");
      // The finale's success sound is the first after the last phase began (the check-up's
      // bone puzzle has one of its own before).
      if (source == "SuccessBigSound" && finaleAt < 0 && phaseLoadedAt.contains(4)) finaleAt = line.frame;
      if (source.rfind(pet, 0) == 0) voices.push_back(line.frame);
    }
  }
  ASSERT_FALSE(levelAt.empty()) << "the pet's mood never showed in the trace";
  ASSERT_GE(finaleAt, 0) << "no finale";

  // Unwell from the frame the pet came.
  EXPECT_EQ(levelAt.begin()->second, PetMood::kUnwell);
  // One step up in the frame each later phase loads, none in between, delighted at the finale.
  int previous = 0;
  for (const auto& [frame, level] : levelAt) {
    if (previous) {
      EXPECT_GT(level, previous) << "the mood only gets better (frame " << frame << ")";
    }
    previous = level;
  }
  // A phase ends where the next one is asked for; some games load it a moment later. So each
  // phase after the first has exactly one change of mood since the one before it was loaded.
  std::int64_t previousLoad = -1;
  for (const auto& [phase, frame] : phaseLoadedAt) {
    if (previousLoad >= 0) {
      const auto changes = std::count_if(levelAt.begin(), levelAt.end(), [&](const auto& change) {
        return change.first > previousLoad && change.first <= frame;
      });
      EXPECT_EQ(changes, 1) << "one step towards happy before phase " << phase << " (frame " << frame << ")";
    }
    previousLoad = frame;
  }
  EXPECT_EQ(levelAt.size(), phaseLoadedAt.size() + 1) << "the start, one step per phase end, the finale";
  EXPECT_GE(levelAt.size() - 1, 4u) << "at least four steps from unwell to delighted";
  EXPECT_EQ(levelAt.rbegin()->first, finaleAt);
  EXPECT_EQ(levelAt.rbegin()->second, PetMood::kDelighted);

  // Every phase whose tools touch the pet gets its reaction, in its own voice, within 6 frames.
  for (const auto& [phase, frame] : phaseLoadedAt) {
    if (PetMood::ReactionFor(c.game.ailment, phase) == PetMood::Reaction::None) continue;
    SCOPED_TRACE("phase " + std::to_string(phase));
    const auto touch = std::find_if(touches.begin(), touches.end(), [&](const auto& t) { return t.first == phase; });
    ASSERT_NE(touch, touches.end()) << "no tool touched the pet";
    const auto within = [&](const std::vector<std::int64_t>& frames) {
      return std::any_of(frames.begin(), frames.end(),
                         [&](std::int64_t f) { return f >= touch->second && f - touch->second <= kAnswerFrames; });
    };
    EXPECT_TRUE(within(voices)) << "no voice of the " << pet << " within 6 frames of frame " << touch->second;
    EXPECT_TRUE(within(reactions)) << "no reaction within 6 frames of frame " << touch->second;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, PetMoodPlaythrough, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.game.scene) + kPets[param.param.pet];
                         });

}  // namespace
}  // namespace game
