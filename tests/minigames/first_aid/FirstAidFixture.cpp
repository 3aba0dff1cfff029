/*
 * Drives the real first-aid scene for the tests by building a headless world, booting it, loading
 * the scene for one pet and turning gestures into pointer presses, moves and releases. One of the
 * open calls has to come first, because load() creates the world that the other helpers reach
 * through t(). Gestures look up their objects' positions just before pressing, so they follow
 * whatever the scene has moved. They also wait out the animations that the next step depends on.
 * playToBandages() chains them in phase order and checks the phase between steps.
 */
#include "FirstAidFixture.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalVariables.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"
#include "support/Require.h"

namespace game::test {

namespace {
// Mosquitoes come in from beside the canvas; a tap there would hit nothing.
bool onCanvas(pc::Vec2 p) { return p.x > 40 && p.x < 1880 && p.y > 40 && p.y < 1040; }
}  // namespace

FirstAidFixture::FirstAidFixture() {
  pc::ProcessStatics::resetAll();
  pc::Log::setStderrEcho(false);
}

// The worlds are destroyed by hand because members would otherwise outlive this body, and their
// objects would be torn down after the statics had been reset.
FirstAidFixture::~FirstAidFixture() {
  camera_.reset();
  world_.reset();
  pc::ProcessStatics::resetAll();
  pc::Log::setStderrEcho(true);
}

// Without sound the boot scene is empty, so the game scene runs with no sound manager at all.
void FirstAidFixture::open(int petIndex, bool withSound) {
  load(petIndex, withSound ? R"({"objects": [{"template": "templates/SoundManager.json"}]})" : R"({"objects": []})");
}

void FirstAidFixture::openWithAds(int petIndex, bool videos) {
  load(petIndex, R"({"objects": [{"template": "templates/SoundManager.json"}, {"template": "templates/KobReceive.json"},
                               {"template": "templates/ClickObject.json"}]})",
       videos);
}

// withCamera() is virtual and so is asked here, not in the constructor, where a derived fixture's
// override would not yet apply. Only one of the two worlds is made.
void FirstAidFixture::load(int petIndex, const char* boot, bool videos) {
  if (withCamera())
    camera_ = std::make_unique<pc::test::SceneCamera>();
  else
    world_ = std::make_unique<pc::test::TestWorld>();
  t().useAssetScenes();
  // Set before the boot scene loads, so that objects starting there already find the answer.
  t().native().setFlag("getVideoFlag", videos);
  t().addScene("Boot", boot);
  ASSERT_TRUE(t().loadScene("Boot").ok());
  t().frames(1);
  // Must precede the FirstAid load, since the scene picks its pet as it starts.
  GlobalVariables::selectedPetIndex = petIndex;
  const pc::Status s = t().loadScene("FirstAid");
  ASSERT_TRUE(s.ok()) << s.error();
  t().seconds(1.0);  // the loading cover leaves; until then it takes every tap
}

MiniGame1Manager& FirstAidFixture::manager() {
  MiniGame1Manager* m = MiniGame1Manager::Instance();
  EXPECT_NE(m, nullptr);
  return *m;
}

pc::SceneObject& FirstAidFixture::at(const std::string& canvasPath) {
  return pc::test::requireFound(t().find("Canvas/" + canvasPath), "Canvas/" + canvasPath);
}

pc::SceneObject& FirstAidFixture::powder() {
  // Uses find, not at(), because a powder that is not being held is a normal result here and must
  // not fail the test.
  if (pc::SceneObject* held = t().find("Canvas/FleaPowder")) return *held;
  return at("FG/FleaPowder");
}

float FirstAidFixture::bar() {
  return pc::test::requireComponent<pc::Image>(at("Menus/ProgressBarHolder/ProgressBar"), "ProgressBar").fillAmount;
}

// Matches both the kind and the source exactly, and counts from the creation of the world, boot
// scene included.
int FirstAidFixture::plays(const std::string& source) const {
  const auto& events = t().soundEvents();
  return static_cast<int>(std::count(events.begin(), events.end(), pc::test::SoundEvent{"play", source}));
}

int FirstAidFixture::errors() const {
  const auto& lines = t().logLines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [](const pc::test::LogLine& l) { return l.level == pc::LogLevel::Error; }));
}

