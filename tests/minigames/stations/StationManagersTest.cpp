// The three treatment stations in their real scene files: which tool each phase brings, where it
// comes to rest, that a used tool is out of play, the dentist's mouth and the X-ray picture.
// Phases are advanced with the "NextPhase" message the tools send.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "interaction/HoldItemOverItem.h"
#include "interaction/ItemDragScript.h"
#include "minigames/stations/MiniGame2Manager.h"
#include "minigames/stations/MiniGame4Manager.h"
#include "minigames/stations/MiniGame6Manager.h"
#include "minigames/stations/ToolGlide.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

struct Station {
  const char* scene;
  const char* tools;                 // the tools' parent, under Canvas
  std::array<const char*, 5> shown;  // the tool each phase brings
};

constexpr std::array<Station, 3> kStations = {{
    {"Dentist", "MainPanel/ItemsHolder", {"Pliers", "Pincette", "SprayBottle", "Syringe", "ToothBrush"}},
    {"Nails", "ItemsHolder", {"CottonPincete", "NailFile", "CuticlePusher", "NailClipper", "PolishBrush"}},
    {"CheckUp", "MainPanel/ItemsHolder", {"Thermometer", "Stethoscope", "OxygenMask", "RendgenItem", "Medicine"}},
}};

std::string stationName(const ::testing::TestParamInfo<Station>& info) { return info.param.scene; }

class StationWorld {
 public:
  // With sound, the run's sound manager comes first, as the splash scene brings it.
  explicit StationWorld(const std::string& scene, int pet = 0, bool withSound = false) {
    pc::ProcessStatics::resetAll();
    GlobalVariables::selectedPetIndex = pet;
    world_ = std::make_unique<TestWorld>();
    if (withSound) {
      world_->addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
      EXPECT_TRUE(world_->loadScene("Boot").ok());
      world_->frames(1);
    }
    world_->useAssetScenes();
    world_->addScene("SelectMinigame", R"({"objects": []})");
    const pc::Status s = world_->loadScene(scene);
    EXPECT_TRUE(s.ok()) << s.error();
    world_->frames(1);
  }
  ~StationWorld() {
    world_.reset();
    pc::ProcessStatics::resetAll();
  }
  TestWorld& t() { return *world_; }
  pc::SceneObject* find(const std::string& path) { return world_->find(path); }
  void nextPhase() { ASSERT_TRUE(find("MiniGameManager")->sendMessage("NextPhase")); }

 private:
  std::unique_ptr<TestWorld> world_;
};

pc::Vec2 xy(pc::Vec3 v) { return {v.x, v.y}; }
float distance(pc::Vec2 a, pc::Vec2 b) { return pc::Vec2::distance(a, b); }

class StationTest : public ::testing::TestWithParam<Station> {
 protected:
  StationTest() { pc::Log::setStderrEcho(false); }
  ~StationTest() override { pc::Log::setStderrEcho(true); }

  pc::SceneObject* tool(StationWorld& w, int phase) {
    return w.find(std::string("Canvas/") + GetParam().tools + "/" + GetParam().shown[static_cast<std::size_t>(phase)]);
  }
  pc::SceneObject* point(StationWorld& w, const char* name) {
    const std::string panel = std::string(GetParam().scene) == "Nails" ? "Canvas/" : "Canvas/MainPanel/";
    return w.find(panel + name);
  }
  // Brings the first tool: the dentist's comes with the opened mouth, the others with phase 0.
  void bringFirstTool(StationWorld& w) {
    if (std::string(GetParam().scene) == "Dentist") {
      ASSERT_TRUE(w.find("MiniGameManager")->sendMessage("OpenMouth"));
    }
  }
  // 95 % of the way from where the tool waited to the point it goes to.
  static pc::Vec2 restingSpot(pc::Vec2 from, pc::Vec2 to) { return from + (to - from) * 0.95f; }
};

