// The pet's answers in the real scenes: a tap on the pet in every scene that shows it, for every
// pet (the selection screen's carousel pictures too), gives a voice and a reaction within 6
// frames and takes nothing from the phase; a tool's first touch in a phase is answered once; the
// game's unwell look fades as the mood rises.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "interaction/PetMood.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "selection/ScrollRectSnapController.h"
#include "sound/SoundManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

constexpr const char* kPets[4] = {"Bunny", "Cat", "Monkey", "Dog"};
constexpr const char* kBody = "/AnimationHolder/HipHolder/BodyHolder/Body";
// The tap lands on the head: the body is where the stations put their tools down.
constexpr const char* kHead = "/AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/HeadImage";
constexpr int kAnswerFrames = 6;

struct Scene {
  const char* name;
  const char* petHolder;  // "" on the selection screen: the pets stand in its three slots
};

constexpr std::array<Scene, 7> kScenes = {{
    {"FirstAid", "Canvas/CharacterHolder"},
    {"Dentist", "Canvas/MainPanel/CharacterHolder"},
    {"Bath", "Canvas/CharacterHolder"},
    {"Nails", "Canvas/PawHolder"},
    {"Feeding", "Canvas/CharacterHolder"},
    {"CheckUp", "Canvas/MainPanel/CharacterHolder"},
    {"SelectMinigame", ""},
}};

struct Case {
  Scene scene;
  int pet;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene.name << " with " << kPets[c.pet]; }

class PetMoodSceneTest : public ::testing::Test {
 protected:
  PetMoodSceneTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
    t.useAssetScenes();
  }
  ~PetMoodSceneTest() override {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  void Open(const char* scene, int pet) {
    t.addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
    ASSERT_TRUE(t.loadScene("Boot").ok());
    t.frames(2);
    GlobalVariables::selectedPetIndex = pet;
    const pc::Status s = t.loadScene(scene);
    ASSERT_TRUE(s.ok()) << s.error();
    t.seconds(3.0);  // the cover has gone and every game has loaded its first phase
  }
  // Voices of that pet played since `from` (an index into the sound events).
  std::vector<std::string> VoicesSince(std::size_t from, const std::string& pet) const {
    std::vector<std::string> out;
    const auto& events = t.soundEvents();
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].action == "play" && events[i].source.rfind(pet, 0) == 0) out.push_back(events[i].source);
    return out;
  }
  std::vector<std::string> StatesSince(std::size_t from, const std::string& path) const {
    std::vector<std::string> out;
    const auto& events = t.animEvents();
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].path == path) out.push_back(events[i].state);
    return out;
  }
  float Bar() {
    pc::SceneObject* bar = t.find("Canvas/Menus/ProgressBarHolder/ProgressBar");
    return bar ? bar->getComponent<pc::Image>()->fillAmount : -1;
  }
  int PhaseLoads() const {
    int n = 0;
    for (const auto& l : t.logLines()) n += l.text.find(" loads phase ") != std::string::npos ? 1 : 0;
    return n;
  }

  TestWorld t;
};

class PetTapTest : public PetMoodSceneTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PetTapTest, ATapOnThePetGivesAVoiceAndAReactionWithinSixFramesAndTakesNothingFromThePhase) {
  const Case& c = GetParam();
  Open(c.scene.name, c.pet);
  // On the selection screen the pet stands in the first slot whatever was chosen before.
  std::string petPath;
  if (*c.scene.petHolder) {
    petPath = std::string(c.scene.petHolder) + "/" + kPets[c.pet];
  } else {
    pc::SceneObject* holder = t.find("Canvas/Slots/Slot1/FirstPetHolder");
    ASSERT_NE(holder, nullptr);
    ASSERT_GE(holder->childCount(), 1u);
    petPath = holder->child(0)->path();
  }
  pc::SceneObject* pet = t.find(petPath);
  ASSERT_NE(pet, nullptr) << petPath;
  const std::string name = pet->name();
  const float bar = Bar();
  const int loads = PhaseLoads();
  const int level = pet->getComponent<PetMood>()->level();
  const std::size_t sounds = t.soundEvents().size();
  const std::size_t anims = t.animEvents().size();

