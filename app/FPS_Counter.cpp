/*
 * Averages per-frame rates over a time window and writes the mean to a text. update adds each
 * frame to the window until its time runs out, then shows the result and starts the next window.
 */
#include "app/FPS_Counter.h"

#include <fmt/format.h>

#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr float kTimeScale = 1.0f;  // game time runs at the frame clock's pace
constexpr pc::Color kRed{1, 0, 0, 1};
constexpr pc::Color kYellow{1, 1, 0, 1};
constexpr pc::Color kGreen{0, 1, 0, 1};
}  // namespace

void FPS_Counter::start() {
  timeleft = updateInterval;
  pc::Text* text = pc::Guard(*this).component<pc::Text>(&object());
  FPS_Text = text ? text->handle<pc::Text>() : pc::Handle<pc::Text>{};
}

void FPS_Counter::update() {
  const float dt = world().time().deltaTime;
  if (dt <= 0) return;  // a frame without time has no rate
  timeleft -= dt;
  accum += kTimeScale / dt;
  ++frames;
  if (timeleft > 0) return;
  // This is the mean of the rates, not frames over elapsed time: frames of 0.01 s and 0.04 s give
  // (100 + 25) / 2 = 62.5, not 2 / 0.05 = 40.
  const float fps = accum / static_cast<float>(frames);
  if (pc::Text* t = FPS_Text.get()) {
    t->setText(fmt::format("{:.2f} FPS", fps));
    t->color = fps < 15 ? kRed : (fps < 25 ? kYellow : kGreen);
  }
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}

PC_REGISTER_TYPE(FPS_Counter,
                 [](pc::TypeBuilder<FPS_Counter>& t) { t.field("updateInterval", &FPS_Counter::updateInterval); });

}  // namespace game
