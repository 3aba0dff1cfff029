#pragma once
// Plays the feeding scene with the finger, as a child does, in a harness world that has loaded
// it: the tools are dragged, held and rubbed through real pointer input, and they work through
// real trigger contacts. Each step ends once its effect has settled (the tool has left, the next
// phase is loaded).
#include <algorithm>
#include <string>

#include "platform/core/SceneObject.h"
#include "support/Require.h"
#include "support/TestWorld.h"

namespace game::test {

class FeedingPlayer {
 public:
  explicit FeedingPlayer(pc::test::TestWorld& t)
      : t_(t),
        milk(t.find("Canvas/FG/Milk")),
        cereal(t.find("Canvas/FG/Cereal")),
        spoon(t.find("Canvas/FG/SpoonHolder")),
        tissue(t.find("Canvas/FG/TissueHolder")) {}

  pc::Vec2 at(const std::string& path) const { return pc::test::TestWorld::centreOf(*t_.find(path)); }
  static pc::Vec2 at(const pc::SceneObject* o) { return pc::test::TestWorld::centreOf(*o); }
  pc::SceneObject* pet() const {
    return &pc::test::requireChild(pc::test::requireFound(t_.find("Canvas/CharacterHolder"), "Canvas/CharacterHolder"),
                                   0, "Canvas/CharacterHolder");
  }
  std::string mouthPath() const { return "Canvas/CharacterHolder/" + pet()->name() + "/Head/MouthHolder"; }

  // Press on the tool, move to `to` in per-frame steps over `seconds`, stay `hold` s, let go.
  void dragHold(const pc::SceneObject* tool, pc::Vec2 to, double seconds, double hold) {
    const pc::Vec2 from = at(tool);
    t_.press(from);
    const int steps = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) t_.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    t_.seconds(hold);
    t_.release();
  }
  // The spoon from where it rests to `to`, then back and forth there `rubs` times, 0.3 s apart.
  void spoonTo(pc::Vec2 to, int rubs, bool letGo = true) {
    const pc::Vec2 from = at(spoon);
    t_.press(from);
    for (int i = 1; i <= 20; ++i) t_.move(from + (to - from) * (static_cast<float>(i) / 20.0f));
    for (int i = 0; i < rubs; ++i) {
      t_.seconds(0.3);
      t_.move(to + pc::Vec2{i % 2 == 0 ? 70.0f : -70.0f, 0});
    }
    if (letGo) t_.release();
  }
  void pourMilk() {
    dragHold(milk, at("Canvas/FG/DishHolder/MilkPoint"), 0.5, 0.2);
    t_.seconds(2.0);  // docks, pours, leaves; the cereal arrives
  }
  void pourCereal() {
    dragHold(cereal, at("Canvas/FG/DishHolder/CerealPoint"), 0.5, 0.2);
    t_.seconds(2.2);
  }
  void stir() {
    spoonTo(at("Canvas/FG/DishHolder"), 12);
    t_.seconds(1.5);  // the feeding phase loads 1.2 s after the stirring
  }
  // One spoonful: into the dish and on to the mouth in one drag.
  void feedOnce() {
    const pc::Vec2 from = at(spoon);
    const pc::Vec2 dish = at("Canvas/FG/DishHolder");
    const pc::Vec2 mouth = at(mouthPath());
    t_.press(from);
    for (int i = 1; i <= 10; ++i) t_.move(from + (dish - from) * (static_cast<float>(i) / 10.0f));
    for (int i = 1; i <= 10; ++i) t_.move(dish + (mouth - dish) * (static_cast<float>(i) / 10.0f));
    t_.frames(2);
    t_.release();
    t_.seconds(0.6);  // the spoon glides back to where it was picked up
  }
  void wipe() {
    dragHold(tissue, at("Canvas/CharacterHolder/TissuePoint"), 0.6, 0.2);
    t_.seconds(0.6);
  }

 private:
  pc::test::TestWorld& t_;

 public:
  pc::SceneObject* const milk;
  pc::SceneObject* const cereal;
  pc::SceneObject* const spoon;
  pc::SceneObject* const tissue;
};

}  // namespace game::test