  ASSERT_TRUE(t.tapObject(petPath + kHead));  // press, and release a frame later
  t.frames(kAnswerFrames - 2);
  EXPECT_EQ(VoicesSince(sounds, name).size(), 1u) << "one voice of the " << name;
  // The pet hops (ReactTap); where the phase's tool takes every tap (the first-aid net swats
  // wherever the finger lands) the tap is the tool's, and the pet flinches from it instead.
  const auto states = StatesSince(anims, petPath);
  EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const std::string& s) { return s.rfind("React", 0) == 0; }))
      << ::testing::PrintToString(states);
  if (!*c.scene.petHolder) return;  // on the selection screen the tap chose the game: that is its action

  t.seconds(2.0);
  EXPECT_EQ(Bar(), bar) << "the progress bar did not move";
  EXPECT_EQ(PhaseLoads(), loads) << "no phase was finished";
  EXPECT_EQ(pet->getComponent<PetMood>()->level(), level) << "the mood is the phases' to change";
}

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const Scene& s : kScenes)
    for (int pet = 0; pet < 4; ++pet) out.push_back({s, pet});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PetTapTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.scene.name) + kPets[param.param.pet];
                         });

// The body follows the mood with the face: at every level up the tail hangs higher (its mean
// turn over whole loops) and wags no less, and the ears droop no more (they are lifted when the
// pet is delighted); unwell, the ears are clearly drooped. Measured on the check-up, where the
// whole pet shows.
class PetPostureTest : public PetMoodSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(PetPostureTest, EveryLevelUpLiftsTheTailAndTheEars) {
  const int which = GetParam();
  Open("CheckUp", which);
  pc::SceneObject* pet = t.find(std::string("Canvas/MainPanel/CharacterHolder/") + kPets[which]);
  ASSERT_NE(pet, nullptr);
  PetMood* mood = pet->getComponent<PetMood>();
  pc::SceneObject* tail = pet->find("AnimationHolder/HipHolder/Tail");
  pc::SceneObject* ear = pet->find("AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/EarLeft/Ear");
  ASSERT_NE(tail, nullptr);
  ASSERT_NE(ear, nullptr);
  struct Pose {
    float tailTurn = 0, tailWag = 0;                // degrees: the mean turn, half the swing
    float earTurn = 0, earShrink = 0, earSink = 0;  // the left ear's droop: degrees, share of its height, pixels
  };
  const auto degrees = [](float z) { return std::remainder(z, 360.0f); };
  const auto measure = [&] {
    // 4 s is a whole number of loops of every level (2 s) and of the delighted bounce (0.8 s).
    float lo = 1e9f, hi = -1e9f;
    Pose p;
    int n = 0;
    for (double start = t.world().time().time; t.world().time().time < start + 4.0; ++n) {
      t.frames(1);
      const float turn = degrees(tail->localEulerAngles().z);
      lo = std::min(lo, turn);
      hi = std::max(hi, turn);
      p.tailTurn += turn;
      p.earTurn += degrees(ear->localEulerAngles().z);
    }
    p.tailTurn /= static_cast<float>(n);
    p.earTurn /= static_cast<float>(n);
    p.tailWag = (hi - lo) / 2;
    p.earShrink = 1 - ear->localScale().y;
    p.earSink = -ear->localPosition().y;
    return p;
  };
  std::vector<Pose> poses;
  mood->Begin("CheckUp");
  poses.push_back(measure());
  for (int level = PetMood::kUnwell + 1; level <= PetMood::kHappy; ++level) {
    mood->Improve();
    poses.push_back(measure());
  }
  mood->Delight();
  poses.push_back(measure());

  const Pose& unwell = poses.front();
  EXPECT_TRUE(unwell.earTurn >= 10 || unwell.earShrink >= 0.1f || unwell.earSink >= 20) << "the ears droop";
  EXPECT_LT(unwell.tailWag, 1.0f) << "the unwell pet's tail is still";
  for (std::size_t i = 1; i < poses.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const Pose &before = poses[i - 1], &now = poses[i];
    EXPECT_GT(now.tailTurn, before.tailTurn + 5) << "the tail is clearly higher";
    EXPECT_GE(now.tailWag, before.tailWag - 0.5f) << "and wags no less";
    EXPECT_LE(now.earTurn, before.earTurn + 0.5f);
    EXPECT_LE(now.earShrink, before.earShrink + 0.001f);
    EXPECT_LE(now.earSink, before.earSink + 0.01f);
  }
  const Pose &happy = poses[PetMood::kHappy - 1], &delighted = poses.back();
  EXPECT_TRUE(delighted.earTurn < happy.earTurn - 1 || delighted.earSink < happy.earSink - 1)
      << "the delighted pet lifts its ears";
}

