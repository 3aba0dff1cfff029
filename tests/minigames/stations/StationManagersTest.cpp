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

// One row per treatment scene, fed to each StationTest case. The index into shown is the phase
// number, so the order of the names is part of the test: tool() turns phase 2 of the "Nails" row
// into Canvas/ItemsHolder/CuticlePusher.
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

// Supplies the last part of each generated test's name. GoogleTest accepts only letters, digits
// and underscores there and needs the names to be unique, which the plain scene names satisfy.
std::string stationName(const ::testing::TestParamInfo<Station>& info) { return info.param.scene; }

// Loads one station scene into a fresh TestWorld and runs its first frame, so a test begins with
// the scene already started. Process-wide state is reset on both sides of the world's life, which
// keeps one test's station from leaking into the next.
class StationWorld {
 public:
  // With sound, the run's sound manager comes first, as the splash scene brings it.
  explicit StationWorld(const std::string& scene, int pet = 0, bool withSound = false) {
    pc::ProcessStatics::resetAll();
    // Set after the reset, so the reset cannot undo the choice, and before the scene loads, so
    // components that read the chosen pet on starting find it.
    GlobalVariables::selectedPetIndex = pet;
    world_ = std::make_unique<TestWorld>();
    if (withSound) {
      world_->addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
      EXPECT_TRUE(world_->loadScene("Boot").ok());
      world_->frames(1);
    }
    world_->useAssetScenes();
    world_->addScene("SelectMinigame", R"({"objects": []})");
    // A constructor cannot use the ASSERT_ macros, as they return from the function. A failed load
    // is therefore recorded with its error text, and the test body still runs.
    const pc::Status s = world_->loadScene(scene);
    EXPECT_TRUE(s.ok()) << s.error();
    world_->frames(1);
  }
  ~StationWorld() {
    // The world goes before the second reset, so that objects being destroyed still meet the
    // statics they ran with.
    world_.reset();
    pc::ProcessStatics::resetAll();
  }
  TestWorld& t() { return *world_; }
  pc::SceneObject* find(const std::string& path) { return world_->find(path); }
  pc::SceneObject& object(const std::string& path) { return world_->object(path); }
  template <class T>
  T& component(const std::string& path) {
    return world_->component<T>(path);
  }
  // The assertion holds if some component on MiniGameManager took the message. When it fails it
  // leaves only this helper; the calling test carries on.
  void nextPhase() { ASSERT_TRUE(object("MiniGameManager").sendMessage("NextPhase")); }

 private:
  std::unique_ptr<TestWorld> world_;
};

pc::Vec2 xy(pc::Vec3 v) { return {v.x, v.y}; }
float distance(pc::Vec2 a, pc::Vec2 b) { return pc::Vec2::distance(a, b); }

// The bounds of everything `o` draws (its active images), in world pixels.
struct Box {
  // The bounds start inverted, so the first corner added replaces both of them. A box that
  // received nothing keeps min above max and overlaps nothing, which is why the tests assert min.x
  // < max.x before relying on a negative overlap result.
  pc::Vec2 min{1e9f, 1e9f};
  pc::Vec2 max{-1e9f, -1e9f};
  void add(const pc::SceneObject& o) {
    for (const pc::Vec2 c : o.worldCorners()) {
      min = {std::min(min.x, c.x), std::min(min.y, c.y)};
      max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
  }
  // The comparisons are strict, so boxes that only share an edge do not overlap: x 0 to 10 against
  // x 10 to 20 fails on 10 < 10.
  bool overlaps(const Box& b) const { return min.x < b.max.x && b.min.x < max.x && min.y < b.max.y && b.min.y < max.y; }
};
// Walks the tree depth first. An inactive object cuts off its whole subtree, while an active one
// that has no image still passes the walk on to its children. Only the object's own flag is read,
// so an inactive parent above the starting object goes unnoticed.
void addDrawn(const pc::SceneObject& o, Box& box) {
  if (!o.activeSelf()) return;
  if (auto* image = o.getComponent<pc::Image>(); image && image->enabled() && image->sprite) box.add(o);
  for (const auto& child : o.children()) addDrawn(*child, box);
}

class StationTest : public ::testing::TestWithParam<Station> {
 protected:
  // Keeps the platform's log off the test output while a station runs; the destructor turns the
  // echo back on for whatever runs next in the process. The lines can still be read through
  // logLines().
  StationTest() { pc::Log::setStderrEcho(false); }
  ~StationTest() override { pc::Log::setStderrEcho(true); }

