// The look a child picks in each station (the nail polish's colour, ...) in the real scene files:
// its pop-up opens where the game waits, a choice is heard at once and shows where it belongs, and
// neither the pop-up nor the choice moves the game on. Phases are advanced with "NextPhase".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GateAnswer.h"
#include "app/GlobalVariables.h"
#include "minigames/stations/MiniGame4Manager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

struct LookCase {
  const char* scene;
  const char* manager;
  int nextPhases;      // "NextPhase" messages that bring the game to where the pop-up opens
  const char* popUp;   // under Canvas
  const char* choice;  // a choice other than the first, under the pop-up's body
  int look;            // its index
  const char* tool;    // the tool whose press closes the pop-up, or null
  // Pictures (under Canvas) that show the look, and the file each shows once `choice` is chosen.
  std::vector<std::pair<const char*, const char*>> shows;
  // The picture on the pet (under the pet, the first child of kPetHolder) that shows the look at
  // the finale, and its file; null where the look is on the scene's own spots.
  const char* petHolder = nullptr;
  const char* onPet = nullptr;
  const char* onPetFile = nullptr;
  // A padlocked choice and its look.
  const char* lockedChoice = nullptr;
  int lockedLook = 0;
};

const std::vector<LookCase>& cases() {
  static const std::vector<LookCase> kCases = {
      {"Nails",
       "MiniGame4Manager",
       4,
       "PopUps/PolishColours",
       "PolishBlue",
       3,
       "ItemsHolder/PolishBrush",
       {{"PawSpots/PolishNails/Polish1/PolishedNail", "nail_polished_blue.svg"},
        {"PawSpots/PolishNails/Polish4/PolishedNail", "nail_polished_blue.svg"},
        {"ItemsHolder/PolishBrush/AnimationHolder", "polish_brush_blue.svg"}},
       nullptr,
       nullptr,
       nullptr,
       "PolishGold",
       5},
      {"Dentist",
       "MiniGame2Manager",
       4,
       "PopUps/ToothBrushes",
       "BrushGreen",
       2,
       "MainPanel/ItemsHolder/ToothBrush",
       {{"MainPanel/ItemsHolder/ToothBrush/AnimationHolder", "tooth_brush_green.svg"},
        {"MainPanel/ItemsHolder/ToothBrush/ParticleHolder", "foam_green.svg"}},
       "MainPanel/CharacterHolder",
       "AnimationHolder/HipHolder/BodyHolder/DentistBrush/BrushImage",
       "tooth_brush_green.svg",
       "BrushGold",
       3},
      {"CheckUp",
       "MiniGame6Manager",
       5,
       "PopUps/Stickers",
       "StickerHeart",
       1,
       nullptr,
       {},
       "MainPanel/CharacterHolder",
       "AnimationHolder/HipHolder/BodyHolder/CheckUpSticker/StickerImage",
       "sticker_heart.svg",
       "StickerPaw",
       3},
  };
  return kCases;
}

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.scene; }