INSTANTIATE_TEST_SUITE_P(Pets, PetPostureTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& param) { return std::string(kPets[param.param]); });

// The selection screen's carousel shows one pet picture at a time. A tap on it is answered with
// that pet's own happy voice and a bounce within 6 frames and leaves the carousel where it was; a
// swipe that starts on the picture still scrolls on to the next pet.
TEST_F(PetMoodSceneTest, ACarouselPetAnswersATapWithItsOwnVoiceAndASwipeStillScrolls) {
  Open("SelectMinigame", 0);
  const std::string content = "Canvas/PetShowcase/ShowcaseView/ShowcaseContent";
  auto* carousel = t.find(content)->getComponent<ScrollRectSnapController>();
  ASSERT_NE(carousel, nullptr);
  for (int pet = 0; pet < 4; ++pet) {
    SCOPED_TRACE(kPets[pet]);
    ASSERT_EQ(carousel->currentCharacter, pet);
    const std::string picture = content + "/" + kPets[pet] + "/Picture";
    pc::SceneObject* shown = t.find(picture);
    ASSERT_NE(shown, nullptr);
    const float rest = shown->localScale().y;
    const std::size_t sounds = t.soundEvents().size();
    ASSERT_TRUE(t.tapObject(picture));  // press, and release a frame later
    bool bounced = false;
    for (int frame = 2; frame < kAnswerFrames; ++frame) {
      t.frames(1);
      bounced = bounced || shown->localScale().y != rest;
    }
    EXPECT_EQ(VoicesSince(sounds, kPets[pet]), std::vector<std::string>{std::string(kPets[pet]) + "Happy"});
    EXPECT_TRUE(bounced) << "the picture bounces";
    t.seconds(1.0);
    EXPECT_EQ(carousel->currentCharacter, pet) << "a tap is not a swipe";
    EXPECT_FLOAT_EQ(shown->localScale().y, rest) << "the bounce settles where it began";
    if (pet == 3) break;
    const pc::Vec2 from = TestWorld::centreOf(*shown);
    ASSERT_TRUE(t.dragObject(picture, from - pc::Vec2{220, 0}, 0.5));
    t.seconds(1.5);
  }
}

// The eyes look towards the finger (or the tool it holds) in every game: with the finger held far
// to the left of the pet both eyeballs move left.
class PetEyesTest : public PetMoodSceneTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(PetEyesTest, BothEyeballsTurnTowardsTheHeldFinger) {
  Open(GetParam().name, 0);
  pc::SceneObject* pet = t.find(std::string(GetParam().petHolder) + "/Bunny");
  ASSERT_NE(pet, nullptr);
  std::vector<pc::SceneObject*> balls;
  for (const char* path :
       {"EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall", "EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall"})
    balls.push_back(pet->find(path));
  ASSERT_NE(balls[0], nullptr);
  ASSERT_NE(balls[1], nullptr);
  const float left0 = balls[0]->position().x, right0 = balls[1]->position().x;
  t.press(40, balls[0]->position().y);
  t.frames(30);
  EXPECT_LT(balls[0]->position().x, left0 - 3);
  EXPECT_LT(balls[1]->position().x, right0 - 3);
  t.release();
}

INSTANTIATE_TEST_SUITE_P(Games, PetEyesTest, ::testing::ValuesIn(kScenes.begin(), kScenes.end() - 1),
                         [](const ::testing::TestParamInfo<Scene>& param) { return std::string(param.param.name); });

constexpr const char* kBathPet = "Canvas/CharacterHolder/Monkey";

TEST_F(PetMoodSceneTest, WithTheSoundOffATapStillMakesThePetHopButNoVoicePlays) {
  Open("Bath", 2);
  SoundManager::Instance()->MuteUnmute();  // the sound button
  ASSERT_EQ(SoundManager::soundOn, 0);
  const std::size_t sounds = t.soundEvents().size();
  const std::size_t anims = t.animEvents().size();
  ASSERT_TRUE(t.tapObject(std::string(kBathPet) + kBody));
  t.frames(4);
  EXPECT_EQ(VoicesSince(sounds, "Monkey"), std::vector<std::string>{});
  const auto states = StatesSince(anims, kBathPet);
  EXPECT_NE(std::find(states.begin(), states.end(), "ReactTap"), states.end());
}

