#pragma once
// The real feeding scene opened in the headless harness, with the run's sound manager kept from
// a first scene as the game keeps it, the manager and the pet at hand, and the child's moves of
// FeedingPlayer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GlobalVariables.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "support/QuietStatics.h"
#include "support/TestWorld.h"
#include "tests/minigames/feeding/FeedingPlayer.h"

namespace game::test {

class FeedingFixture : public pc::test::QuietStatics<> {
 protected:
  FeedingFixture() {
    t.useAssetScenes();
    t.addScene("Boot", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
  }

  // Opens the feeding scene with pet `pet` and plays `settle` seconds (by 3 s phase 0 is loaded
  // and the milk has arrived).
  void open(int pet = 0, bool withSound = true, double settle = 3.0) {
    GlobalVariables::selectedPetIndex = pet;
    if (withSound) {
      ASSERT_TRUE(t.loadScene("Boot").ok());
    }
    const pc::Status s = t.loadScene("Feeding");
    ASSERT_TRUE(s.ok()) << s.error();
    t.seconds(settle);
    play = std::make_unique<FeedingPlayer>(t);
  }

  MiniGame5Manager& manager() { return *MiniGame5Manager::Instance(); }
  int phase() { return static_cast<int>(manager().currentPhase); }
  pc::SceneObject* pet() { return t.object("Canvas/CharacterHolder").child(0); }
  int plays(const std::string& source) {
    return static_cast<int>(
        std::count(t.soundEvents().begin(), t.soundEvents().end(), pc::test::SoundEvent{"play", source}));
  }

  pc::test::TestWorld t;
  std::unique_ptr<FeedingPlayer> play;
};

}  // namespace game::test
