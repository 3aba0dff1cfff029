#pragma once
// The real bath scene opened in the headless harness, with the pet, the manager and the scene's
// objects at hand, and the child's tasks of BathPlayer.
#include <gtest/gtest.h>

#include <string>

#include "app/GlobalVariables.h"
#include "minigames/bath/BathPlayer.h"
#include "minigames/bath/MiniGame3Manager.h"
#include "minigames/framework/MiniGame3Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "sound/SoundManager.h"
#include "support/Require.h"
#include "support/TestWorld.h"

namespace game::test {

class BathFixture : public ::testing::Test {
 protected:
  static constexpr pc::Vec2 kPetHead = BathPlayer::kPetHead;
  static constexpr pc::Vec2 kPetBody = BathPlayer::kPetBody;
  static constexpr pc::Vec2 kAwayFromPet = BathPlayer::kAwayFromPet;
  static constexpr pc::Vec2 kDryerNozzle = BathPlayer::kDryerNozzle;

  BathFixture() {
    ResetStatics();
    pc::Log::setStderrEcho(false);
    t.useAssetScenes();
  }
  ~BathFixture() override {
    ResetStatics();
    pc::Log::setStderrEcho(true);
  }

  static void ResetStatics() { pc::ProcessStatics::resetAll(); }

  // Opens the bath with pet `pet`; with sound, the run's sound manager comes first, as the
  // splash scene brings it.
  void Open(int pet = 0, bool withSound = false) {
    if (withSound) {
      t.addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
      ASSERT_TRUE(t.loadScene("Boot").ok());
      t.frames(2);
    }
    GlobalVariables::selectedPetIndex = pet;
    const pc::Status s = t.loadScene("Bath");
    ASSERT_TRUE(s.ok()) << s.error();
    // After this second the scene is where PlayTo expects to start: phase 0 is loaded.
    t.seconds(1.0);
  }

  MiniGame3Manager& Manager() { return *MiniGame3Manager::Instance(); }
  MiniGame3Phases Phase() { return Manager().currentPhase; }
  // The object at "Canvas/" + `canvasPath`; a missing one fails the test.
  pc::SceneObject* Obj(const std::string& canvasPath) { return &t.object("Canvas/" + canvasPath); }
  pc::SceneObject* Pet() {
    return &pc::test::requireChild(pc::test::requireFound(t.find("Canvas/CharacterHolder"), "Canvas/CharacterHolder"),
                                   0, "Canvas/CharacterHolder");
  }
  std::string StateOf(const std::string& canvasPath) {
    auto* animator = pc::test::requireFound(Obj(canvasPath), "Canvas/" + canvasPath).getComponent<pc::Animator>();
    return animator ? std::string(animator->currentStateName()) : std::string();
  }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : t.logLines())
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }

  // The tasks, played with the pointer (BathPlayer).
  void Grab(const std::string& toolPath, pc::Vec2 to) { play.Grab(toolPath, to); }
  void Hold(double seconds, pc::Vec2 at) { play.Hold(seconds, at); }
  void Use(const std::string& toolPath, pc::Vec2 at, double seconds) { play.Use(toolPath, at, seconds); }
  void FillTub() { play.FillTub(); }
  void SoapThePet() { play.SoapThePet(); }
  void ShowerThePet() { play.ShowerThePet(); }
  void PullThePlug() { play.PullThePlug(); }
  void TowelThePet() { play.TowelThePet(); }
  void DryThePet() { play.DryThePet(); }
  void BrushThePet() { play.BrushThePet(); }
  void PlayTo(MiniGame3Phases phase) { play.PlayTo(phase); }

  pc::test::TestWorld t;
  // Declared after t because it keeps a reference to it.
  BathPlayer play{t};
};

}  // namespace game::test
