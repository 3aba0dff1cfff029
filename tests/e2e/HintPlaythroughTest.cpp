// Every phase of every game shows its hint to a child who waits, for each pet: each game's play
// script (assets/scripts/play/) is cut right after the last gesture before a phase's first one
// (a guarded gesture counts when it ran), so the earlier phases are played as a child would;
// the run then idles and quits. The trace
// must show a hint within 1.5 s of the phase's start (or of the child letting go, when the phase
// began under the finger), and the hint again about 6 s later while nothing else happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

struct Game {
  const char* scene;
  const char* manager;
  int miniGame;
  // The phases in the order the game plays them, and the script line (its start) that begins
  // each one's work.
  std::vector<int> phases;
  std::vector<const char*> firstGestures;
};

const std::array<Game, 6>& games() {
  static const std::array<Game, 6> kGames = {{
      {"FirstAid",
       "MiniGame1Manager",
       0,
       {0, 1, 2, 4},  // the sewing phase is never entered
       {"tap-until-gone Flying", "drag-hold Canvas/FG/FleaPowder", "tap-object Canvas/FG/Krema",
        "drag-hold Canvas/FG/Plaster"}},
      {"Dentist",
       "MiniGame2Manager",
       1,
       {0, 1, 2, 3, 4},
       {"tap-object Canvas/MainPanel/PetTapArea", "drag-hold Canvas/MainPanel/ItemsHolder/Pincette",
        "drag-hold Canvas/MainPanel/ItemsHolder/SprayBottle", "drag-hold Canvas/MainPanel/ItemsHolder/Syringe",
        "drag-rub Canvas/MainPanel/ItemsHolder/ToothBrush"}},
      {"Bath",
       "MiniGame3Manager",
       2,
       {0, 1, 2, 3, 4},
       {"tap-object Canvas/FG/Shower", "tap-object Canvas/FG/Shower", "drag-rub Canvas/FG/Towel",
        "drag-hold Canvas/FG/HairDryer", "drag-rub Canvas/FG/Brush"}},
      {"Nails",
       "MiniGame4Manager",
       3,
       {0, 1, 2, 3, 4},
       {"drag-rub Canvas/ItemsHolder/CottonPincete", "drag-rub Canvas/ItemsHolder/NailFile",
        "drag-hold Canvas/ItemsHolder/CuticlePusher", "drag-hold Canvas/ItemsHolder/NailClipper",
        "drag-rub Canvas/ItemsHolder/PolishBrush"}},
      {"Feeding",
       "MiniGame5Manager",
       4,
       {0, 1, 2, 3, 4},
       {"drag-hold Canvas/FG/Milk", "drag-hold Canvas/FG/Cereal", "drag-rub Canvas/FG/SpoonHolder",
        "drag-hold Canvas/FG/SpoonHolder Canvas/FG/DishHolder", "drag-hold Canvas/FG/TissueHolder"}},
      {"CheckUp",
       "MiniGame6Manager",
       5,
       {0, 1, 2, 3, 4},
       {"drag-hold Canvas/MainPanel/ItemsHolder/Thermometer", "drag-hold Canvas/MainPanel/ItemsHolder/Stethoscope",
        "drag-hold Canvas/MainPanel/ItemsHolder/OxygenMask", "drag-hold Canvas/MainPanel/ItemsHolder/RendgenItem",
        "drag-hold Canvas/MainPanel/ItemsHolder/Medicine"}},
  }};
  return kGames;
}

constexpr const char* kPets[4] = {"Bunny", "Cat", "Monkey", "Dog"};
constexpr double kIdle = 12.0;        // seconds the child waits after the last gesture
constexpr double kFirstWithin = 1.5;  // the hint's first showing, from the phase's start
constexpr double kAgainFrom = 5.5;    // the hint again, from the phase's start (about 6 s)...
constexpr double kAgainTo = 7.6;      // ...at the latest 6 s after a first showing at 1.5 s
constexpr double kFrame = 1.0 / 60 + 1e-3;

struct Case {
  const Game* game;
  int pet;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.game->scene << " with " << kPets[c.pet]; }
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.game->scene) + kPets[info.param.pet];
}

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const Game& g : games())
    for (int pet = 0; pet < 4; ++pet) out.push_back({&g, pet});
  return out;
}

