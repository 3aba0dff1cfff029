#pragma once
// The real first-aid scene in a headless world, with the sound manager kept from a boot scene,
// and the gestures a child makes in it: swatting the mosquitoes, dusting the fleas, tapping the
// cream and rubbing it in. Every gesture is real pointer input through the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/first_aid/MiniGame1Manager.h"
#include "platform/core/SceneObject.h"
#include "support/SceneCamera.h"
#include "support/TestWorld.h"

namespace game::test {

class FirstAidFixture : public ::testing::Test {
 protected:
  FirstAidFixture();
  ~FirstAidFixture() override;

  // Loads the scene (pet `petIndex`) after a boot scene that leaves a sound manager behind,
  // and runs until the loading cover has left the first phase to the child.
  void open(int petIndex = 0, bool withSound = true);
  // The same with the native bridge and ad facade kept from the boot scene, for the videos
  // that unlock locked choices; `videos` is what the native side answers about rewarded videos
  // (without them the scene opens its padlocks at once).
  void openWithAds(int petIndex = 0, bool videos = false);
  pc::test::TestWorld& t() { return camera_ ? camera_->t : *world_; }
  const pc::test::TestWorld& t() const { return camera_ ? camera_->t : *world_; }
  // Whether the world is a camera's (drawing golden pictures when asked) instead of a plain one.
  virtual bool withCamera() const { return false; }
  pc::test::SceneCamera* camera() { return camera_.get(); }
  MiniGame1Manager& manager();
  MiniGame1Phases phase() { return manager().currentPhase; }
  pc::SceneObject& at(const std::string& canvasPath);  // under "Canvas"; fails the test when missing
  // The flea powder: directly under "Canvas" while held, else at "FG/FleaPowder".
  pc::SceneObject& powder();
  float bar();
  int plays(const std::string& source) const;  // sound "play" events of that source
  int errors() const;

  // Taps at the live mosquitoes until the phase changes or `maxTaps` were made.
  int swatMosquitoes(int maxTaps = 30);
  // Drags the flea powder onto flea `flea` (1..4) and holds it there for `holdSeconds`.
  void dustFlea(int flea, double holdSeconds);
  // Presses on the rubbing area and moves back and forth over it for `seconds`.
  void rub(double seconds);
  // Holds the plaster on the pet's cut `cut` ("Cut1", "Cut2") until the pop-up opens, then
  // taps the choice `choice` ("Plaster1".."Plaster3").
  void putPlaster(const std::string& cut, const std::string& choice);
  pc::SceneObject& cutOfPet(const std::string& cut);
  // Plays from the start to the bandage phase with the gestures above.
  void playToBandages();

 private:
  void load(int petIndex, const char* boot, bool videos = false);
  std::unique_ptr<pc::test::TestWorld> world_;
  std::unique_ptr<pc::test::SceneCamera> camera_;
};

}  // namespace game::test
