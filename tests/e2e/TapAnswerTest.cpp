// Every tap on something a child can see in a scene is answered within 6 frames by a sound: each
// tool that can be taken, each prop in the room, each pop-up as it opens and each choice in it.
// The targets are found in the real scene files (so a new tool, prop or pop-up is checked too),
// each tapped in a world of its own, as a child would find the scene 3 s after it opened and,
// in a mini-game, 3 s into each phase its manager moved on to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GlobalVariables.h"
#include "app/Menu.h"
#include "interaction/ItemDrag.h"
#include "interaction/ItemDragScript.h"
#include "interaction/PopupItem.h"
#include "interaction/TapProp.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace game {
namespace {

constexpr int kAnswerFrames = 6;
constexpr double kSettleSeconds = 3;

struct SceneCase {
  const char* scene;
  int pet;
  bool miniGame;  // five phases, moved on by its manager
};
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene << " with pet " << c.pet; }

class TapAnswerTest : public ::testing::TestWithParam<SceneCase> {
 protected:
  TapAnswerTest() { pc::Log::setStderrEcho(false); }
  ~TapAnswerTest() override {
    world_.reset();
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }

  // A fresh run of the scene with the run's sound manager, settled, moved on `phases` phases
  // by the manager's own NextPhase (each given time to bring its tools in).
  pc::test::TestWorld& open(int phases = 0) {
    world_.reset();
    pc::ProcessStatics::resetAll();
    world_ = std::make_unique<pc::test::TestWorld>();
    world_->addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
    world_->useAssetScenes();
    EXPECT_TRUE(world_->loadScene("Boot").ok());
    world_->frames(2);
    GlobalVariables::selectedPetIndex = GetParam().pet;
    const pc::Status s = world_->loadScene(GetParam().scene);
    EXPECT_TRUE(s.ok()) << s.error();
    world_->seconds(kSettleSeconds);
    for (int k = 0; k < phases; ++k) {
      EXPECT_TRUE(world_->object("MiniGameManager").sendMessage("NextPhase"));
      world_->seconds(kSettleSeconds);
    }
    return *world_;
  }

  // Its centre on the screen and not shrunk away (the carousel hides the pets out of focus so).
  static bool onScreen(const pc::SceneObject& o) {
    const pc::Vec2 c = pc::test::TestWorld::centreOf(o);
    return c.x > 0 && c.x < 1920 && c.y > 0 && c.y < 1080 && o.lossyScale().x > 0.01f;
  }

  // The topmost object the pointer hits at `p` (later in draw order wins), as the input does.
  pc::SceneObject* hitAt(pc::Vec2 p) const {
    pc::SceneObject* top = nullptr;
    world_->world().visitActive([&](pc::SceneObject& o) {
      for (const auto& c : o.components())
        if (c->enabled() && c->raycastHit(p)) top = &o;
    });
    return top;
  }

  // A point of the object's rectangle where a tap reaches it (or a child of it) first: the
  // centre if it is uncovered there, else the first such point of a 5 x 5 grid over it.
  std::optional<pc::Vec2> reachablePoint(const pc::SceneObject& o) const {
    auto reaches = [&](pc::Vec2 p) {
      for (const pc::SceneObject* h = hitAt(p); h; h = h->parent())
        if (h == &o) return true;
      return false;
    };
    const pc::Vec2 centre = pc::test::TestWorld::centreOf(o);
    if (reaches(centre)) return centre;
    if (!o.hasRect()) return std::nullopt;
    const auto c = o.worldCorners();
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j) {
        const float u = 0.1f + 0.2f * static_cast<float>(i), v = 0.1f + 0.2f * static_cast<float>(j);
        const pc::Vec2 p = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
        if (reaches(p)) return p;
      }
    return std::nullopt;
  }

  // The effects played (music aside) from event `from` on.
  std::vector<std::string> playedSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto& events = world_->soundEvents();
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].action == "play" && events[i].source.find("Music") == std::string::npos)
        out.push_back(events[i].source);
    return out;
  }

  // Taps `path` in a fresh run (after `prepare`) and checks that a sound answered in time: the
  // source `expected` when one is given (so a tap caught by something else does not count).
  void expectAnswered(const std::string& path, const std::string& expected,
                      const std::function<void(pc::test::TestWorld&)>& prepare = {}, int phases = 0) {
    SCOPED_TRACE(path);
    pc::test::TestWorld& t = open(phases);
    if (prepare) prepare(t);
    const std::size_t before = t.soundEvents().size();
    pc::SceneObject* target = t.find(path);
    ASSERT_NE(target, nullptr);
    // Covered all over (the first-aid swatter takes every tap while mosquitoes fly), the tap
    // must still be answered, by whatever takes it.
    const std::optional<pc::Vec2> at = reachablePoint(*target);
    const std::string wanted = at ? expected : "";
    t.tap(at ? *at : pc::test::TestWorld::centreOf(*target));  // press and release: 2 frames
    t.frames(kAnswerFrames - 2);
    const std::vector<std::string> played = playedSince(before);
    if (wanted.empty())
      EXPECT_FALSE(played.empty()) << "no sound within " << kAnswerFrames << " frames of the tap";
    else
      EXPECT_NE(std::find(played.begin(), played.end(), wanted), played.end())
          << "no " << wanted << " within " << kAnswerFrames << " frames of the tap";
  }

  std::unique_ptr<pc::test::TestWorld> world_;
};