  pc::SceneObject* tool(StationWorld& w, int phase) {
    return &w.object(std::string("Canvas/") + GetParam().tools + "/" +
                     GetParam().shown[static_cast<std::size_t>(phase)]);
  }
  // The nails scene keeps its points directly under Canvas, the other two under Canvas/MainPanel.
  pc::SceneObject* point(StationWorld& w, const char* name) {
    const std::string panel = std::string(GetParam().scene) == "Nails" ? "Canvas/" : "Canvas/MainPanel/";
    return &w.object(panel + name);
  }
  // Brings the first tool: the dentist's comes with the opened mouth, the others with phase 0.
  void bringFirstTool(StationWorld& w) {
    if (std::string(GetParam().scene) == "Dentist") {
      ASSERT_TRUE(w.object("MiniGameManager").sendMessage("OpenMouth"));
    }
  }
  // 95 % of the way from where the tool waited to the point it goes to.
  static pc::Vec2 restingSpot(pc::Vec2 from, pc::Vec2 to) { return from + (to - from) * 0.95f; }
};

TEST_P(StationTest, EachPhaseBringsItsToolWhichRestsShortOfThePointAndReturnsThere) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  const pc::Vec2 on = xy(point(w, "ItemPositionOnScreen")->position());
  // The phases run in one world, so each pass relies on the previous one having left the station
  // in order. The waiting place is read before the phase is advanced, because the resting spot is
  // computed from it.
  for (int phase = 0; phase < 5; ++phase) {
    SCOPED_TRACE(GetParam().shown[static_cast<std::size_t>(phase)]);
    pc::SceneObject* t = tool(w, phase);
    ASSERT_NE(t, nullptr);
    const pc::Vec2 from = xy(t->position());
    EXPECT_GT(distance(from, on), 300.0f) << "waits off screen until its phase";
    if (phase > 0) w.nextPhase();
    // Stops 0.05 s short of the wait, which leaves room for the frame the constructor already ran
    // in phase 0. The half second after it then covers the last 0.05 s of waiting and the glide.
    w.t().seconds(ToolGlide::kArriveWait - 0.05);
    EXPECT_EQ(xy(t->position()), from) << "no move before the arrival's wait is over";
    w.t().seconds(0.5);
    const pc::Vec2 rest = restingSpot(from, on);
    EXPECT_LT(distance(xy(t->position()), rest), 0.5f) << "stops 5 % short of the point";
    auto* drag = t->getComponent<ItemDragScript>();
    ASSERT_NE(drag, nullptr);
    // startPosition is in the parent's space, hence the comparison with localPosition() and not
    // with the world position. It has to be the spot where the tool stopped, since that is where a
    // released tool returns.
    EXPECT_LT(distance(xy(drag->startPosition), xy(t->localPosition())), 0.01f);

    // Picked up, carried away and let go: it glides back to the same spot.
    w.t().press(pc::test::TestWorld::centreOf(*t->child(0)));
    w.t().frames(1);
    // The finger moves in steps, one frame each, as a real drag does. At the last step, i = 19, it
    // is 285 px left of and 190 px above the resting spot, about 343 px away; the check for 80 px
    // asks only that the tool clearly left.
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

// Covers a grab during the return glide. The glide must give way to the finger, and the
// interrupted return must not turn the place of the second grab into the tool's new home.
TEST_P(StationTest, AToolGlidingBackToItsPlaceIsTakenByAQuickSecondGrab) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  w.t().seconds(1.5);
  pc::SceneObject* t = tool(w, 0);
  const pc::Vec2 rest = xy(t->position());
  w.t().press(pc::test::TestWorld::centreOf(*t->child(0)));
  w.t().move(rest + pc::Vec2{-300, 200});
  w.t().seconds(1.0);
  w.t().release();
  w.t().frames(3);
  const pc::Vec2 caught = xy(t->position());
  // Guards the premise: had the tool already arrived after three frames, the second press would
  // only repeat an ordinary pick-up.
  ASSERT_GT(distance(caught, rest), 100.0f) << "still on its way back";
  const pc::Vec2 finger = pc::test::TestWorld::centreOf(*t->child(0));
  w.t().press(finger);
  w.t().seconds(1.0);
  // The baseline is taken a second after the press, so any shift caused by the grab itself is not
  // counted as following. Of the 200 px the finger then moves left, the tool must cover more than
  // 150.
  const float held = t->position().x;
  w.t().move(finger + pc::Vec2{-200, 0});
  w.t().seconds(1.0);
  EXPECT_LT(t->position().x, held - 150.0f) << "taken: it follows the finger";
  w.t().release();
  w.t().seconds(3.0);
  EXPECT_LT(distance(xy(t->position()), rest), 1.0f) << "and goes back to its own place";
}

TEST_P(StationTest, AToolSentOffBeforeItArrivedStaysOffScreen) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  w.t().seconds(1.5);
  // No frame runs between the two messages, so the second tool is told to leave while its arrival
  // is still pending. A late arrival that overrode the departure would bring it back on screen.
  w.nextPhase();  // the second tool is on its way in...
  w.nextPhase();  // ...and sent off before it came
  w.t().seconds(2.0);
  pc::SceneObject* skipped = tool(w, 1);
  EXPECT_GT(skipped->position().x, 1920.0f + 100.0f) << "beyond the right edge, not back on screen";
  EXPECT_EQ(skipped->getComponent<ItemDragScript>(), nullptr);
  // Sending off a tool that never became usable must not log an error either, for instance over a
  // drag component that is not there.
  for (const auto& line : w.t().logLines()) {
    EXPECT_NE(line.level, pc::LogLevel::Error) << line.text;
  }
}

