// The four pet templates carry the structure and the states the selection screen and the
// mini-games look up by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// Path from the pet's root to its head, shared by the lookups below; renaming an object on it
// breaks them all.
constexpr const char* kHead = "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder";

class PetTemplateTest : public ::testing::TestWithParam<const char*> {
 protected:
  PetTemplateTest() {
    pc::Log::setStderrEcho(false);
    // The parameter serves three times: as the template's file name, as the name the root object
    // is found under and, in the tests, as the start of a state name such as BunnyIdle3Screen.
    t.addScene("Pet", std::string(R"({"objects": [{"template": "templates/pets/)") + GetParam() +
                          R"(.json", "position": [960, 400]}]})");
    const pc::Status s = t.loadScene("Pet");
    EXPECT_TRUE(s.ok()) << s.error();
    t.frames(1);
    pet = t.find(GetParam());
  }
  ~PetTemplateTest() override { pc::Log::setStderrEcho(true); }

  // Needs a non-null pet. A missing path is recorded as a failure and null is returned, so the
  // test goes on unless the caller asserts.
  pc::SceneObject* at(const std::string& path) {
    pc::SceneObject* o = pet->find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  TestWorld t;
  pc::SceneObject* pet = nullptr;
};

TEST_P(PetTemplateTest, ItHasTheSelectionIdleAndTheCommonStates) {
  ASSERT_NE(pet, nullptr);
  auto* animator = pet->getComponent<pc::Animator>();
  ASSERT_NE(animator, nullptr);
  for (const std::string& state : {std::string(GetParam()) + "Idle3Screen", std::string("BabyHappyIdle"),
                                   std::string("BabyWaitEatAnimation"), std::string("BabyEatAnimation")})
    EXPECT_TRUE(animator->hasState(state)) << state;
  // One frame has run and no test code has called play, so the animator has to enter this state by
  // itself.
  EXPECT_EQ(animator->currentStateName(), "BabyHappyIdle");
}

TEST_P(PetTemplateTest, EveryStatePlaysWithoutAMissingPart) {
  ASSERT_NE(pet, nullptr);
  t.clearLog();
  auto* animator = pet->getComponent<pc::Animator>();
  for (const std::string& state :
       {std::string(GetParam()) + "Idle3Screen", std::string("BabyWaitEatAnimation"), std::string("BabyHappyIdle")}) {
    animator->play(state);
    // A state that ended or passed on to another within 4.5 seconds would fail the name check
    // below.
    t.seconds(4.5);
    EXPECT_EQ(animator->currentStateName(), state) << "the loops keep playing";
  }
  // The face has its own animator on the first child, apart from the body's on the root, so an
  // expression is set without choosing a body state.
  auto* face = pet->child(0)->getComponent<pc::Animator>();
  face->play("CharacterSad");
  t.seconds(0.2);
  EXPECT_TRUE(at(std::string(kHead) + "/Frown")->activeSelf());
  EXPECT_FALSE(at(std::string(kHead) + "/MouthGroup")->activeSelf());
  face->play("CharacterIdle");
  t.seconds(0.2);
  EXPECT_FALSE(at(std::string(kHead) + "/Frown")->activeSelf());
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

TEST_P(PetTemplateTest, EatingEndsInTheHappyIdleWithTheMouthClosed) {
  auto* animator = pet->getComponent<pc::Animator>();
  animator->play("BabyWaitEatAnimation");
  t.seconds(0.2);
  EXPECT_TRUE(at(std::string(kHead) + "/MouthGroup/MouthOpen")->activeSelf());
  animator->play("BabyEatAnimation");
  // No further play call follows: within 1.8 seconds the animator has to leave the eating state
  // for the happy idle by itself.
  t.seconds(1.8);
  EXPECT_EQ(animator->currentStateName(), "BabyHappyIdle");
  t.frames(1);
  EXPECT_TRUE(at(std::string(kHead) + "/MouthGroup/Mouth")->activeSelf());
  EXPECT_FALSE(at(std::string(kHead) + "/MouthGroup/MouthOpen")->activeSelf());
}

TEST_P(PetTemplateTest, TheFaceAnimatorIsOnTheFirstChildAndOpensTheMouthOnItsTrigger) {
  pc::SceneObject* first = pet->child(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "AnimationHolder");
  auto* face = first->getComponent<pc::Animator>();
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->hasState("CharacterIdle"));
  EXPECT_TRUE(face->hasState("CharacterSad"));
  EXPECT_FALSE(at(std::string(kHead) + "/DentistHeadHolder")->activeSelf());
  face->setTrigger("tOpenMouth");
  t.frames(2);
  EXPECT_EQ(face->currentStateName(), "CharacterMouthOpen");
  EXPECT_TRUE(at(std::string(kHead) + "/DentistHeadHolder")->activeSelf());
}

