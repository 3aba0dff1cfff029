// The looks a child may choose in the bath, played with the pointer in the real scene: the foam
// and towel offers open by themselves and step aside when the child goes on without them (the
// bath as it always looked), a chosen look shows at once and stays on the pet to the finale, and
// choosing never moves a phase on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/LookOffer.h"
#include "minigames/bath/BathFixture.h"
#include "minigames/bath/BathLooks.h"
#include "minigames/bath/Soap.h"
#include "platform/assets/Sprite.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

class BathLooksTest : public BathFixture {
 protected:
  bool Offered(const char* offer) { return LookOffer::IsOpen(t.world(), offer); }
  void Choose(const char* offer, std::string_view choice) {
    ASSERT_TRUE(t.tapObject(std::string("Canvas/Offers/") + offer + "/AnimationHolder/Body/" + std::string(choice)));
    t.seconds(0.5);
  }
  static std::string SpriteOf(const pc::SceneObject* o) {
    const auto* image = o ? o->getComponent<pc::Image>() : nullptr;
    return image && image->sprite ? image->sprite->path : "(none)";
  }
  // Every bubble the soap left on the pet's soap-able areas, by colour.
  std::vector<pc::Color> BubbleColours() {
    std::vector<pc::Color> out;
    for (const auto& area : Pet()->findChild("ColliderSoap")->children())
      for (const auto& bubble : area->children()) out.push_back(bubble->getComponent<pc::Image>()->color);
    return out;
  }
  pc::SceneObject* Wrap() { return Pet()->find("AnimationHolder/HipHolder/BodyHolder/TowelWrap"); }
  int Heard(const std::string& source) {
    return static_cast<int>(
        std::count(t.soundEvents().begin(), t.soundEvents().end(), pc::test::SoundEvent{"play", source}));
  }
};

TEST_F(BathLooksTest, UnansweredOffersStepAsideAndTheBathKeepsItsOldLooks) {
  Open(2);
  EXPECT_TRUE(Offered(MiniGame3Manager::kSoapOffer));
  EXPECT_FALSE(Offered(MiniGame3Manager::kTowelOffer));
  FillTub();
  SoapThePet();
  EXPECT_FALSE(Offered(MiniGame3Manager::kSoapOffer)) << "the first bubble closes the foam offer";
  const std::vector<pc::Color> colours = BubbleColours();
  ASSERT_FALSE(colours.empty());
  for (const pc::Color& c : colours) EXPECT_EQ(c, pc::Color::white());
  ShowerThePet();
  PullThePlug();
  t.seconds(1.0);
  ASSERT_EQ(Phase(), MiniGame3Phases::TowelPhase);
  EXPECT_TRUE(Offered(MiniGame3Manager::kTowelOffer));
  TowelThePet();
  ASSERT_EQ(Phase(), MiniGame3Phases::DryerPhase);
  EXPECT_FALSE(Offered(MiniGame3Manager::kTowelOffer));
  ASSERT_NE(Wrap(), nullptr);
  EXPECT_TRUE(Wrap()->activeSelf());
  EXPECT_EQ(SpriteOf(Wrap()), "sprites/bath/towel_wrap_yellow.svg");
  EXPECT_FALSE(Obj("FG/Towel")->activeSelf()) << "the towel is on the pet, not on its hook";
}

// Each row: the foam and the towel a child picks, on one pet.
struct Picks {
  int pet;
  BathLooks::Bubbles bubbles;
  BathLooks::Towel towel;
};

void PrintTo(const Picks& p, std::ostream* os) {
  *os << p.bubbles.name << " and " << p.towel.name << ", pet " << p.pet;
}

class BathLooksPicked : public BathLooksTest, public ::testing::WithParamInterface<Picks> {};

TEST_P(BathLooksPicked, ShowAtOnceWithoutMovingAPhaseAndStayToTheFinale) {
  const Picks& p = GetParam();
  Open(p.pet, true);
  Choose(MiniGame3Manager::kSoapOffer, p.bubbles.name);
  const auto* puff = Obj(MiniGame3Manager::kChoicePuffPath)->getComponent<pc::ParticleSystem>();
  EXPECT_TRUE(puff->isAlive()) << "the soap puffs its new foam at once";
  EXPECT_EQ(puff->startColor, p.bubbles.color);
  EXPECT_EQ(Phase(), MiniGame3Phases::SoapPhase);
  EXPECT_FALSE(Offered(MiniGame3Manager::kSoapOffer));
  EXPECT_EQ(Heard("Choose"), 1);
  PlayTo(MiniGame3Phases::TowelPhase);
  const std::vector<pc::Color> colours = BubbleColours();  // washed away by now, but still there
  ASSERT_FALSE(colours.empty());
  for (const pc::Color& c : colours) EXPECT_EQ(c, p.bubbles.color);

  // A towel taken and let go away from the pet before the choice must not bring its old
  // picture back afterwards.
  Use("FG/Towel", kAwayFromPet, 0.3);
  Choose(MiniGame3Manager::kTowelOffer, p.towel.name);
  EXPECT_EQ(Phase(), MiniGame3Phases::TowelPhase);
  EXPECT_EQ(SpriteOf(Obj("FG/Towel")->child(0)), p.towel.hung);
  Grab("FG/Towel", kPetBody);
  Hold(0.4, kPetBody);
  EXPECT_EQ(SpriteOf(t.find("Canvas/Towel")->child(0)), p.towel.open) << "the towel in use";
  t.release();
  t.seconds(0.6);
  EXPECT_EQ(SpriteOf(Obj("FG/Towel")->child(0)), p.towel.hung);

  TowelThePet();
  t.seconds(1.0);
  DryThePet();
  t.seconds(1.0);
  ASSERT_EQ(Phase(), MiniGame3Phases::BrushingPhase);
  BrushThePet();
  ASSERT_TRUE(Manager().miniGameFinished);
  EXPECT_TRUE(Wrap()->activeInHierarchy());
  EXPECT_EQ(SpriteOf(Wrap()), p.towel.wrapped);
  std::vector<pc::ParticleSystem*> finale;
  Obj("CharacterHolder/FinaleBubbles")->getComponentsInChildren<pc::ParticleSystem>(finale);
  ASSERT_EQ(finale.size(), 2u);
  for (const pc::ParticleSystem* ps : finale) {
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->startColor, p.bubbles.color);
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, BathLooksPicked,
                         ::testing::Values(Picks{0, BathLooks::kBubbles[1], BathLooks::kTowels[1]},
                                           Picks{3, BathLooks::kBubbles[2], BathLooks::kTowels[2]},
                                           Picks{1, BathLooks::kBubbles[0], BathLooks::kTowels[0]}),
                         [](const auto& p) {
                           return std::string(p.param.bubbles.name) + std::string(p.param.towel.name);
                         });

TEST_F(BathLooksTest, ALookNotOfTheBathIsRefusedAndChangesNothing) {
  Open();
  EXPECT_FALSE(Manager().ChooseLook("FoodCarrot"));
  EXPECT_EQ(Obj("FG/SoapHolder/Soap")->getComponent<Soap>()->bubbleColor, pc::Color::white());
}

}  // namespace
}  // namespace game::test