TEST_P(StationTest, NoToolRestsWhereTheNextButtonComes) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  const std::string panel = std::string(GetParam().scene) == "Nails" ? "Canvas/" : "Canvas/MainPanel/";
  // The button's place differs between the scenes. find() gives null when the first path does not
  // exist, and the second path is tried then.
  pc::SceneObject* next = w.find(panel + "ButtonNextHolder/ButtonNext");
  if (!next) next = w.find("Canvas/Menus/ButtonNextHolder/ButtonNext");
  ASSERT_NE(next, nullptr);
  Box button;
  // The corners are taken whether or not the button is active, so the area counts even in phases
  // where the button is not shown.
  button.add(*next);
  for (int phase = 0; phase < 5; ++phase) {
    SCOPED_TRACE(GetParam().shown[static_cast<std::size_t>(phase)]);
    if (phase > 0) w.nextPhase();
    w.t().seconds(1.5);
    Box drawn;
    addDrawn(*tool(w, phase), drawn);
    ASSERT_LT(drawn.min.x, drawn.max.x) << "the tool draws something";
    EXPECT_FALSE(drawn.overlaps(button)) << "the tool at rest spans x " << drawn.min.x << " to " << drawn.max.x
                                         << ", y " << drawn.min.y << " to " << drawn.max.y;
  }
}

