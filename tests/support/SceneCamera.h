#pragma once
// A harness world of the real scene files with the software renderer of the dummy video driver,
// drawing only the frames a test asks for (as the headless runner does for its screenshots),
// for golden pictures of the scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GoldenImage.h"
#include "support/TestWorld.h"

namespace pc::test {

// Half the reference canvas each way: a 150-pixel touch target is still 75 pixels here.
inline constexpr int kSceneWidth = 960;
inline constexpr int kSceneHeight = 540;

// The same moment draws the same bytes here in every run and build (Debug, Release, sanitizers),
// so the tolerance only has to absorb a different build of the rasterisers, whose anti-aliasing
// moves many pixels a little (the mean). Far-off pixels are held to 0.1% (518 at 960 x 540): the
// smallest mark the scenes show, the sound-off slash, is about 0.2% (OneObjectChangedIsCaught).
inline constexpr GoldenTolerance kSceneTolerance{0.5, 0.001};

// A world of the real scene files drawn at kSceneWidth x kSceneHeight. Frames are drawn only when asked,
// as the headless runner does for its screenshots; the world runs the same either way.
class SceneCamera {
 public:
  explicit SceneCamera(TestWorldOptions options = {}) : t(std::move(options)) {
    t.useAssetScenes();
    FrontEndOptions o;
    o.width = kSceneWidth;
    o.height = kSceneHeight;
    o.headless = true;
    auto fe = SdlFrontEnd::create(t.world(), o);
    if (!fe.ok()) {
      ADD_FAILURE() << fe.error();
      return;
    }
    frontEnd = std::move(fe.value());
    renderer = t->system<SdlRenderer>();
    if (!renderer)
      ADD_FAILURE() << "the front end added no renderer";
    else
      renderer->setSkipDrawing(true);
  }

  // Loads `start` and plays until `scene` is the current scene; the game time it arrived at.
  bool arriveAt(const std::string& start, const std::string& scene) {
    const Status s = t.loadScene(start);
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
      if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
  }

  TestWorld t;
  std::unique_ptr<SdlFrontEnd> frontEnd;
  SdlRenderer* renderer = nullptr;
  double arrivedAt = 0;
  SdlVideo::Frame frame;
};

}  // namespace pc::test