TEST_P(StationTest, EachPhaseBringsItsToolWhichRestsShortOfThePointAndReturnsThere) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  const pc::Vec2 on = xy(point(w, "ItemPositionOnScreen")->position());
  for (int phase = 0; phase < 5; ++phase) {
    SCOPED_TRACE(GetParam().shown[static_cast<std::size_t>(phase)]);
    pc::SceneObject* t = tool(w, phase);
    ASSERT_NE(t, nullptr);
    const pc::Vec2 from = xy(t->position());
    EXPECT_GT(distance(from, on), 300.0f) << "waits off screen until its phase";
    if (phase > 0) w.nextPhase();
    w.t().seconds(ToolGlide::kArriveWait - 0.05);
    EXPECT_EQ(xy(t->position()), from) << "no move before the arrival's wait is over";
    w.t().seconds(0.5);
    const pc::Vec2 rest = restingSpot(from, on);
    EXPECT_LT(distance(xy(t->position()), rest), 0.5f) << "stops 5 % short of the point";
    auto* drag = t->getComponent<ItemDragScript>();
    ASSERT_NE(drag, nullptr);
    EXPECT_LT(distance(xy(drag->startPosition), xy(t->localPosition())), 0.01f);

    // Picked up, carried away and let go: it glides back to the same spot.
    w.t().press(pc::test::TestWorld::centreOf(*t->child(0)));
    w.t().frames(1);
    for (int i = 0; i < 20; ++i) {
      w.t().move(rest + pc::Vec2{-15.0f * static_cast<float>(i), 10.0f * static_cast<float>(i)});
      w.t().frames(1);
    }
    EXPECT_GT(distance(xy(t->position()), rest), 80.0f) << "follows the finger";
    w.t().release();
    w.t().seconds(3.0);
    EXPECT_LT(distance(xy(t->position()), rest), 1.0f) << "returns to its resting spot";
  }
}

TEST_P(StationTest, AUsedToolLeavesAndCannotBePickedUpAgain) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  w.t().seconds(1.5);
  pc::SceneObject* used = tool(w, 0);
  const pc::Vec2 rest = xy(used->position());
  w.nextPhase();
  w.t().seconds(ToolGlide::kLeaveWait - 0.05);
  EXPECT_NE(used->getComponent<ItemDragScript>(), nullptr) << "still usable until the leave's wait is over";
  w.t().seconds(0.1);
  EXPECT_EQ(used->getComponent<ItemDragScript>(), nullptr);
  EXPECT_FALSE(used->getComponent<pc::BoxCollider2D>()->enabled());
  w.t().seconds(1.0);
  const pc::Vec2 off = xy(point(w, "ItemPositionOffScreen")->position());
  EXPECT_LT(distance(xy(used->position()), restingSpot(rest, off)), 0.5f);

  // Pressed where it now is and dragged: it stays put.
  const pc::Vec2 at = xy(used->position());
  w.t().press(at);
  w.t().frames(1);
  w.t().move(at + pc::Vec2{-400, 0});
  w.t().frames(10);
  w.t().release();
  w.t().frames(1);
  EXPECT_EQ(xy(used->position()), at);
}

TEST_P(StationTest, TheFinaleSendsTheLastToolOff) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  for (int i = 0; i < 4; ++i) w.nextPhase();
  w.t().seconds(1.5);
  pc::SceneObject* last = tool(w, 4);
  const pc::Vec2 rest = xy(last->position());
  EXPECT_LT(distance(rest, xy(point(w, "ItemPositionOnScreen")->position())), 60.0f);
  w.nextPhase();
  w.t().seconds(1.0);
  EXPECT_EQ(last->getComponent<ItemDragScript>(), nullptr);
  const pc::Vec2 off = xy(point(w, "ItemPositionOffScreen")->position());
  EXPECT_LT(distance(xy(last->position()), restingSpot(rest, off)), 0.5f);
  for (const auto& line : w.t().logLines()) {
    EXPECT_NE(line.level, pc::LogLevel::Error) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Stations, StationTest, ::testing::ValuesIn(kStations), stationName);

class DentistTest : public ::testing::Test {
 protected:
  DentistTest() { pc::Log::setStderrEcho(false); }
  ~DentistTest() override { pc::Log::setStderrEcho(true); }
};

TEST_F(DentistTest, NoToolUntilTheMouthOpensThenThePliersComeASecondLater) {
  StationWorld w("Dentist", 0, true);
  pc::SceneObject* pliers = w.find("Canvas/MainPanel/ItemsHolder/Pliers");
  const pc::Vec3 waiting = pliers->position();
  EXPECT_EQ(w.find("Canvas/TutorialHolder")->getComponent<pc::Animator>()->currentStateName(), "pointerTap");
  w.t().seconds(3.0);
  EXPECT_EQ(pliers->position(), waiting) << "no tool appears before the tap";

  // The child taps the pet, as the hint shows, and hears the mouth open.
  const std::size_t heard = w.t().soundEvents().size();
  ASSERT_TRUE(w.t().tapObject("Canvas/MainPanel/PetTapArea"));
  pc::SceneObject* pet = w.find("Canvas/MainPanel/CharacterHolder")->child(0);
  w.t().frames(2);
  const std::vector<pc::test::SoundEvent> sounds(w.t().soundEvents().begin() + static_cast<long>(heard),
                                                 w.t().soundEvents().end());
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), pc::test::SoundEvent{"play", "MouthOpen"}), sounds.end());
  EXPECT_EQ(pet->child(0)->getComponent<pc::Animator>()->currentStateName(), "CharacterMouthOpen");
  EXPECT_EQ(w.find("Canvas/MainPanel/CharacterHolder")->getComponent<pc::Animator>()->currentStateName(),
            "CharacterZoomAnimation");
  w.t().seconds(0.9);
  EXPECT_EQ(pliers->position(), waiting);
  w.t().seconds(0.3);
  EXPECT_NE(pliers->position(), waiting);
}

