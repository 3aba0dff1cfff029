#pragma once
// Small scenes and probes shared by the interaction kit's tests.
//
// The drag scene: a canvas of 1920 x 1080 at (960, 540) with its top line at world y 940; a
// 160 px tool resting on a shelf (world (360, 240), so its start parent is not the canvas);
// two 200 px targets side by side, A at world x 1160 and B at 1360 (a tool at x 1260 touches
// both), and a "Stranger" at x 760 that carries a condition but is in nobody's targets.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "interaction/TargetConditionBase.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace game::test {

// Notes what scene bindings call on it, with the game time of each call.
class InteractionProbe : public pc::Component {
 public:
  struct Mark {
    std::string what;
    double time = 0;
  };
  std::vector<Mark> marks;

  void Note(std::string what) { marks.push_back({std::move(what), world().time().time}); }
  int count(std::string_view what) const {
    int n = 0;
    for (const Mark& m : marks) n += m.what == what ? 1 : 0;
    return n;
  }
  const Mark* first(std::string_view what) const {
    for (const Mark& m : marks)
      if (m.what == what) return &m;
    return nullptr;
  }
};

// A condition that only counts how the item drives it, and is done at its `doneAtCall`-th call
// (never when 0).
class ProbeCondition : public TargetConditionBase {
 public:
  int doneAtCall = 0;
  int calls = 0;
  int stops = 0;
  void TargetCondition() override {
    ++calls;
    if (calls == doneAtCall) event_TargetDone.invoke();
  }
  void TargetEffects_Start() override {}
  void TargetEffects_Stop() override { ++stops; }
};

// The scene text: `item` is the body of the tool's ItemDrag "fields" object, `a`, `b` and
// `stranger` are the condition components of the targets (JSON objects, or empty for none).
std::string dragScene(std::string_view item, std::string_view a, std::string_view b = "",
                      std::string_view stranger = R"({"type": "TargetCondition_DragToPlace"})",
                      bool withTopLimit = true);

// A world stepping at 50 frames a second, so that every frame runs exactly one physics step.
pc::test::TestWorldOptions fiftyFps();

// Counts error lines in the harness's log that contain `text`.
int errorCount(const pc::test::TestWorld& t, std::string_view text);

}  // namespace game::test