// Returns the taps made. Waiting for a mosquito to come into reach does not count as a tap, and a
// tap that misses does.
int FirstAidFixture::swatMosquitoes(int maxTaps) {
  int taps = 0;
  const MiniGame1Phases start = phase();
  while (phase() == start && taps < maxTaps) {
    pc::SceneObject* target = nullptr;
    // A mosquito whose first child is inactive is treated as already swatted. When several
    // qualify, the last one in child order is taken.
    for (const auto& m : at("FG/Mosquitos").children())
      if (m->child(0) && m->child(0)->activeSelf() && onCanvas(m->position().xy())) target = m.get();
    if (!target) {
      t().seconds(0.1);
      continue;
    }
    t().tap(target->position().xy());
    ++taps;
    t().seconds(0.7);  // the swatter slides and smacks
  }
  return taps;
}

void FirstAidFixture::dustFlea(int flea, double holdSeconds) {
  const pc::Vec2 from = pc::test::TestWorld::centreOf(powder());
  // The dusting head (the collider) sits above the grip.
  const pc::Vec2 head = pc::test::requireComponent<pc::BoxCollider2D>(powder(), "FleaPowder").offset;
  // The finger aims below or beside the flea by the collider's offset: with an offset of (0, 100)
  // and a flea at (800, 600), it would go to (800, 500).
  const pc::Vec2 to = pc::test::TestWorld::centreOf(at("FG/Bugs/Flea" + std::to_string(flea))) - head;
  t().press(from);
  const int steps = 20;
  for (int i = 1; i <= steps; ++i) t().move(from + (to - from) * (static_cast<float>(i) / steps));
  t().seconds(holdSeconds);
  t().release();
}

// Each move takes one frame, so the frame count sets the duration. The sine swings 120 px to
// either side and completes a cycle in about 21 moves, the fastest being some 35 px, so the finger
// hardly ever rests.
void FirstAidFixture::rub(double seconds) {
  const pc::Vec2 centre = pc::test::TestWorld::centreOf(at("FG/InvisibleInteraction/RubCream"));
  t().press(centre);
  const int frames = static_cast<int>(std::ceil(seconds / t().frameTime()));
  for (int i = 1; i <= frames; ++i) t().move(centre + pc::Vec2{120.0f * std::sin(0.3f * static_cast<float>(i)), 0});
  t().release();
}

// The path starts from the holder's first child because the pet's name changes with the chosen
// index. A missing pet is reported the same way as a missing cut.
pc::SceneObject& FirstAidFixture::cutOfPet(const std::string& cut) {
  pc::SceneObject* pet = at("CharacterHolder").child(0);
  pc::SceneObject* found = pet ? pet->find("FirstAidCuts/" + cut) : nullptr;
  EXPECT_NE(found, nullptr) << "no cut " << cut << " on the pet";
  return *found;
}

// Needs the bandage phase and a plaster at rest, since the press lands on its centre as read here.
// Returns right after the choice is tapped, without waiting for the pop-up to close or the cut to
// heal.
void FirstAidFixture::putPlaster(const std::string& cut, const std::string& choice) {
  const pc::Vec2 from = pc::test::TestWorld::centreOf(at("FG/Plaster"));
  const pc::Vec2 to = pc::test::TestWorld::centreOf(cutOfPet(cut));
  t().press(from);
  for (int i = 1; i <= 30; ++i) t().move(from + (to - from) * (static_cast<float>(i) / 30.0f));
  t().seconds(0.8);  // the plaster catches up with the finger and touches the cut
  t().release();
  t().seconds(0.6);  // the pop-up opens
  t().tapObject("Canvas/PopUps/PlasterPopUp/AnimationHolder/" + choice);
}

// A failed check ends this function only, so callers carry on in whatever phase was reached.
void FirstAidFixture::playToBandages() {
  swatMosquitoes();
  ASSERT_EQ(phase(), MiniGame1Phases::FleaPhase);
  t().seconds(1.0);  // the powder comes on screen
  dustFlea(1, 2.0);
  t().seconds(1.5);  // the fleas leave one by one
  ASSERT_EQ(phase(), MiniGame1Phases::SoresPhase);
  t().seconds(1.0);
  t().tapObject("Canvas/FG/Krema");
  t().seconds(1.5);  // the cream fades in and the rubbing area shows
  rub(2.0);
  ASSERT_EQ(phase(), MiniGame1Phases::BandagePhase);
}

}  // namespace game::test
