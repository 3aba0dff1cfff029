#pragma once
// A camera on the real scene files for golden pictures: a headless harness world with the
// software renderer at half the reference canvas, drawing only the frames it is asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestWorld.h"

namespace pc::test {

// A world of the real scene files drawn at kWidth x kHeight. Frames are drawn only when asked,
// as the headless runner does for its screenshots; the world runs the same either way.
class SceneCamera {
 public:
  // Half the reference canvas each way: a 150-pixel touch target is still 75 pixels here.
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 540;

  explicit SceneCamera(pc::test::TestWorldOptions options = {}) : t(std::move(options)) {
    t.useAssetScenes();
    pc::FrontEndOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.headless = true;
    auto fe = pc::SdlFrontEnd::create(t.world(), o);
    if (!fe.ok()) {
      ADD_FAILURE() << fe.error();
      return;
    }
    frontEnd = std::move(fe.value());
    renderer = t->system<pc::SdlRenderer>();
    if (!renderer)
      ADD_FAILURE() << "the front end added no renderer";
    else
      renderer->setSkipDrawing(true);
  }

  // Loads `start` and plays until `scene` is the current scene; the game time it arrived at.
  bool arriveAt(const std::string& start, const std::string& scene) {
    const pc::Status s = t.loadScene(start);
    if (!s.ok()) {
      ADD_FAILURE() << "cannot load " << start << ": " << s.error();
      return false;
    }
    for (int i = 0; i < 60 * 10 && t->sceneName() != scene; ++i) t.frames(1);
    if (t->sceneName() != scene) {
      ADD_FAILURE() << "from " << start << " the game never reached " << scene << " (it is in " << t->sceneName()
                    << ")";
      return false;
    }
    arrivedAt = t->time().time;
    return true;
  }

  // Plays on, without drawing, to the first frame at or after `seconds` after the arrival, and
  // draws that frame.
  bool drawAt(double seconds) {
    if (!renderer) return false;
    const double target = arrivedAt + seconds - 1e-6;
    while (t->time().time + t.frameTime() < target) t.frames(1);
    renderer->setSkipDrawing(false);
    t.frames(1);
    renderer->setSkipDrawing(true);
    auto f = frontEnd->readFrame();
    if (!f.ok()) {
      ADD_FAILURE() << f.error();
      return false;
    }
    frame = std::move(f.value());
    return true;
  }

  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& l : t.logLines())
      if (l.level == pc::LogLevel::Error) out.push_back(l.text);
    return out;
  }

  TestWorld t;
  std::unique_ptr<pc::SdlFrontEnd> frontEnd;
  pc::SdlRenderer* renderer = nullptr;
  double arrivedAt = 0;
  pc::SdlVideo::Frame frame;
};

}  // namespace pc::test