class PliersWiringTest : public ::testing::TestWithParam<int> {
 protected:
  PliersWiringTest() { pc::Log::setStderrEcho(false); }
  ~PliersWiringTest() override { pc::Log::setStderrEcho(true); }
};

TEST_P(PliersWiringTest, ThePliersWorkOnThisPetsTwoRottenTeethAndShowTheirMarks) {
  StationWorld w("Dentist", GetParam());
  pc::SceneObject* pet = w.find("Canvas/MainPanel/CharacterHolder")->child(0);
  ASSERT_NE(pet, nullptr);
  const std::string teeth = MiniGame2Manager::kTeethPath;
  pc::SceneObject* upper = pet->find(teeth + MiniGame2Manager::kUpperToothHolder)->child(0);
  pc::SceneObject* lower = pet->find(teeth + MiniGame2Manager::kLowerToothHolder)->child(0);
  auto* pliers = w.find("Canvas/MainPanel/ItemsHolder/Pliers")->getComponent<HoldItemOverItem>();
  ASSERT_NE(pliers, nullptr);
  ASSERT_EQ(pliers->targetItems.size(), 2u);
  EXPECT_EQ(pliers->targetItems[0].get(), upper);
  EXPECT_EQ(pliers->targetItems[1].get(), lower);
  ASSERT_EQ(pliers->indicatorImagesObjects.size(), 2u);
  EXPECT_EQ(pliers->indicatorImagesObjects[0].get(), upper->findChild("IndicatorHolder"));
  EXPECT_EQ(pliers->indicatorImagesObjects[1].get(), lower->findChild("IndicatorHolder"));

  // Held after the mouth has opened, the pliers show the two teeth's marks.
  ASSERT_TRUE(w.find("MiniGameManager")->sendMessage("OpenMouth"));
  w.t().seconds(2.0);
  EXPECT_FALSE(upper->findChild("IndicatorHolder")->activeSelf());
  w.t().press(pc::test::TestWorld::centreOf(*w.find("Canvas/MainPanel/ItemsHolder/Pliers")->child(0)));
  EXPECT_TRUE(upper->findChild("IndicatorHolder")->activeSelf());
  EXPECT_TRUE(lower->findChild("IndicatorHolder")->activeSelf());
  w.t().release();
}

INSTANTIATE_TEST_SUITE_P(Pets, PliersWiringTest, ::testing::Values(0, 1, 2, 3));

TEST_F(DentistTest, TheSprayPlacesGoOnceTheSyringeComes) {
  StationWorld w("Dentist");
  const std::string places = std::string("Canvas/") + MiniGame2Manager::kThroatSprayPlaces;
  ASSERT_NE(w.find(places), nullptr);
  w.nextPhase();
  w.nextPhase();
  EXPECT_TRUE(w.find(places)->activeSelf());
  w.nextPhase();
  EXPECT_FALSE(w.find(places)->activeSelf());
}

class CheckUpXRayTest : public ::testing::TestWithParam<int> {
 protected:
  CheckUpXRayTest() { pc::Log::setStderrEcho(false); }
  ~CheckUpXRayTest() override { pc::Log::setStderrEcho(true); }
};

TEST_P(CheckUpXRayTest, ThePlateShowsTheChosenPetsSkeleton) {
  StationWorld w("CheckUp", GetParam());
  pc::SceneObject* pet = w.find("Canvas/MainPanel/CharacterHolder")->child(0);
  ASSERT_NE(pet, nullptr);
  const auto* bones = pet->findChild("Skeleton")->getComponent<pc::Image>();
  const auto* picture = w.find(std::string("Canvas/") + MiniGame6Manager::kXRayPicturePath)->getComponent<pc::Image>();
  ASSERT_TRUE(bones->sprite);
  EXPECT_EQ(picture->sprite, bones->sprite);
  EXPECT_NE(std::string(pet->name()), "");
  EXPECT_EQ(MiniGame6Manager::Instance()->character.get(), pet);
}

INSTANTIATE_TEST_SUITE_P(Pets, CheckUpXRayTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace game
