/*
 * Writes the station scene as JSON text, loads it into the test world and moves the pointer
 * through it. holdScene joins the fragments from spot and menu with the caller's own, and load
 * turns the result into a running scene and fills in tool, ds and manager. carryTo reads ds, so
 * load has to come first. spotCentre repeats in world units the layout that spot writes, so the
 * two must change together.
 */
#include "HoldItemFixture.h"

#include "interaction/ToothSelectPopUp.h"
#include "platform/core/ProcessStatics.h"
#include "sdk/ClickObject.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"
#include "support/Require.h"

namespace game::test {

namespace {
// Gives three sibling objects with no comma after the last. For i = 2 the x is -260 + 600 = 340,
// which is world 1300 under a canvas centred at 960; y 60 is world 600. The dirt shares the spot's
// centre, and the mark sits 100 units above it.
std::string spot(int i) {
  const std::string n = std::to_string(i);
  const std::string x = std::to_string(-260 + 300 * i);
  return R"({"name": "Spot)" + n + R"(", "rect": {"size": [150, 150], "anchoredPosition": [)" + x + R"(, 60]},
      "components": [{"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}}],
      "children": [
        {"name": "AnimationHolder", "rect": {"size": [150, 150]}},
        {"name": "ParticleHolder", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]},
    {"name": "Dirt)" +
         n + R"(", "rect": {"size": [100, 100], "anchoredPosition": [)" + x + R"(, 60]},
      "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
    {"name": "Mark)" +
         n + R"(", "active": false, "rect": {"size": [40, 40], "anchoredPosition": [)" + x + R"(, 160]}})";
}

// children is pasted directly behind Body, so any objects in it must start with a comma.
std::string menu(std::string_view name, std::string_view children) {
  return R"({"name": ")" + std::string(name) + R"(", "active": false, "rect": {"size": [800, 600]},
      "components": [{"type": "Menu"}, {"type": "Animator", "fields": {"controller": "animations/menus_popup.json"}}],
      "children": [{"name": "Dim", "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
                   {"name": "AnimationHolder", "rect": {"size": [800, 600]}, "children": [
                     {"name": "Body", "rect": {"size": [10, 10]}})" +
         std::string(children) + "]}]}";
}
}  // namespace

// extraRoots follows a comma and needs a trailing comma of its own when it holds objects. tool
// comes after the comma that ends the candidate lists, so it has to supply at least one field for
// the JSON to be valid.
std::string holdScene(std::string_view tool, std::string_view extraRoots, std::string_view popUpChildren) {
  std::string s = R"({"objects": [
    {"name": "MiniGameManager", "components": [{"type": "NextPhaseRelay"}]},)" +
                  std::string(extraRoots) + R"(
    {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]},
     "components": [{"type": "MenuManager"}], "children": [
      {"name": "TopLimit", "rect": {"size": [10, 10], "anchoredPosition": [0, 400]}},)";
  // The count has to agree with the four paths in each candidate list below.
  for (int i = 0; i < 4; ++i) s += spot(i) + ",";
  s += R"(
      {"name": "Tray", "rect": {"size": [400, 200], "anchoredPosition": [-560, -340]}, "children": [
        {"name": "Tool", "rect": {"size": [160, 160]}, "components": [
          {"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}}, {"type": "Rigidbody2D"},
          {"type": "ItemDragScript", "fields": {"draggingSpeed": 40, "returnToStartPosition": true}},
          {"type": "HoldItemOverItem", "fields": {
            "allTargetItems": ["Canvas/Spot0", "Canvas/Spot1", "Canvas/Spot2", "Canvas/Spot3"],
            "allFadeoutImages": ["Canvas/Dirt0", "Canvas/Dirt1", "Canvas/Dirt2", "Canvas/Dirt3"],
            "allIndicatorImagesObjectHolders": ["Canvas/Mark0", "Canvas/Mark1", "Canvas/Mark2", "Canvas/Mark3"],
            )" +
       std::string(tool) +
       R"(}}],
          "children": [{"name": "ParticleHolder", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]},
        {"name": "Other", "rect": {"size": [120, 120], "anchoredPosition": [150, 0]}, "components": [
          {"type": "Image"}, {"type": "ItemDragScript", "fields": {"draggingSpeed": 40, "returnToStartPosition": true}}]}]},
      {"name": "PopUps", "rect": {"size": [800, 600], "anchoredPosition": [0, 100]}, "children": [)" +
       menu("Choice", popUpChildren) + "," + menu("Panel", "") + R"(]}]}]})";
  return s;
}

void HoldItemTest::SetUp() { pc::ProcessStatics::resetAll(); }

void HoldItemTest::TearDown() { pc::ProcessStatics::resetAll(); }

// The pointers are looked up after the first frame and belong to the scene just loaded. tool and
// ds are required, while manager may stay null. A failed ASSERT leaves only this function, with
// the pointers unset.
void HoldItemTest::load(const std::string& scene) {
  t.addScene("Station", scene);
  const pc::Status s = t.loadScene("Station");
  ASSERT_TRUE(s.ok()) << s.error();
  t.frames(1);
  tool = &pc::test::requireComponent<HoldItemOverItem>(t.world(), "Canvas/Tray/Tool");
  ds = &pc::test::requireComponent<ItemDragScript>(t.world(), "Canvas/Tray/Tool");
  // Some scenes put another manager there: only nextPhases() needs this one.
  manager = pc::test::requireObject(t.world(), "MiniGameManager").getComponent<NextPhaseRelay>();
}

// Reads just the last character as a digit: "Spot2" gives 700 + 300 * 2 = 1300.
pc::Vec2 HoldItemTest::spotCentre(std::string_view spotName) const {
  return {700 + 300 * static_cast<float>(spotName.back() - '0'), 600};
}

// A tool already in hand is not pressed again, so successive calls can carry it from spot to spot
// in one drag.
void HoldItemTest::carryTo(std::string_view spotName) {
  const pc::Vec2 to = spotCentre(spotName);
  if (!ds->isHoldingItem) t.pressObject("Canvas/Tray/Tool");
  t.move(to.x, 200);
  // The tool trails the finger, so it needs time to reach the spot's column before going up. At y
  // 200 its top edge is at 280, well under the spots' lower edge at 525.
  t.seconds(0.4);
  t.move(to);
  t.seconds(0.3);
}

}  // namespace game::test
