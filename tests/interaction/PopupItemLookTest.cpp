// Look choices of an item pop-up: a choice of type Look raises its calls (here the game's
// ChooseLook with the choice's name), answers with "Choose" and closes the pop-up; a choice with
// no calls applies nothing, so it is abandoned with an error and leaves the pop-up open and silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Menu.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "support/QuietStatics.h"
#include "support/TestWorld.h"

namespace game::test {
namespace {

// Stands in for a game's manager: keeps the looks it is told.
class LookHostProbe : public pc::Component {
 public:
  std::vector<std::string> chosen;
  void ChooseLook(const std::string& choice) { chosen.push_back(choice); }
};
PC_REGISTER_TYPE(LookHostProbe,
                 [](pc::TypeBuilder<LookHostProbe>& t) { t.op("ChooseLook", &LookHostProbe::ChooseLook); });

// A choice named `name` at `x`; `calls` its onChosen list.
std::string lookChoice(const std::string& name, const std::string& calls, int x) {
  const std::string path = "Canvas/PopUps/Offer/AnimationHolder/" + name;
  return R"({"name": ")" + name + R"(", "rect": {"size": [180, 180], "anchoredPosition": [)" + std::to_string(x) +
         R"(, 0]}, "components": [{"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": ")" +
         path + R"(", "component": "PopupItem", "operation": "PopupItemClicked"}]}},
      {"type": "PopupItem", "fields": {"type": 2, "popup": "Canvas/PopUps/Offer", "onChosen": )" +
         calls + R"(}}],
    "children": [{"name": "LockImage", "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]})";
}

constexpr const char* kTellTheGame =
    R"([{"target": "MiniGameManager", "component": "LookHostProbe", "operation": "ChooseLook", "arg": "Red"}])";

struct Tap {
  const char* choice;
  bool taken;  // its call reached the game: "Choose", the pop-up closes
};
void PrintTo(const Tap& tap, std::ostream* os) { *os << tap.choice; }

class PopupItemLook : public pc::test::QuietStatics<::testing::TestWithParam<Tap>> {};

TEST_P(PopupItemLook, TellsTheGameItsNameOrIsAbandonedWithAnError) {
  pc::test::TestWorld t;
  t.addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
  t.addScene("Looks", R"({"objects": [
    {"name": "MiniGameManager", "components": [{"type": "LookHostProbe"}]},
    {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "components": [{"type": "MenuManager"}],
     "children": [{"name": "PopUps", "children": [
       {"name": "Offer", "active": false, "components": [{"type": "Menu"},
          {"type": "Animator", "fields": {"controller": "animations/offer_popup.json"}}],
        "children": [{"name": "AnimationHolder", "rect": {"size": [800, 220]}, "children": [)" +
                          lookChoice("Red", kTellTheGame, -200) + "," + lookChoice("Blue", "[]", 200) + "]}]}]}]}]}");
  ASSERT_TRUE(t.loadScene("Boot").ok());
  t.frames(2);
  ASSERT_TRUE(t.loadScene("Looks").ok());
  t.frames(1);
  pc::SceneObject* offer = t.find("Canvas/PopUps/Offer");
  offer->setActive(true);
  offer->getComponent<Menu>()->SetIsOpen(true);
  t.seconds(0.5);

  const Tap& tap = GetParam();
  ASSERT_TRUE(t.tapObject(std::string("Canvas/PopUps/Offer/AnimationHolder/") + tap.choice));
  t.frames(2);
  const auto& chosen = t.find("MiniGameManager")->getComponent<LookHostProbe>()->chosen;
  const auto& sounds = t.soundEvents();
  const bool chose = std::count(sounds.begin(), sounds.end(), pc::test::SoundEvent{"play", "Choose"}) == 1;
  const bool errors = std::any_of(t.logLines().begin(), t.logLines().end(),
                                  [](const pc::test::LogLine& l) { return l.level == pc::LogLevel::Error; });
  EXPECT_EQ(chosen, tap.taken ? std::vector<std::string>{tap.choice} : std::vector<std::string>{});
  EXPECT_EQ(chose, tap.taken);
  EXPECT_EQ(offer->getComponent<Menu>()->IsOpen(), !tap.taken);
  EXPECT_EQ(errors, !tap.taken);
}

INSTANTIATE_TEST_SUITE_P(Choices, PopupItemLook, ::testing::Values(Tap{"Red", true}, Tap{"Blue", false}),
                         [](const auto& p) { return std::string(p.param.choice); });

}  // namespace
}  // namespace game::test
