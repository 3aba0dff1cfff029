#pragma once
// Shared by the tests of the application shell: a fresh harness world per test with every piece
// of process-wide game state back at its start values, and small scene pieces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/DailyRewards.h"
#include "app/GlobalVariables.h"
#include "app/Rate.h"
#include "platform/animation/Animator.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/SceneObject.h"
#include "sdk/ClickObject.h"
#include "sdk/HuTui.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"
#include "support/TestWorld.h"

namespace game::apptest {

inline void resetStatics() { pc::ProcessStatics::resetAll(); }

class AppTest : public ::testing::Test {
 protected:
  AppTest() { resetStatics(); }
  ~AppTest() override { resetStatics(); }

  // A world per test; options can be given before the first use.
  pc::test::TestWorld& t() {
    if (!world_) world_ = std::make_unique<pc::test::TestWorld>(std::move(options_));
    return *world_;
  }
  pc::test::TestWorldOptions options_;

  template <class C>
  C* component(std::string_view path) {
    pc::SceneObject* o = t().find(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o ? o->getComponent<C>() : nullptr;
  }
  std::string stateOf(std::string_view path) {
    auto* a = component<pc::Animator>(path);
    return a ? std::string(a->currentStateName()) : std::string("(no animator)");
  }
  bool active(std::string_view path) {
    pc::SceneObject* o = t().find(path);
    return o && o->activeSelf();
  }

 private:
  std::unique_ptr<pc::test::TestWorld> world_;
};

// A loading-transition holder under a canvas: "Canvas/LoadingPetHolder/Cover" (with the "Paw" it
// animates) and the real transition state machine.
inline constexpr std::string_view kLoadingHolder = R"(
  {"name": "LoadingPetHolder", "active": false, "children": [
    {"name": "Cover", "components": [{"type": "Animator", "fields": {"controller": "animations/loading_holder.json"}}],
     "children": [{"name": "Paw"}]}
  ]})";

// A pop-up with a Menu and the real pop-up state machine, which animates the children "Dim" and
// "AnimationHolder" (given in `holder`, or an empty one).
inline std::string popUp(std::string_view name, bool active = false, std::string_view holder = "") {
  return R"({"name": ")" + std::string(name) + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "rect": {"anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.8], "size": [50, 30]},
      "components": [{"type": "Menu"}, {"type": "Animator", "fields": {"controller": "animations/menus_popup.json"}}],
      "children": [{"name": "Dim", "components": [{"type": "Image"}]}, )" +
         (holder.empty() ? std::string(R"({"name": "AnimationHolder"})") : std::string(holder)) + "]}";
}

}  // namespace game::apptest