// A tool's first touch in a phase is answered in the frame it reaches the pet; touching again in
// that phase, or tapping a tool that lies over the pet, is not.
TEST_F(PetMoodSceneTest, AToolsFirstTouchInAPhaseIsAnsweredOnce) {
  Open("Bath", 2);
  const std::string soap = "Canvas/FG/SoapHolder/Soap";
  const std::size_t sounds = t.soundEvents().size();
  ASSERT_TRUE(t.tapObject(soap));  // a tap on the soap, away from the pet: no answer
  t.frames(4);
  EXPECT_EQ(VoicesSince(sounds, "Monkey"), std::vector<std::string>{});

  const pc::Vec2 head = t.find(kBathPet)->find("ColliderSoap/SoapHead")->position().xy();
  for (int touch = 0; touch < 2; ++touch) {
    SCOPED_TRACE(touch == 0 ? "first touch" : "second touch");
    const std::size_t before = t.soundEvents().size();
    ASSERT_TRUE(t.pressObject(soap));
    t.frames(1);
    const int steps = 20;
    const pc::Vec2 from = TestWorld::centreOf(*t.find(soap));
    // The step at which the finger first comes over the pet's drawn head or body, and the one
    // at which the pet answers.
    const std::string drawn = std::string(kBathPet) + "/AnimationHolder/HipHolder/BodyHolder/";
    const auto overPet = [&](pc::Vec2 p) {
      return t.find(drawn + "Body")->containsWorldPoint(p) ||
             t.find(drawn + "NeckHolder/HeadHolder/HeadImage")->containsWorldPoint(p);
    };
    int overAt = -1, answeredAfter = -1;
    for (int i = 1; i <= steps && answeredAfter < 0; ++i) {
      const pc::Vec2 p = from + (head - from) * (static_cast<float>(i) / steps);
      if (overAt < 0 && overPet(p)) overAt = i;
      t.move(p);
      t.frames(1);
      if (!VoicesSince(before, "Monkey").empty()) answeredAfter = i;
    }
    t.frames(kAnswerFrames);
    t.release();
    t.frames(2);
    if (touch == 0) {
      EXPECT_EQ(VoicesSince(before, "Monkey"), std::vector<std::string>{"MonkeyGiggle"});
      ASSERT_GE(overAt, 1) << "the soap never came over the pet";
      EXPECT_GE(answeredAfter, overAt) << "not before the soap was over the pet";
      EXPECT_LE(answeredAfter - overAt, kAnswerFrames) << "within 6 frames of it (one step a frame)";
    } else {
      EXPECT_EQ(VoicesSince(before, "Monkey"), std::vector<std::string>{}) << "once a phase";
    }
  }
}

TEST_F(PetMoodSceneTest, TheGamesUnwellLookFadesAsTheMoodRisesAndIsGoneWhenTheMoodIsContent) {
  Open("Bath", 2);
  pc::SceneObject* pet = t.find(kBathPet);
  ASSERT_NE(pet, nullptr);
  PetMood* mood = pet->getComponent<PetMood>();
  pc::SceneObject* mud = pet->find("AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/MoodFace/AilmentBath");
  ASSERT_NE(mud, nullptr);
  const auto alpha = [&] { return mud->findChild("Mud1")->getComponent<pc::Image>()->color.a; };
  EXPECT_EQ(mood->level(), PetMood::kUnwell);
  EXPECT_TRUE(mud->activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  mood->Improve();
  EXPECT_TRUE(mud->activeSelf());
  EXPECT_LT(alpha(), 0.5f) << "the soap took most of the mud";
  mood->Improve();
  EXPECT_FALSE(mud->activeSelf()) << "the shower took the rest";
  for (int i = 0; i < 5; ++i) mood->Improve();
  EXPECT_EQ(mood->level(), PetMood::kHappy) << "phases bring the pet up to happy, no further";
  mood->Delight();
  t.frames(1);
  EXPECT_EQ(mood->level(), PetMood::kDelighted);
  EXPECT_EQ(pet->getComponents<pc::Animator>()[1]->currentStateName(), "Mood6Delighted");
}

}  // namespace
}  // namespace game