class StationLooksTest : public ::testing::TestWithParam<LookCase> {
 protected:
  StationLooksTest() { pc::Log::setStderrEcho(false); }
  void SetUp() override { open(false); }
  // The scene as the game reaches it: the sound manager, the bridge and the ad facade come first;
  // with `videos` the SDK has rewarded videos, so the padlocks stay shut.
  void open(bool videos) {
    pc::ProcessStatics::resetAll();
    GlobalVariables::selectedPetIndex = 1;
    world_ = std::make_unique<TestWorld>();
    t().native().setFlag("getVideoFlag", videos);
    t().addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"},
        {"template": "templates/KobReceive.json"}, {"template": "templates/ClickObject.json"}]})");
    EXPECT_TRUE(t().loadScene("Boot").ok());
    t().frames(1);
    t().useAssetScenes();
    t().addScene("SelectMinigame", R"({"objects": []})");
    const pc::Status s = t().loadScene(GetParam().scene);
    EXPECT_TRUE(s.ok()) << s.error();
    t().frames(1);
  }
  ~StationLooksTest() override {
    world_.reset();
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }

  pc::SceneObject* canvas(const std::string& path) { return t().find("Canvas/" + path); }
  bool popUpShown() { return canvas(GetParam().popUp)->activeInHierarchy(); }
  std::string path(const char* choice) {
    return "Canvas/" + std::string(GetParam().popUp) + "/AnimationHolder/Body/" + choice;
  }
  std::string choicePath() { return path(GetParam().choice); }
  void reachThePopUp() {
    if (std::string(GetParam().scene) == "Dentist") {
      ASSERT_TRUE(t().find("MiniGameManager")->sendMessage("OpenMouth"));
    }
    for (int i = 0; i < GetParam().nextPhases; ++i) {
      EXPECT_FALSE(popUpShown()) << "open before its place in the game, after " << i << " phases";
      ASSERT_TRUE(t().find("MiniGameManager")->sendMessage("NextPhase"));
      t().seconds(1.5);
    }
  }
  bool heard(const char* sound, std::size_t since) {
    const auto& events = t().soundEvents();
    return std::any_of(events.begin() + static_cast<long>(since), events.end(),
                       [&](const pc::test::SoundEvent& e) { return e.action == "play" && e.source == sound; });
  }
  // The file an image (or a particle system: its particles) shows.
  static std::string fileOf(const pc::SceneObject& o) {
    if (const auto* image = o.getComponent<pc::Image>()) return image->sprite ? image->sprite->path : std::string();
    const auto* particles = o.getComponent<pc::ParticleSystem>();
    return particles && particles->sprite ? particles->sprite->path : std::string();
  }
  std::string shownFile(const char* path) { return fileOf(*canvas(path)); }
  // What the look's pictures show now, in the order of `shows`.
  std::vector<std::string> shownFiles() {
    std::vector<std::string> out;
    for (const auto& [path, file] : GetParam().shows) out.push_back(shownFile(path));
    return out;
  }
  int currentPhase() {
    const std::string text = "loads phase ";
    int last = -1;
    for (const auto& line : t().logLines())
      if (const auto at = line.text.find(text); line.text.starts_with(GetParam().manager) && at != std::string::npos)
        last = std::stoi(line.text.substr(at + text.size()));
    return last;
  }
  std::vector<int> looksChosen() {
    const std::string text = std::string(GetParam().manager) + " look ";
    std::vector<int> out;
    for (const auto& line : t().logLines())
      if (line.text.starts_with(text)) out.push_back(std::stoi(line.text.substr(text.size())));
    return out;
  }
  int errors() {
    return static_cast<int>(std::count_if(t().logLines().begin(), t().logLines().end(),
                                          [](const auto& l) { return l.level == pc::LogLevel::Error; }));
  }

  TestWorld& t() { return *world_; }
  std::unique_ptr<TestWorld> world_;
};

TEST_P(StationLooksTest, TheLookPopUpOpensWhereTheGameWaitsAndAChoiceShowsAtOnceWithoutMovingItOn) {
  const LookCase& c = GetParam();
  const std::vector<std::string> before = shownFiles();
  reachThePopUp();
  ASSERT_TRUE(popUpShown());
  const int phase = currentPhase();
  const std::size_t sounds = t().soundEvents().size();
  ASSERT_TRUE(t().tapObject(choicePath()));  // press and release: the click lands on the second frame
  EXPECT_TRUE(heard("Choose", sounds)) << "within the tap's frames";
  for (std::size_t i = 0; i < c.shows.size(); ++i) {
    const auto& [path, file] = c.shows[i];
    EXPECT_NE(before[i], std::string("sprites/tools/stations/") + file) << path << " showed it from the start";
    EXPECT_EQ(shownFile(path), std::string("sprites/tools/stations/") + file) << path;
  }
  t().seconds(1.0);
  EXPECT_FALSE(popUpShown()) << "one choice closes it";
  EXPECT_EQ(currentPhase(), phase) << "a look moves nothing on";
  EXPECT_EQ(errors(), 0);
}

// Where rewarded videos exist, the last looks are padlocked: a tap answers with the lock and a
// grown-up's gate, and a watched video unlocks the look for the child to pick.
class StationLockedLookTest : public StationLooksTest {
 protected:
  void SetUp() override { open(true); }
};