TEST_P(StationTest, AUsedToolLeavesAndCannotBePickedUpAgain) {
  StationWorld w(GetParam().scene);
  bringFirstTool(w);
  w.t().seconds(1.5);
  pc::SceneObject* used = tool(w, 0);
  const pc::Vec2 rest = xy(used->position());
  w.nextPhase();
  // Leaving has two stages: after the wait the tool loses its drag component and its collider is
  // switched off, and then it glides away. The checks sit 0.05 s before and 0.05 s after the end
  // of that wait.
  w.t().seconds(ToolGlide::kLeaveWait - 0.05);
  EXPECT_NE(used->getComponent<ItemDragScript>(), nullptr) << "still usable until the leave's wait is over";
  w.t().seconds(0.1);
  EXPECT_EQ(used->getComponent<ItemDragScript>(), nullptr);
  EXPECT_FALSE(pc::test::requireComponent<pc::BoxCollider2D>(used).enabled());
  w.t().seconds(1.0);
  const pc::Vec2 off = xy(point(w, "ItemPositionOffScreen")->position());
  // The departure also stops at 95 % of its way, measured here from the resting spot and not from
  // where the tool first waited.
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
  // Four messages in a row with no frame between them jump from phase 0 to phase 4, the last
  // tool's; the fifth, further down, starts the finale.
  for (int i = 0; i < 4; ++i) w.nextPhase();
  w.t().seconds(1.5);
  pc::SceneObject* last = tool(w, 4);
  const pc::Vec2 rest = xy(last->position());
  // A tool rests 5 % of its way short of the point, so 60 px allows for a glide of up to 1200 px.
  // The check makes sure the last tool had come before it is sent off.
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
  // The sound manager is loaded here because the test also listens for the "MouthOpen" sound.
  StationWorld w("Dentist", 0, true);
  pc::SceneObject* pliers = w.find("Canvas/MainPanel/ItemsHolder/Pliers");
  const pc::Vec3 waiting = pliers->position();
  EXPECT_EQ(w.component<pc::Animator>("Canvas/TutorialHolder").currentStateName(), "pointerTap");
  w.t().seconds(3.0);
  EXPECT_EQ(pliers->position(), waiting) << "no tool appears before the tap";

  // The child taps the pet, as the hint shows, and hears the mouth open.
  const std::size_t heard = w.t().soundEvents().size();
  ASSERT_TRUE(w.t().tapObject("Canvas/MainPanel/PetTapArea"));
  pc::SceneObject* pet = w.object("Canvas/MainPanel/CharacterHolder").child(0);
  w.t().frames(2);
  // Only events recorded after the tap are searched, so a sound from the scene's opening cannot
  // satisfy the check.
  const std::vector<pc::test::SoundEvent> sounds(w.t().soundEvents().begin() + static_cast<long>(heard),
                                                 w.t().soundEvents().end());
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), pc::test::SoundEvent{"play", "MouthOpen"}), sounds.end());
  EXPECT_EQ(pc::test::requireComponent<pc::Animator>(pc::test::requireChild(pet, 0)).currentStateName(),
            "CharacterMouthOpen");
  EXPECT_EQ(w.component<pc::Animator>("Canvas/MainPanel/CharacterHolder").currentStateName(), "CharacterZoomAnimation");
  // The two frames above and 0.9 s together stay under a second, so the pliers must not have moved
  // yet. Another 0.3 s passes it, and by then they must be on their way.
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
  pc::SceneObject* pet = w.object("Canvas/MainPanel/CharacterHolder").child(0);
  ASSERT_NE(pet, nullptr);
  const std::string teeth = MiniGame2Manager::kTeethPath;
  // Each holder's first child is the tooth itself. The two lists are matched by index, upper then
  // lower, so a swapped order would show the mark on the wrong tooth.
  pc::SceneObject* upper = pc::test::requireObject(pet, teeth + MiniGame2Manager::kUpperToothHolder).child(0);
  pc::SceneObject* lower = pc::test::requireObject(pet, teeth + MiniGame2Manager::kLowerToothHolder).child(0);
  auto* pliers = w.object("Canvas/MainPanel/ItemsHolder/Pliers").getComponent<HoldItemOverItem>();
  ASSERT_NE(pliers, nullptr);
  ASSERT_EQ(pliers->targetItems.size(), 2u);
  EXPECT_EQ(pliers->targetItems[0].get(), upper);
  EXPECT_EQ(pliers->targetItems[1].get(), lower);
  ASSERT_EQ(pliers->indicatorImagesObjects.size(), 2u);
  EXPECT_EQ(pliers->indicatorImagesObjects[0].get(), upper->findChild("IndicatorHolder"));
  EXPECT_EQ(pliers->indicatorImagesObjects[1].get(), lower->findChild("IndicatorHolder"));

  // Held after the mouth has opened, the pliers show the two teeth's marks.
  ASSERT_TRUE(w.object("MiniGameManager").sendMessage("OpenMouth"));
  // Two seconds cover the one-second delay after the mouth opens as well as the glide, so the
  // pliers are at rest when pressed.
  w.t().seconds(2.0);
  EXPECT_FALSE(upper->findChild("IndicatorHolder")->activeSelf());
  w.t().press(pc::test::TestWorld::centreOf(*w.object("Canvas/MainPanel/ItemsHolder/Pliers").child(0)));
  EXPECT_TRUE(upper->findChild("IndicatorHolder")->activeSelf());
  EXPECT_TRUE(lower->findChild("IndicatorHolder")->activeSelf());
  w.t().release();
}