TEST_P(TapAnswerTest, EveryToolAndPropAnswersATapInEveryPhase) {
  const int phases = GetParam().miniGame ? 5 : 1;
  for (int phase = 0; phase < phases; ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    std::vector<std::pair<std::string, std::string>> targets;  // path, the sound it answers with
    open(phase).world().visitActive([&](pc::SceneObject& o) {
      if (!onScreen(o)) return;
      if (auto* prop = o.getComponent<TapProp>(); prop && prop->enabled())
        targets.emplace_back(o.path(), prop->voice.empty() ? prop->soundName : prop->voice);
      else if (auto* drag = o.getComponent<ItemDrag>(); drag && drag->enabled() && drag->isDraggable)
        targets.emplace_back(o.path(), "PickUp");
      else if (auto* held = o.getComponent<ItemDragScript>();
               held && held->enabled() && !held->returningToStartPosition)
        targets.emplace_back(o.path(), "PickUp");
    });
    EXPECT_FALSE(targets.empty());
    for (const auto& [path, sound] : targets) expectAnswered(path, sound, {}, phase);
  }
}

TEST_P(TapAnswerTest, EveryPopUpOpensWithASoundAndEveryChoiceInItAnswers) {
  std::vector<std::string> menus;
  open().world().visitActive([&](pc::SceneObject& o) {
    for (const auto& child : o.children())
      if (child->getComponent<Menu>() && !child->activeSelf()) menus.push_back(child->path());
  });
  for (const std::string& path : menus) {
    SCOPED_TRACE(path);
    auto show = [path](pc::test::TestWorld& t) {
      pc::SceneObject* menu = t.find(path);
      ASSERT_NE(menu, nullptr);
      menu->setActive(true);
      pc::test::requireComponent<Menu>(menu).SetIsOpen(true);
    };
    pc::test::TestWorld& t = open();
    const std::size_t before = t.soundEvents().size();
    show(t);
    t.frames(kAnswerFrames);
    EXPECT_EQ(playedSince(before), std::vector<std::string>{"PopUp"});
    // The choices: the buttons the pop-up's picture holds, once it has opened.
    std::vector<std::string> choices;
    t.world().visitActive([&](pc::SceneObject& o) {
      // A padlocked choice answers with its lock (checked with the padlocks), not as a choice.
      const auto* item = o.getComponent<PopupItem>();
      if (o.path().starts_with(path + "/AnimationHolder/Body/") && o.getComponent<pc::Button>() && onScreen(o) &&
          !(item && item->locked))
        choices.push_back(o.path());
    });
    for (const std::string& choice : choices)
      expectAnswered(choice, "", [&](pc::test::TestWorld& w) {
        show(w);
        w.seconds(0.6);
      });
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TapAnswerTest,
                         ::testing::Values(SceneCase{"HomeScene", 0, false}, SceneCase{"SelectMinigame", 0, false},
                                           SceneCase{"FirstAid", 0, true}, SceneCase{"Dentist", 1, true},
                                           SceneCase{"Bath", 2, true}, SceneCase{"Nails", 3, true},
                                           SceneCase{"Feeding", 0, true}, SceneCase{"CheckUp", 1, true}),
                         [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
}  // namespace game