std::vector<std::string> scriptLines(const char* scene) {
  std::ifstream in(std::filesystem::path(PETCARE_ASSET_DIR) / "scripts" / "play" / (std::string(scene) + ".txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The command a line runs: what follows "if-active PATH " when it is guarded.
std::string commandOf(const std::string& line) {
  if (!startsWith(line, "if-active ")) return line;
  const std::size_t path = line.find(' ');
  const std::size_t command = line.find(' ', path + 1);
  return command == std::string::npos ? std::string() : line.substr(command + 1);
}

// The script up to the phase's first gesture, then the idle and the end. Left out at the cut:
// the timed waits, wait-fors and comments after the last gesture, and the guarded gestures the
// run left out (`skipped`, 1-based line numbers), so the child's last gesture ends exactly
// kIdle seconds before the run's end. Empty when the script has no such gesture.
std::string idleScript(const std::vector<std::string>& lines, const Game& g, std::size_t phaseIndex,
                       const std::set<std::size_t>& skipped) {
  std::size_t from = 0, cut = lines.size();
  for (std::size_t k = 0; k <= phaseIndex; ++k) {
    auto it = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                           [&](const std::string& l) { return startsWith(commandOf(l), g.firstGestures[k]); });
    if (it == lines.end()) return {};
    cut = static_cast<std::size_t>(it - lines.begin());
    from = cut + 1;
  }
  while (cut > 0) {
    const std::string& l = lines[cut - 1];
    if (!(l.empty() || startsWith(l, "#") || startsWith(l, "wait ") || startsWith(l, "wait-for ") ||
          skipped.count(cut)))
      break;
    --cut;
  }
  std::string script;
  for (std::size_t i = 0; i < cut; ++i) script += lines[i] + "\n";
  return script + "wait " + std::to_string(kIdle) + "\nquit\n";
}

// The lines of guarded commands a run left out, from its log.
std::set<std::size_t> skippedLines(const pc::test::PlaythroughResult& r) {
  std::set<std::size_t> out;
  for (const std::string& text : r.logTexts("info")) {
    if (!startsWith(text, "script line ") || text.find(": if-active ") == std::string::npos) continue;
    out.insert(static_cast<std::size_t>(std::stoul(text.substr(std::string("script line ").size()))));
  }
  return out;
}

// Whether a showing (game time) falls within [from, to].
bool shownBetween(const std::vector<double>& shows, double from, double to) {
  return std::any_of(shows.begin(), shows.end(), [&](double s) { return s >= from && s <= to; });
}

class HintPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(HintPlaythrough, EveryPhaseShowsItsHintSoonAndAgainWhileTheChildWaits) {
  const Game& g = *GetParam().game;
  const std::vector<std::string> lines = scriptLines(g.scene);
  ASSERT_FALSE(lines.empty()) << "no play script for " << g.scene;
  for (std::size_t i = 0; i < g.phases.size(); ++i) {
    SCOPED_TRACE(std::string(g.scene) + " phase " + std::to_string(g.phases[i]));
    const std::string script = idleScript(lines, g, i, {});
    ASSERT_FALSE(script.empty()) << "the play script has no line starting " << g.firstGestures[i];
    auto run = [&](const std::string& text) {
      pc::test::Playthrough p;
      p.beforeEachRun(pc::ProcessStatics::resetAll)
          .storeInt("FirstPetIndex", GetParam().pet)
          .storeInt("FirstPetMiniGameIndex", g.miniGame);
      return p.runText(text);
    };
    pc::test::PlaythroughResult r = run(script);
    // A tool that had already left makes its guarded gestures no-ops: cut before them and run
    // again (the runs repeat: same seed, same clock).
    if (const std::string again = idleScript(lines, g, i, skippedLines(r)); again != script) r = run(again);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.errors(), std::vector<std::string>{});

    double loadedAt = -1, quitAt = -1;
    std::vector<double> shows;
    const std::string load = std::string(g.manager) + " loads phase " + std::to_string(g.phases[i]);
    for (const pc::test::TraceLine& line : r.trace) {
      if (line.event == "quit") quitAt = line.t;
      if (line.event == "log" && line.text("text") == load) loadedAt = line.t;
      if (loadedAt < 0) continue;
      if (line.event == "hint" && line.text("action") == "show") {
        EXPECT_EQ(line.text("path"), "Canvas/TutorialHolder");
        shows.push_back(line.t);
      }
    }
    ASSERT_GE(loadedAt, 0) << "the phase was not reached";
    ASSERT_GT(quitAt, 0);
    // The child is free from the phase's start or from the end of the last gesture, if later.
    const double freeAt = std::max(loadedAt, quitAt - kIdle - kFrame);
    ASSERT_GE(quitAt, freeAt + kAgainTo + kFrame) << "the phase began too late in the wait to see its hint twice";
    std::ostringstream seen;
    for (double s : shows) seen << " " << s - freeAt;
    // A phase that began under the child's finger may show its hint between two gestures.
    EXPECT_TRUE(shownBetween(shows, loadedAt, freeAt + kFirstWithin + kFrame))
        << "no hint within " << kFirstWithin << " s of the phase's start at " << loadedAt << " (child free at "
        << freeAt << "); shows after it at:" << seen.str();
    EXPECT_TRUE(shownBetween(shows, freeAt + kAgainFrom, freeAt + kAgainTo + kFrame))
        << "no hint again about 6 s into the wait; shows after the child was free at:" << seen.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Games, HintPlaythrough, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace game