INSTANTIATE_TEST_SUITE_P(Pets, PliersWiringTest, ::testing::Values(0, 1, 2, 3));

class DentistCloseUpTest : public DentistTest, public ::testing::WithParamInterface<int> {};

TEST_P(DentistCloseUpTest, TheProgressBarStaysClearOfTheZoomedHead) {
  // Run for each of the four pets, because the zoomed head's extent comes from that pet's own
  // images. The box covers what is drawn under HeadHolder, not just the holder's rectangle.
  StationWorld w("Dentist", GetParam());
  ASSERT_TRUE(w.object("MiniGameManager").sendMessage("OpenMouth"));
  w.t().seconds(1.5);
  pc::SceneObject* pet = w.object("Canvas/MainPanel/CharacterHolder").child(0);
  Box head;
  addDrawn(*pet->find("AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder"), head);  // head and ears
  ASSERT_LT(head.min.x, head.max.x) << "the head draws something";
  Box bar;
  bar.add(*w.find("Canvas/Menus/ProgressBarHolder"));
  EXPECT_FALSE(bar.overlaps(head)) << "head x " << head.min.x << " to " << head.max.x << ", bar x " << bar.min.x
                                   << " to " << bar.max.x;
}

INSTANTIATE_TEST_SUITE_P(Pets, DentistCloseUpTest, ::testing::Values(0, 1, 2, 3));

TEST_F(DentistTest, TheSprayPlacesGoOnceTheSyringeComes) {
  StationWorld w("Dentist");
  const std::string places = std::string("Canvas/") + MiniGame2Manager::kThroatSprayPlaces;
  ASSERT_NE(w.find(places), nullptr);
  // Two messages lead to phase 2, the spray bottle's, where the places must still be there. The
  // third brings the syringe, and they must be gone without a frame in between.
  w.nextPhase();
  w.nextPhase();
  EXPECT_TRUE(w.object(places).activeSelf());
  w.nextPhase();
  EXPECT_FALSE(w.object(places).activeSelf());
}

class NailsCloseUpTest : public ::testing::TestWithParam<int> {
 protected:
  NailsCloseUpTest() { pc::Log::setStderrEcho(false); }
  ~NailsCloseUpTest() override { pc::Log::setStderrEcho(true); }
};