TEST_P(StationLockedLookTest, APadlockedLookIsPickedOnceAWatchedVideoUnlocksIt) {
  const LookCase& c = GetParam();
  reachThePopUp();
  ASSERT_TRUE(popUpShown());
  pc::SceneObject* choice = t().find(path(c.lockedChoice));
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->findChild("LockImage")->getComponent<pc::Image>()->enabled()) << "the padlock shows";
  const std::size_t sounds = t().soundEvents().size();
  ASSERT_TRUE(t().tapObject(path(c.lockedChoice)));
  EXPECT_TRUE(heard(c.lockedChoice, sounds)) << "the padlock's sound, from the choice itself";
  EXPECT_EQ(looksChosen(), std::vector<int>{}) << "a padlocked look is not used";
  EXPECT_TRUE(popUpShown());
  ASSERT_TRUE(gatetest::answerGate(t()));
  t()->postNativeMessage("KobReceive", "recieveMessageFromAndroid", R"({"type":7,"msg":"1"})");
  t().frames(1);
  EXPECT_FALSE(choice->findChild("LockImage")->getComponent<pc::Image>()->enabled()) << "unlocked";
  ASSERT_TRUE(t().tapObject(path(c.lockedChoice)));
  EXPECT_EQ(looksChosen(), std::vector<int>{c.lockedLook});
  EXPECT_EQ(errors(), 0);
}

// The games whose look goes on the pet itself (the nails' is on the scene's spots over the paw).
class StationLookOnThePetTest : public StationLooksTest {};
// The games whose pop-up comes with a tool (the check-up's comes at the finale, with none left).
class StationLookWithAToolTest : public StationLooksTest {};

TEST_P(StationLookOnThePetTest, TheFinaleShowsTheChosenLookOnThePet) {
  const LookCase& c = GetParam();
  reachThePopUp();
  pc::SceneObject* on = canvas(c.petHolder)->child(0)->find(c.onPet);
  ASSERT_NE(on, nullptr) << c.onPet;
  EXPECT_FALSE(on->activeInHierarchy()) << "shown before it was chosen";
  ASSERT_TRUE(t().tapObject(choicePath()));
  if (c.tool) {  // the look's phase is the last: its end brings the finale
    EXPECT_FALSE(on->activeInHierarchy()) << "shown before the finale";
    ASSERT_TRUE(t().find("MiniGameManager")->sendMessage("NextPhase"));
  }
  t().seconds(1.5);
  EXPECT_TRUE(on->activeInHierarchy());
  EXPECT_EQ(fileOf(*on), std::string("sprites/tools/stations/") + c.onPetFile);
  EXPECT_EQ(errors(), 0);
}

TEST_P(StationLookWithAToolTest, TakingTheToolClosesThePopUpAndKeepsTheFirstLook) {
  const LookCase& c = GetParam();
  const std::vector<std::string> before = shownFiles();
  reachThePopUp();
  ASSERT_TRUE(popUpShown());
  ASSERT_TRUE(t().pressObject("Canvas/" + std::string(c.tool)));
  t().frames(2);
  t().release();
  t().seconds(0.5);
  EXPECT_FALSE(popUpShown());
  EXPECT_EQ(shownFiles(), before);
  EXPECT_EQ(errors(), 0);
}

TEST_P(StationLookWithAToolTest, AnUntouchedPopUpClosesWhenThePhaseEnds) {
  reachThePopUp();
  ASSERT_TRUE(popUpShown());
  ASSERT_TRUE(t().find("MiniGameManager")->sendMessage("NextPhase"));
  t().seconds(1.5);
  EXPECT_FALSE(popUpShown());
  EXPECT_EQ(errors(), 0);
}

std::vector<LookCase> casesWhere(bool (*keep)(const LookCase&)) {
  std::vector<LookCase> out;
  for (const LookCase& c : cases())
    if (keep(c)) out.push_back(c);
  return out;
}
std::string caseName(const ::testing::TestParamInfo<LookCase>& info) { return info.param.scene; }

INSTANTIATE_TEST_SUITE_P(Stations, StationLooksTest, ::testing::ValuesIn(cases()), caseName);
INSTANTIATE_TEST_SUITE_P(Stations, StationLockedLookTest, ::testing::ValuesIn(cases()), caseName);
INSTANTIATE_TEST_SUITE_P(Stations, StationLookOnThePetTest,
                         ::testing::ValuesIn(casesWhere([](const LookCase& c) { return c.onPet != nullptr; })),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Stations, StationLookWithAToolTest,
                         ::testing::ValuesIn(casesWhere([](const LookCase& c) { return c.tool != nullptr; })),
                         caseName);

}  // namespace
}  // namespace game
