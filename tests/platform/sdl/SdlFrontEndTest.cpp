/*
 * Feeds made-up SDL events to a front end and checks what reaches the world: pointer actions, the
 * back key, pausing, quitting and the viewport size. The Events helper owns the world and the
 * front end, pushes events onto SDL's process-wide queue, and with pump lets the front end read
 * them before the world takes one step. Each pointer action is also recorded through an observer,
 * so tests can compare the exact sequence. Later tests cover sound on the mixer, screenshots, and
 * which of the world and front end may be destroyed first.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "support/TempDir.h"

namespace {

using Type = pc::PointerAction::Type;

// Records each pause callback in order, so a test sees repeated or missing notifications and not
// just the final state.
class PauseProbe : public pc::Component {
 public:
  std::vector<bool> pauses;
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// A front end on the dummy video driver with every pointer action it queues recorded. Not
// headless unless asked: focus changes only count for a window a player uses.
struct Events {
  // Delegates to the options constructor, so both ways of building share the same set-up.
  explicit Events(bool headless = false, int w = 1280, int h = 720) : Events(options(headless, w, h)) {}
  explicit Events(const pc::FrontEndOptions& o) {
    auto created = pc::SdlFrontEnd::create(world, o);
    if (!created.ok()) {
      ADD_FAILURE() << created.error();
      return;
    }
    fe = std::move(created.value());
    // The observer captures this, so an Events object must stay where it was built and not be
    // copied or moved.
    fe->setActionObserver([this](const pc::PointerAction& a) { actions.push_back(a); });
    // Pumping first brings pending window events into SDL's queue. Flushing alone would miss
    // those, and they would then mix with the events a test pushes.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
  static pc::FrontEndOptions options(bool headless, int w, int h) {
    pc::FrontEndOptions o;
    o.width = w;
    o.height = h;
    o.headless = headless;
    return o;
  }
  // Looked up from the id at each call, so no window pointer is kept that could outlive the front
  // end's window.
  SDL_Window* window() const { return SDL_GetWindowFromID(fe->windowId()); }

  // Takes a copy because SDL_PushEvent wants a non-const pointer. It returns 1 when the event was
  // queued, 0 when a filter dropped it and a negative value on error.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Window events carry the id of the window they concern; more than one Events can be alive in
    // a test, so it has to be this one's.
    e.window.windowID = fe->windowId();
    e.window.event = event;
    push(e);
  }
  void key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    push(e);
  }
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose motion and button members are laid out differently, so only the
    // one matching the type may be filled. The button argument is unused for motion.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      // SDL_TOUCH_MOUSEID in this field marks a mouse event that SDL made from a touch.
      e.button.which = which;
    }
    push(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1 with y growing downwards,
  // not as pixels.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void pump() {
    // Reads the queue before the step, so that the world sees the new input within this same
    // frame.
    fe->pumpEvents();
    world.step(1.0f / 60);
  }

  // Declared before fe, so the front end is destroyed first and the world it was created with is
  // still there at that time.
  pc::World world;
  std::unique_ptr<pc::SdlFrontEnd> fe;
  std::vector<pc::PointerAction> actions;
};

std::vector<Type> types(const std::vector<pc::PointerAction>& actions) {
  std::vector<Type> t;
  for (const auto& a : actions) t.push_back(a.type);
  return t;
}

TEST(SdlFrontEnd, MousePressDragAndReleaseWithMotionsBetweenFramesMerged) {
  Events ev(true);
  ev.mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  ev.mouse(SDL_MOUSEMOTION, 110, 100);
  ev.mouse(SDL_MOUSEMOTION, 120, 100);
  ev.pump();
  EXPECT_TRUE(ev.world.input().pointerHeld());
  ev.mouse(SDL_MOUSEBUTTONUP, 130, 100);
  ev.pump();
  EXPECT_FALSE(ev.world.input().pointerHeld());
  ASSERT_EQ(types(ev.actions), (std::vector<Type>{Type::Press, Type::Move, Type::Release}));
  // Of the two motions only the last, x = 120, survives as one Move. Mouse pixels map to their
  // centres, hence 120.5, and y is flipped to grow upwards: 720 - 100.5 = 619.5.
  EXPECT_FLOAT_EQ(ev.actions[1].position.x, 120.5f);
  EXPECT_FLOAT_EQ(ev.actions[1].position.y, 720 - 100.5f);
  EXPECT_FLOAT_EQ(ev.actions[2].position.x, 130.5f);
}

TEST(SdlFrontEnd, OnlyTheLeftButtonAndOnlyWhileDownCounts) {
  Events ev(true);
  ev.mouse(SDL_MOUSEMOTION, 50, 50);                                          // hover: no finger has that
  ev.mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);                    // not the pointer
  ev.mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a touch's echo
  ev.pump();
  EXPECT_TRUE(ev.actions.empty());
  EXPECT_FALSE(ev.world.input().pointerHeld());
}

TEST(SdlFrontEnd, FirstFingerIsThePointerAndOtherFingersAreIgnored) {
  Events ev(true);
  ev.finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  ev.finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
  ev.finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
  ev.mouse(SDL_MOUSEBUTTONDOWN, 5, 5);  // the mouse too waits for the finger
  // Lifting finger 8 must not release the pointer, which finger 7 still holds.
  ev.finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
  ev.pump();
  EXPECT_TRUE(ev.world.input().pointerHeld());
  ev.finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f);
  ev.finger(SDL_FINGERUP, 7, 0.75f, 0.25f);
  ev.pump();
  ASSERT_EQ(types(ev.actions), (std::vector<Type>{Type::Press, Type::Move, Type::Release}));
  EXPECT_FLOAT_EQ(ev.actions[0].position.x, 640);
  EXPECT_FLOAT_EQ(ev.actions[0].position.y, 360);
  // Fractions scale straight to the window without the half pixel of the mouse: 0.75 x 1280 = 960,
  // and y = 0.25 from the top is 0.75 x 720 = 540 from the bottom.
  EXPECT_FLOAT_EQ(ev.actions[2].position.x, 960);
  EXPECT_FLOAT_EQ(ev.actions[2].position.y, 540);
  EXPECT_FALSE(ev.world.input().pointerHeld());
}

TEST(SdlFrontEnd, EscapeIsTheBackKeyOncePerPress) {
  Events ev(true);
  ev.key(SDLK_ESCAPE);
  ev.pump();
  EXPECT_TRUE(ev.world.input().backDownThisFrame());
  ev.key(SDLK_ESCAPE, true);  // held: the key repeats
  ev.key(SDLK_a);
  ev.pump();
  // The flag holds for one frame only, and neither the repeat nor another key sets it again.
  EXPECT_FALSE(ev.world.input().backDownThisFrame());
  EXPECT_EQ(types(ev.actions), (std::vector<Type>{Type::Back}));
}

TEST(SdlFrontEnd, ClosingTheWindowQuits) {
  Events ev(true);
  ev.window(SDL_WINDOWEVENT_CLOSE);
  ev.pump();
  EXPECT_TRUE(ev.world.quitRequested());
  Events ev2(true);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL_QUIT names no window, unlike the close event above, and has to work as well.
  ev2.push(quit);
  ev2.pump();
  EXPECT_TRUE(ev2.world.quitRequested());
}

TEST(SdlFrontEnd, InAKioskClosingTheWindowIsTheBackKeyAndAQuitSignalStillQuits) {
  pc::FrontEndOptions o = Events::options(false, 1280, 720);
  // Changes only the meaning of the window's close button; SDL_QUIT still ends the game.
  o.closeIsBack = true;
  Events ev(o);
  ev.window(SDL_WINDOWEVENT_CLOSE);
  ev.pump();
  EXPECT_FALSE(ev.world.quitRequested()) << "the game asks a grown-up first";
  EXPECT_EQ(types(ev.actions), (std::vector<Type>{Type::Back}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ev.push(quit);
  ev.pump();
  EXPECT_TRUE(ev.world.quitRequested());
}

TEST(SdlFrontEnd, LosingFocusReleasesThePointerAndPausesRegainingResumes) {
  // Not headless, because a headless front end ignores focus changes, as HeadlessIgnoresFocus
  // checks.
  Events ev;
  // The world owns the component; the raw pointer is good for as long as ev lives.
  auto* probe = ev.world.createObject("Probe")->addComponent<PauseProbe>();
  ev.mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  ev.pump();
  ASSERT_TRUE(ev.world.input().pointerHeld());
  ev.window(SDL_WINDOWEVENT_FOCUS_LOST);
  ev.pump();
  EXPECT_TRUE(ev.world.paused());
  EXPECT_FALSE(ev.world.input().pointerHeld());
  // The press already ended when focus was lost, so this button-up must add no second Release to
  // the list compared below.
  ev.mouse(SDL_MOUSEBUTTONUP, 100, 100);  // the button comes up elsewhere: nothing more to release
  ev.window(SDL_WINDOWEVENT_FOCUS_GAINED);
  ev.pump();
  EXPECT_FALSE(ev.world.paused());
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(types(ev.actions), (std::vector<Type>{Type::Press, Type::Release}));
}

TEST(SdlFrontEnd, MinimisedPausesAndDrawsNothingUntilRestored) {
  Events ev;
  auto* probe = ev.world.createObject("Probe")->addComponent<PauseProbe>();
  ev.mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  ev.pump();
  // The count is taken as a base after the first drawn frame, so the later checks do not depend on
  // how many frames came before.
  const auto drawn = ev.fe->framesPresented();
  ASSERT_GT(drawn, 0u);
  ev.window(SDL_WINDOWEVENT_MINIMIZED);
  ev.pump();
  EXPECT_TRUE(ev.fe->minimised());
  EXPECT_TRUE(ev.world.paused());
  EXPECT_FALSE(ev.world.input().pointerHeld());
  // A step without pumping is enough to draw when the window is visible, so the unchanged count
  // shows that drawing itself is held back.
  ev.world.step(1.0f / 60);
  EXPECT_EQ(ev.fe->framesPresented(), drawn) << "nothing is drawn while minimised";

  // Focus comes and goes while minimised: still paused until the window is back.
  ev.window(SDL_WINDOWEVENT_FOCUS_LOST);
  // Regained focus alone must not resume: the minimised state keeps the world paused until the
  // restore event.
  ev.window(SDL_WINDOWEVENT_FOCUS_GAINED);
  ev.pump();
  EXPECT_TRUE(ev.world.paused());
  ev.window(SDL_WINDOWEVENT_RESTORED);
  ev.pump();
  EXPECT_FALSE(ev.fe->minimised());
  EXPECT_FALSE(ev.world.paused());
  EXPECT_EQ(ev.fe->framesPresented(), drawn + 1) << "drawn again from the restore on";
  // One pause and one resume in total; losing focus while already paused sends no second callback.
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST(SdlFrontEnd, TheWindowCannotBeMadeSmallerThanItsMinimum) {
  Events ev;
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(ev.window(), &w, &h);
  EXPECT_EQ(w, pc::SdlVideo::kMinWidth);
  EXPECT_EQ(h, pc::SdlVideo::kMinHeight);
  SDL_SetWindowSize(ev.window(), 120, 500);
  // Asks SDL for the size it really gave the window, which it keeps at or above the minimum set on
  // it.
  SDL_GetWindowSize(ev.window(), &w, &h);
  EXPECT_GE(w, pc::SdlVideo::kMinWidth);
  EXPECT_GE(h, pc::SdlVideo::kMinHeight);
}

TEST(SdlFrontEnd, HeadlessIgnoresFocus) {
  Events ev(true);
  ev.window(SDL_WINDOWEVENT_FOCUS_LOST);
  ev.pump();
  EXPECT_FALSE(ev.world.paused());
}

TEST(SdlFrontEnd, ResizeAndFullscreenResizeTheViewport) {
  Events ev;
  EXPECT_EQ(ev.world.viewport().windowSize(), (pc::Vec2{1280, 720}));
  SDL_SetWindowSize(ev.window(), 1000, 1000);
  // The viewport follows only when the resize event is read, so a pump has to come between
  // resizing and checking.
  ev.pump();
  EXPECT_EQ(ev.world.viewport().windowSize(), (pc::Vec2{1000, 1000}));
  ev.key(SDLK_F11);
  ev.pump();
  EXPECT_NE(SDL_GetWindowFlags(ev.window()) & SDL_WINDOW_FULLSCREEN, 0u);
  // The fullscreen size depends on the display, so it is compared with the front end's own output
  // size and not with fixed numbers.
  EXPECT_EQ(ev.world.viewport().windowSize(), ev.fe->outputPixels());
  EXPECT_NE(ev.world.viewport().windowSize(), (pc::Vec2{1000, 1000}));
  ev.key(SDLK_F11);
  ev.pump();
  EXPECT_EQ(SDL_GetWindowFlags(ev.window()) & SDL_WINDOW_FULLSCREEN, 0u);
  // The dummy driver keeps the fullscreen size on the way back; a desktop restores the window.
  EXPECT_EQ(ev.world.viewport().windowSize(), ev.fe->outputPixels());
}

// The window's sound device opens on a thread; the mixer is set up once it is open.
bool soundDeviceOpen(pc::World& world) {
  // Gives false when the world has no audio system, when its backend is not the SDL one, or when
  // the device failed to open.
  auto* audio = world.system<pc::AudioSystem>();
  auto* backend = audio ? dynamic_cast<pc::SdlAudioBackend*>(&audio->backend()) : nullptr;
  return backend && backend->waitForDevice();
}

TEST(SdlFrontEnd, MuteSilencesTheMixerAndTouchHidesThePointer) {
  {
    // This block must close before the second front end is made: the sound device can be open only
    // once at a time, and the mixer's master volume and the cursor state belong to the whole
    // process.
    Events plain(false, 320, 180);
    ASSERT_TRUE(plain.fe->soundOnMixer());
    // The master volume is read only after the device has opened, since the mixer is set up at
    // that point.
    ASSERT_TRUE(soundDeviceOpen(plain.world));
    // -1 queries the volume without changing it, just as SDL_QUERY does for the cursor.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME) << "without the options: heard, with a pointer";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  }
  pc::FrontEndOptions o = Events::options(false, 320, 180);
  o.mute = true;
  o.hidePointer = true;
  Events ev(o);
  ASSERT_TRUE(ev.fe->soundOnMixer());
  ASSERT_TRUE(soundDeviceOpen(ev.world));
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST(SdlFrontEnd, ScreenshotIsThePresentedFrameAsPng) {
  Events ev(true, 320, 180);
  pc::test::TempDir dir;
  // A failed save must also leave no file behind, which the next check confirms.
  EXPECT_FALSE(ev.fe->saveScreenshot(dir.path() / "never.png").ok());  // nothing presented yet
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "never.png"));
  ev.pump();
  const auto file = dir.path() / "shot.png";
  ASSERT_TRUE(ev.fe->saveScreenshot(file).ok());
  // Read back through SDL_image, which shows that the file is a valid picture of the window's size
  // and not merely present.
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 320);
  EXPECT_EQ(s->h, 180);
  SDL_FreeSurface(s);
  // The parent folder does not exist, so writing fails, and the error has to name the file.
  const auto bad = ev.fe->saveScreenshot(dir.path() / "no-such-folder" / "shot.png");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("shot.png"), std::string::npos) << bad.error();
}

TEST(SdlFrontEnd, WindowedFrontEndPlaysSoundOnTheMixer) {
  Events ev;
  EXPECT_TRUE(ev.fe->soundOnMixer());
  Events headless(true);
  EXPECT_FALSE(headless.fe->soundOnMixer());
}

TEST(SdlFrontEnd, OneWindowPerWorldAtATime) {
  pc::World world;
  pc::FrontEndOptions o;
  o.headless = true;
  auto first = pc::SdlFrontEnd::create(world, o);
  ASSERT_TRUE(first.ok()) << first.error();
  auto second = pc::SdlFrontEnd::create(world, o);
  ASSERT_FALSE(second.ok());
  EXPECT_NE(second.error().find("already has a window"), std::string::npos) << second.error();
  // Destroying the first front end frees the world for another one.
  first.value().reset();
  EXPECT_TRUE(pc::SdlFrontEnd::create(world, o).ok());  // the old window is closed: a new one may open
}

TEST(SdlFrontEnd, EitherTheWorldOrTheFrontEndMayGoFirst) {
  pc::FrontEndOptions o;
  o.headless = true;
  {
    pc::World world;
    world.createObject("Box")->addComponent<pc::Image>();
    world.findPath("Box")->rect().sizeDelta = {100, 100};
    {
      // The inner scope ends the front end while the world lives on, the first of the two orders
      // tested.
      auto fe = pc::SdlFrontEnd::create(world, o);
      ASSERT_TRUE(fe.ok()) << fe.error();
      world.step(1.0f / 60);
      ASSERT_EQ(world.system<pc::SdlRenderer>()->lastFrame().images, 1);
    }
    world.step(1.0f / 60);  // the window is gone: drawing stops quietly
    EXPECT_EQ(world.system<pc::SdlRenderer>()->lastFrame().images, 0);
  }
  // Held by pointer so that the world can be destroyed while the front end is still there, the
  // opposite order.
  auto world = std::make_unique<pc::World>();
  auto fe = pc::SdlFrontEnd::create(*world, o);
  ASSERT_TRUE(fe.ok()) << fe.error();
  world->step(1.0f / 60);
  world.reset();
  EXPECT_TRUE(fe.value()->readFrame().ok());  // the frame outlives the world's renderer
}

}  // namespace