TEST_P(NailsCloseUpTest, ThePawLeavesTheMouthFreeAndTheHeadStaysOnScreenBelowTheBar) {
  StationWorld w("Nails", GetParam());
  w.t().seconds(1.5);
  pc::SceneObject* pet = w.object("Canvas/PawHolder").child(0);
  pc::SceneObject* headHolder = pet->find("AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder");
  Box paw, mouth, head, bar;
  addDrawn(*pet->findChild("Paw"), paw);
  addDrawn(*headHolder->find("MouthGroup/Mouth"), mouth);
  addDrawn(*headHolder, head);
  bar.add(*w.find("Canvas/Menus/ProgressBarHolder"));
  ASSERT_LT(paw.min.x, paw.max.x);
  ASSERT_LT(mouth.min.x, mouth.max.x);
  // World y grows upwards, so "below" means that the paw's highest point is under the mouth's
  // lowest.
  EXPECT_LT(paw.max.y, mouth.min.y) << "the paw and its nails stay below the mouth";
  EXPECT_LE(head.max.y, 1080.0f) << "the ears stay on screen";
  EXPECT_FALSE(bar.overlaps(head)) << "the progress bar is not over the head";
  // The spots still lie on the paw's nails.
  for (int i = 1; i <= 4; ++i) {
    // Nail1 to Nail4 pair with Polish1 to Polish4 by number. The spots are separate objects
    // outside the pet's tree, so moving or scaling a paw without them would open a gap of more
    // than 2 px.
    const pc::Vec2 nail = pc::test::TestWorld::centreOf(*pet->find("Paw/Nail" + std::to_string(i)));
    const pc::Vec2 spot =
        pc::test::TestWorld::centreOf(*w.find("Canvas/PawSpots/PolishNails/Polish" + std::to_string(i)));
    EXPECT_LT(distance(nail, spot), 2.0f) << "nail " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Pets, NailsCloseUpTest, ::testing::Values(0, 1, 2, 3));

class CheckUpXRayTest : public ::testing::TestWithParam<int> {
 protected:
  CheckUpXRayTest() { pc::Log::setStderrEcho(false); }
  ~CheckUpXRayTest() override { pc::Log::setStderrEcho(true); }
};

TEST_P(CheckUpXRayTest, ThePlateShowsTheChosenPetsSkeleton) {
  StationWorld w("CheckUp", GetParam());
  pc::SceneObject* pet = w.object("Canvas/MainPanel/CharacterHolder").child(0);
  ASSERT_NE(pet, nullptr);
  const auto* bones = pet->findChild("Skeleton")->getComponent<pc::Image>();
  const auto* picture = w.object(std::string("Canvas/") + MiniGame6Manager::kXRayPicturePath).getComponent<pc::Image>();
  // Two unset sprites would compare equal, so the bones must have one before the comparison means
  // anything.
  ASSERT_TRUE(bones->sprite);
  EXPECT_EQ(picture->sprite, bones->sprite);
  EXPECT_NE(std::string(pet->name()), "");
  EXPECT_EQ(MiniGame6Manager::Instance()->character.get(), pet);
}

INSTANTIATE_TEST_SUITE_P(Pets, CheckUpXRayTest, ::testing::Values(0, 1, 2, 3));

TEST(CheckUpThermometerTest, TheThermometerLeavesThePetOnceTheTemperatureIsTaken) {
  pc::Log::setStderrEcho(false);
  StationWorld w("CheckUp");
  w.t().seconds(1.5);
  const std::string place = std::string("Canvas/") + MiniGame6Manager::kThermometerPlacePath;
  // A thermometer chosen in the pop-up goes under the arm.
  w.component<pc::Animator>(place).play("ThermometerPlaceActive");
  w.t().seconds(2.0);
  pc::SceneObject* thermometer = w.find(place + "/ItemHolder");
  // The thermometer has to be visible first, otherwise its absence in the later phases would prove
  // nothing.
  ASSERT_TRUE(thermometer->activeInHierarchy());
  w.nextPhase();
  w.t().seconds(0.5);
  EXPECT_FALSE(thermometer->activeInHierarchy()) << "no thermometer on the pet once the lungs' turn comes";
  // With the message above these make five, one past the last tool, which is the finale.
  for (int i = 0; i < 4; ++i) w.nextPhase();
  w.t().seconds(1.0);
  EXPECT_FALSE(thermometer->activeInHierarchy()) << "nor at the finale";
  pc::Log::setStderrEcho(true);
}

}  // namespace
}  // namespace game
