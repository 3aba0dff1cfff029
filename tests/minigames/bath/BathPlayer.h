#pragma once
// Plays the real bath scene with the pointer the way a child plays it: each task (fill the tub,
// soap, shower, pull the plug, towel, dry, brush) is finished with presses and moves only, so a
// test can start at the phase it is about. Positions are canvas pixels from the canvas centre,
// y up.
#include <gtest/gtest.h>

#include <string>

#include "minigames/bath/MiniGame3Manager.h"
#include "support/TestWorld.h"

namespace game::test {

class BathPlayer {
 public:
  // Where the child puts the tools: the pet's head and body, and a spot away from the pet.
  static constexpr pc::Vec2 kPetHead{-220, -10};
  static constexpr pc::Vec2 kPetBody{-220, -150};
  static constexpr pc::Vec2 kAwayFromPet{300, 300};
  // The dryer blows from its nozzle, 130 px left of where it is held.
  static constexpr pc::Vec2 kDryerNozzle{-130, 10};

  explicit BathPlayer(pc::test::TestWorld& world) : t(world) {}

  static pc::Vec2 World(pc::Vec2 canvas) { return {canvas.x + 960, canvas.y + 540}; }
  pc::SceneObject* Obj(const std::string& canvasPath) { return &t.object("Canvas/" + canvasPath); }
  MiniGame3Phases Phase() { return MiniGame3Manager::Instance()->currentPhase; }

  // Presses on a tool, carries it to `to` (canvas) and keeps it there, wiggling a little.
  void Grab(const std::string& toolPath, pc::Vec2 to) {
    ASSERT_TRUE(t.pressObject("Canvas/" + toolPath));
    const pc::Vec2 from = pc::test::TestWorld::centreOf(*Obj(toolPath));
    const pc::Vec2 target = World(to);
    for (int i = 1; i <= 10; ++i) t.move(from + (target - from) * (static_cast<float>(i) / 10.0f));
  }
  // Holds the pointer where it is for `seconds`, one small circle of motion per frame.
  void Hold(double seconds, pc::Vec2 at) {
    const pc::Vec2 centre = World(at);
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) t.move(centre + pc::Vec2{static_cast<float>(i % 4) * 3.0f, 0});
  }
  void Use(const std::string& toolPath, pc::Vec2 at, double seconds) {
    Grab(toolPath, at);
    Hold(seconds, at);
    t.release();
    t.seconds(0.6);  // the tool glides home
  }

  // --- the tasks, in the game's order ---
  void FillTub() {
    ASSERT_TRUE(t.tapObject("Canvas/FG/Shower"));
    t.seconds(2.6);
  }
  void SoapThePet() { Use("FG/SoapHolder/Soap", kPetHead, 3.5); }
  void ShowerThePet() {
    ASSERT_TRUE(t.tapObject("Canvas/FG/Shower"));
    t.seconds(2.2);  // the washing reaches the pet
    ASSERT_TRUE(t.tapObject("Canvas/FG/Shower"));
    t.seconds(0.6);
  }
  void PullThePlug() {
    const pc::Vec2 plug = pc::test::TestWorld::centreOf(*Obj("FG/BathTubPlug"));
    t.press(plug);
    for (int i = 1; i <= 8; ++i) t.move(plug + pc::Vec2{0, 25.0f * static_cast<float>(i)});
    t.release();
    t.frames(2);
  }
  void TowelThePet() { Use("FG/Towel", kPetBody, 3.6); }
  void DryThePet() { Use("FG/HairDryer", kPetHead - kDryerNozzle, 3.4); }
  void BrushThePet() { Use("FG/Brush", kPetHead, 3.4); }

  // From the start of the game (phase 0 loaded) to the start of `phase`.
  void PlayTo(MiniGame3Phases phase) {
    if (phase >= MiniGame3Phases::ShowerPhase) {
      FillTub();
      SoapThePet();
    }
    if (phase >= MiniGame3Phases::TowelPhase) {
      ShowerThePet();
      PullThePlug();
    }
    if (phase >= MiniGame3Phases::DryerPhase) TowelThePet();
    if (phase >= MiniGame3Phases::BrushingPhase) {
      t.seconds(1.0);  // the dryer pops in
      DryThePet();
    }
    t.seconds(1.0);
    ASSERT_EQ(Phase(), phase);
  }

  pc::test::TestWorld& t;
};

}  // namespace game::test
