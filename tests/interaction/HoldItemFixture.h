#pragma once
// The station scene the hold-over tool's tests share: a canvas of 1920 x 1080 with its top line
// at world y 940; four 150 px spots "Spot0".."Spot3" in a row at world y 600 (x 700, 1000, 1300,
// 1600), each with a dirt image "Dirt<i>", an indicator mark "Mark<i>" (hidden), and the children
// "ParticleHolder" (a particle effect) and "AnimationHolder"; a tray at world (300, 200) holding
// the 160 px "Tool" (ItemDragScript + HoldItemOverItem) and a second tool "Other"; a pop-up
// "Canvas/PopUps/Choice" and a panel "Canvas/PopUps/Panel" (both menus, hidden); and the
// stand-in manager "MiniGameManager" counting "NextPhase".
#include <string>
#include <string_view>

#include "InteractionFixture.h"
#include "interaction/HoldItemOverItem.h"
#include "interaction/ItemDragScript.h"
#include "interaction/NextPhaseRelay.h"

namespace game::test {

// `tool` is the body of the tool's HoldItemOverItem "fields" object (after the candidate lists);
// `popUpChildren` are extra children of the pop-up's "AnimationHolder" (JSON objects, comma-led).
std::string holdScene(std::string_view tool, std::string_view extraRoots = "", std::string_view popUpChildren = "");

struct HoldItemTest : ::testing::Test {
  pc::test::TestWorld t{fiftyFps()};
  HoldItemOverItem* tool = nullptr;
  ItemDragScript* ds = nullptr;
  NextPhaseRelay* manager = nullptr;

  void SetUp() override;
  void TearDown() override;
  void load(const std::string& scene);
  // Presses the tool in its tray and carries it, below the row of spots, to under the spot and
  // then up onto it; ends with the tool resting on the spot (the finger still down).
  void carryTo(std::string_view spot);
  pc::Vec2 spotCentre(std::string_view spot) const;
  int nextPhases() const {
    EXPECT_NE(manager, nullptr) << "the scene's MiniGameManager has no NextPhaseRelay";
    return manager ? manager->phasesDone : -1;
  }
  bool shown(std::string_view path) const {
    const pc::SceneObject* o = t.find(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o && o->activeSelf();
  }
};

}  // namespace game::test