TEST_P(PetTemplateTest, ItHasTheObjectsTheMiniGamesLookUp) {
  ASSERT_NE(pet, nullptr);
  // Feeding: the food smear, transparent at start, and the mouth trigger whose grandparent is
  // the pet with its eating state.
  pc::SceneObject* smear = at("Head/CleanWithTissue");
  ASSERT_NE(smear, nullptr);
  ASSERT_NE(smear->getComponent<pc::Image>(), nullptr);
  EXPECT_EQ(smear->getComponent<pc::Image>()->color.a, 0.0f);
  pc::SceneObject* mouth = at("Head/MouthHolder");
  ASSERT_NE(mouth, nullptr);
  EXPECT_EQ(mouth->parent()->parent(), pet);
  ASSERT_NE(mouth->getComponent<pc::BoxCollider2D>(), nullptr);
  EXPECT_TRUE(mouth->getComponent<pc::BoxCollider2D>()->isTrigger);

  // Dentist: a rotten tooth in each row, each with its indicator, under the fixed path.
  for (const char* row : {"TeethUpperRowHolder", "TeethLowerRowHolder"}) {
    pc::SceneObject* holder = at(std::string(kHead) + "/DentistHeadHolder/MouthDHolder/" + row + "/RottenToothHolder");
    ASSERT_NE(holder, nullptr);
    // The tooth is taken as the first child, not by name, so an object put before it would be
    // checked in its place.
    ASSERT_NE(holder->child(0), nullptr);
    EXPECT_NE(holder->child(0)->findChild("IndicatorHolder"), nullptr) << row;
    EXPECT_NE(holder->child(0)->getComponent<pc::BoxCollider2D>(), nullptr) << row;
  }
  // Check-up: the X-ray picture; nails: the paw with its four nails.
  ASSERT_NE(at("Skeleton"), nullptr);
  ASSERT_NE(at("Skeleton")->getComponent<pc::Image>(), nullptr);
  EXPECT_NE(at("Skeleton")->getComponent<pc::Image>()->sprite, nullptr);
  for (const char* nail : {"Paw/Nail1", "Paw/Nail2", "Paw/Nail3", "Paw/Nail4"}) EXPECT_NE(at(nail), nullptr);
}

// Eyes that follow the finger move each eyeball to (d.x, -d.y) on the left and (-d.x, -d.y) on
// the right, normalised, with d = eye - finger: the eye holders are arranged so that both
// offsets point at the finger.
TEST_P(PetTemplateTest, BothEyeballOffsetsPointAtTheFinger) {
  struct Eye {
    const char* path;
    float sx;  // the sign of d.x in the offset
  };
  for (const Eye& eye : {Eye{"EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall", 1},
                         Eye{"EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall", -1}}) {
    pc::SceneObject* ball = at(eye.path);
    ASSERT_NE(ball, nullptr);
    pc::SceneObject* parent = ball->parent();
    // The points lie on both sides of the pet, which stands at (960, 400), and at smaller and
    // larger y, so a wrong sign on either axis shows up.
    for (const pc::Vec2 finger : {pc::Vec2{1800, 900}, pc::Vec2{100, 100}, pc::Vec2{960, 1000}, pc::Vec2{300, 700}}) {
      const pc::Vec2 eyeAt = parent->position().xy();
      const pc::Vec2 d = eyeAt - finger;
      // The way to the finger is (-d.x, -d.y). The right offset has these signs already, so its
      // holder must not mirror it; the left one has x reversed and needs a holder that mirrors x.
      // With d = (-840, -200) the left offset runs along (-840, 200) and has to come out along
      // (840, 200).
      const pc::Vec2 local = pc::Vec2{eye.sx * d.x, -d.y} / pc::Vec2{d.x, d.y}.magnitude() * 10.0f;
      // Subtracting the transformed origin takes out the holder's position and leaves what its
      // rotation, scale and mirroring do to the offset.
      const pc::Vec2 moved = parent->transformPoint(local) - parent->transformPoint({0, 0});
      const pc::Vec2 towards = finger - eyeAt;
      const float cosine = (moved.x * towards.x + moved.y * towards.y) / (moved.magnitude() * towards.magnitude());
      // A cosine above 0.99 allows about 8 degrees between the two directions. Both lengths are
      // divided out, so the offset's size does not matter.
      EXPECT_GT(cosine, 0.99f) << eye.path << " finger " << finger.x << "," << finger.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pets, PetTemplateTest, ::testing::Values("Bunny", "Cat", "Monkey", "Dog"));

}  // namespace
}  // namespace game
