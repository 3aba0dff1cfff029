/*
 * Checks coroutine routines and delayed calls by name against a world that is stepped by hand. A
 * recording component notes the frame number at every step of its routines, and the tests compare
 * those numbers with the frames they have run. Starting a routine runs it up to its first wait;
 * after that it moves on only while the world steps. Stopping the handle, deactivating the object
 * or destroying it ends the routine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"

namespace {

using pc::Routine;

// A component whose routines record the frame at which each step ran.
class Recorder : public pc::Component {
 public:
  std::vector<std::uint64_t> steps;
  int calls = 0;
  pc::RoutineHandle handle;

  void step() { steps.push_back(world().frame()); }
  void Ping() { ++calls; }

  // Records one step before each wait and one after the last, so a full run leaves count + 1
  // entries.
  Routine waitsOf(float seconds, int count) {
    for (int i = 0; i < count; ++i) {
      step();
      co_await pc::WaitSeconds{seconds};
    }
    step();
  }
  Routine oneFrame() {
    step();
    co_await pc::NextFrame{};
    step();
  }
  Routine stopsItself() {
    step();
    co_await pc::NextFrame{};
    step();
    // The routine is still executing here, so stopping cannot cut it off on the spot: the next
    // step is recorded, and the following wait is where it ends.
    handle.stop();  // as a callback raised from inside the routine would
    step();
    co_await pc::NextFrame{};
    step();  // never reached
  }
  Routine endOfFrame(std::vector<std::string>* seen) {
    co_await pc::EndOfFrame{};
    seen->push_back("end-of-frame");
  }
  void update() override {
    if (order) order->push_back("update");
  }
  std::vector<std::string>* order = nullptr;
};

// Delayed calls find their target by text, so the method has to be registered under the name that
// the tests pass.
PC_REGISTER_TYPE(Recorder, [](pc::TypeBuilder<Recorder>& t) { t.op("Ping", &Recorder::Ping); });

// The members depend on each other in declaration order: the world creates the object, which in
// turn creates the component.
struct Fixture {
  pc::World world;
  pc::SceneObject* obj = world.createObject("Obj");
  Recorder* rec = obj->addComponent<Recorder>();
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

struct WaitCase {
  float fps;
  float seconds;
  int waits;
  std::uint64_t expectedFrames;
};

// A wait of t ends at the first frame whose time is at or after its start plus t.
TEST(Routine, WaitsEndAtFirstFrameAtOrAfterTheirTime) {
  // Each wait counts from the frame on which the previous one ended, so rounding adds up: 100
  // waits of 1.5 frames take 200 frames, not 150. Where the wait is a whole number of frames, as
  // with 0.5 s at 60 fps, float error must not cost an extra frame.
  const WaitCase cases[] = {
      {60, 0.025f, 100, 200},                        // 1.5 frames rounds up to 2 frames per wait
      {60, 0.5f, 1, 30},      {30, 0.025f, 10, 10},  // one frame covers a whole wait
      {60, 0.0f, 5, 5},                              // a wait of 0 still ends no earlier than the next frame
      {50, 0.02f, 4, 4},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.frames(1, 1 / c.fps);
    const std::uint64_t startFrame = f.world.frame();
    f.rec->startRoutine(f.rec->waitsOf(c.seconds, c.waits));
    // The five spare frames let a late routine finish, so that the frame comparison reports by how
    // much it was late.
    f.frames(static_cast<int>(c.expectedFrames) + 5, 1 / c.fps);
    ASSERT_EQ(f.rec->steps.size(), static_cast<std::size_t>(c.waits + 1)) << c.fps << " " << c.seconds;
    EXPECT_EQ(f.rec->steps.back() - startFrame, c.expectedFrames) << "fps " << c.fps << " wait " << c.seconds;
  }
}

TEST(Routine, StartRunsAtOnceToTheFirstWait) {
  Fixture f;
  f.frames(1);
  f.rec->startRoutine(f.rec->oneFrame());
  ASSERT_EQ(f.rec->steps.size(), 1u);
  EXPECT_EQ(f.rec->steps[0], 1u);
  f.frames(1);
  ASSERT_EQ(f.rec->steps.size(), 2u);
  EXPECT_EQ(f.rec->steps[1], 2u);
}

TEST(Routine, StoppingItselfTakesEffectAtItsNextWait) {
  Fixture f;
  f.frames(1);
  // The first part of the routine runs before this assignment happens. The routine may use the
  // handle because it waits a frame first.
  f.rec->handle = f.rec->startRoutine(f.rec->stopsItself());
  f.frames(3);
  EXPECT_EQ(f.rec->steps.size(), 3u);
  EXPECT_FALSE(f.rec->handle.running());
}

TEST(Routine, StoppedByHandleAndByDeactivation) {
  Fixture f;
  f.frames(1);
  auto h = f.rec->startRoutine(f.rec->waitsOf(0.0f, 100));
  f.frames(2);
  h.stop();
  f.frames(2);
  // One step at the start and one in each of the two frames; the frames after the stop add none.
  EXPECT_EQ(f.rec->steps.size(), 3u);

  f.rec->steps.clear();
  f.rec->startRoutine(f.rec->waitsOf(0.0f, 100));
  f.frames(2);
  f.obj->setActive(false);
  // Switching the object back on must not revive the routine, so the count stays at the start plus
  // two frames.
  f.obj->setActive(true);
  f.frames(3);
  EXPECT_EQ(f.rec->steps.size(), 3u) << "deactivating the object stops its routines";
  // and a routine cannot start on an inactive object
  f.obj->setActive(false);
  EXPECT_FALSE(f.rec->startRoutine(f.rec->oneFrame()).running());
}

TEST(Routine, EndOfFrameResumesAfterUpdates) {
  Fixture f;
  std::vector<std::string> order;
  f.rec->order = &order;
  f.frames(1);
  // Drops the update logged by the warm-up frame.
  order.clear();
  f.rec->startRoutine(f.rec->endOfFrame(&order));
  f.frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "end-of-frame"}));
}

TEST(Routine, DestroyedObjectStopsRoutinesAndFreesFrames) {
  Fixture f;
  f.frames(1);
  auto h = f.rec->startRoutine(f.rec->waitsOf(0.0f, 1000));
  f.world.destroy(f.obj);
  EXPECT_TRUE(h.running()) << "destroy takes effect at the end of the frame";
  f.frames(1);
  EXPECT_FALSE(h.running());
  // The scheduler must also let go of its entry, not just report the routine as ended.
  EXPECT_EQ(f.world.scheduler().waitingCount(), 0u);
}

TEST(DelayedCall, InvokeRepeatingAndCancel) {
  Fixture f;
  f.frames(1);
  f.rec->invoke("Ping", 0.1f);
  f.frames(5);  // 0.083 s
  EXPECT_EQ(f.rec->calls, 0);
  // Seven frames make 0.117 s. Stopping at six would land right on 0.1 s, where float rounding
  // could decide the result.
  f.frames(2);
  EXPECT_EQ(f.rec->calls, 1);
  f.frames(60);
  EXPECT_EQ(f.rec->calls, 1) << "a plain invoke calls once";

  f.rec->invokeRepeating("Ping", 0.0f, 0.5f);
  // At 60 fps the calls fall on frames 1, 31 and 61 of this run, so 61 frames is the fewest that
  // include the third.
  f.frames(61);  // first call on the next frame, then every 0.5 s: t=0, 0.5, 1.0
  EXPECT_EQ(f.rec->calls, 1 + 3);
  EXPECT_TRUE(f.rec->isInvoking("Ping"));
  f.rec->cancelInvoke("Ping");
  f.frames(60);
  EXPECT_EQ(f.rec->calls, 4);
  EXPECT_FALSE(f.rec->isInvoking());
}

TEST(DelayedCall, DiesWithItsComponent) {
  Fixture f;
  f.frames(1);
  f.rec->invoke("Ping", 0.5f);
  // Serves as a lookup key after the component is destroyed, so it must not be dereferenced from
  // then on.
  const pc::Component* key = f.rec;
  EXPECT_TRUE(f.world.scheduler().isInvoking(key, "Ping"));
  f.world.destroy(f.obj);
  f.frames(1);
  EXPECT_FALSE(f.world.scheduler().isInvoking(key, "Ping"));
  pc::test::LogCapture log;
  // One second runs well past the 0.5 s at which the call was due.
  f.frames(60);
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
