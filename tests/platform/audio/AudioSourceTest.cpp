/*
 * Checks when an audio source starts, ends and stops, what it reports to world observers and what
 * it asks of the audio backend. A small world with one source named Buzz is stepped in frames of
 * 1/16 s, and the headless backend keeps the time of playing clips without real sound. Tests look
 * at three places: the source's own state, the log of reported events, and the backend's record of
 * the voice. One test replaces the backend with a recorder to see the exact calls. Frame counts
 * are checked on both sides of a change, so being one frame off fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessAudioBackend.h"
#include "support/LogCapture.h"

namespace {

using pc::AudioSource;

// Frames of 1/16 s add up exactly, so the frame at which a clip ends is exact too.
constexpr float kDt = 1.0f / 16.0f;

// Describes a clip without any file behind it; the length is what playback time is measured
// against. The frame count agrees with it: 0.25 s is 4000 frames at 16000 a second.
std::shared_ptr<const pc::AudioClip> clipOf(double seconds) {
  auto c = std::make_shared<pc::AudioClip>();
  c->path = "sounds/test.wav";
  c->channels = 1;
  c->sampleRate = 16000;
  c->frames = static_cast<std::uint64_t>(seconds * 16000);
  c->length = seconds;
  return c;
}

struct SoundLog : pc::WorldObserver {
  std::vector<std::string> events;
  void sound(std::string_view action, std::string_view source) override {
    // Makes copies, since the views may not outlast the call; an entry looks like "play Buzz".
    events.push_back(std::string(action) + " " + std::string(source));
  }
};

using pc::test::LogCapture;

struct AudioWorld {
  SoundLog log;  // declared first: it outlives the world, which reports stops while it tears down
  pc::World world;
  pc::SceneObject* obj = world.createObject("Buzz");
  // These initialisers run in the order of declaration, so the world, then the object, have to
  // stay above this one.
  AudioSource* src = obj->addComponent<AudioSource>();

  explicit AudioWorld(double clipSeconds = 1.0) {
    world.addObserver(&log);
    src->clip = clipOf(clipSeconds);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }
  pc::HeadlessAudioBackend& headless() {
    // A cast to a reference throws when the backend is of another type, so this cannot be used
    // once a test has installed its own.
    return dynamic_cast<pc::HeadlessAudioBackend&>(world.system<pc::AudioSystem>()->backend());
  }
};

TEST(AudioSource, PlaysForTheClipLengthOverThePitch) {
  struct Case {
    double length;
    float pitch;
    int frames;
  };
  // Frames are length / |pitch| * 16: a quarter second at half pitch takes 8. A pitch of -2 lasts
  // as long as 2.
  const Case cases[] = {{1.0, 1.0f, 16}, {1.0, 2.0f, 8}, {1.0, 0.5f, 32}, {1.0, -2.0f, 8}, {0.25, 0.5f, 8}};
  for (const Case& c : cases) {
    AudioWorld w(c.length);
    w.src->setPitch(c.pitch);
    w.src->play();
    EXPECT_TRUE(w.src->isPlaying());
    w.frames(c.frames - 1);
    EXPECT_TRUE(w.src->isPlaying()) << "length " << c.length << " pitch " << c.pitch;
    w.frames(1);
    EXPECT_FALSE(w.src->isPlaying()) << "length " << c.length << " pitch " << c.pitch;
    EXPECT_EQ(w.src->time(), 0);
  }
}

TEST(AudioSource, PitchChangeWhilePlayingAffectsOnlyTheRest) {
  AudioWorld w(1.0);
  w.src->play();
  w.frames(8);  // half the clip at pitch 1
  EXPECT_FLOAT_EQ(w.src->time(), 0.5f);
  // The remaining 0.5 s of clip lasts 4 frames at double pitch. After 3 of them the clip time is
  // 0.5 + 3 * 2 / 16 = 0.875.
  w.src->setPitch(2);  // the other half takes a quarter second
  w.frames(3);
  EXPECT_TRUE(w.src->isPlaying());
  EXPECT_FLOAT_EQ(w.src->time(), 0.875f);
  w.frames(1);
  EXPECT_FALSE(w.src->isPlaying());
}

TEST(AudioSource, LoopPlaysUntilStopped) {
  AudioWorld w(1.0);
  w.src->loop = true;
  w.src->play();
  // 20 frames are 1.25 s, a quarter second into the second round.
  w.frames(20);
  EXPECT_TRUE(w.src->isPlaying());
  EXPECT_FLOAT_EQ(w.src->time(), 0.25f) << "the clip time wraps around";
  w.frames(100);
  EXPECT_TRUE(w.src->isPlaying());
  w.src->stop();
  EXPECT_FALSE(w.src->isPlaying());
  // Going round again is not reported as another play.
  EXPECT_EQ(w.log.events, (std::vector<std::string>{"play Buzz", "stop Buzz"}));
}

TEST(AudioSource, ReportsEveryPlayStopMuteAndUnmute) {
  AudioWorld w;
  w.src->play();
  w.src->setMute(true);
  EXPECT_TRUE(w.src->isPlaying()) << "a muted source plays on in silence";
  // The backend has an entry for a source while its voice exists, muted or not, so check for null
  // before reading it.
  ASSERT_NE(w.headless().playing(w.src->id()), nullptr);
  EXPECT_TRUE(w.headless().playing(w.src->id())->mute);
  w.src->setMute(false);
  EXPECT_FALSE(w.headless().playing(w.src->id())->mute);
  w.src->stop();
  w.src->setMute(true);  // on a stopped source too: the request is what is reported
  EXPECT_TRUE(w.src->mute());
  EXPECT_EQ(w.log.events,
            (std::vector<std::string>{"play Buzz", "mute Buzz", "unmute Buzz", "stop Buzz", "mute Buzz"}));

  // Played muted: it starts muted.
  w.src->play();
  EXPECT_TRUE(w.headless().playing(w.src->id())->mute);
}

TEST(AudioSource, StopsWhenDisabledDeactivatedOrDestroyed) {
  enum class How { DisableComponent, DeactivateObject, DeactivateParent, DestroyObject };
  for (How how : {How::DisableComponent, How::DeactivateObject, How::DeactivateParent, How::DestroyObject}) {
    AudioWorld w;
    pc::SceneObject* parent = w.world.createObject("Parent");
    w.obj->setParent(parent);
    // Looping rules out the clip's own end as the reason for the stop.
    w.src->loop = true;
    w.src->play();
    // Taken now because the last case destroys the object and the source with it; from then on src
    // and obj may not be touched.
    const pc::AudioSourceId id = w.src->id();
    w.frames(2);
    switch (how) {
      case How::DisableComponent: w.src->setEnabled(false); break;
      case How::DeactivateObject: w.obj->setActive(false); break;
      case How::DeactivateParent: parent->setActive(false); break;
      case How::DestroyObject: w.world.destroy(w.obj); break;
    }
    w.frames(1);
    EXPECT_FALSE(w.headless().isPlaying(id)) << static_cast<int>(how);
    // One stop, whichever way the source went silent.
    EXPECT_EQ(w.log.events, (std::vector<std::string>{"play Buzz", "stop Buzz"})) << static_cast<int>(how);
  }
  // Nothing playing: disabling reports nothing.
  AudioWorld quiet;
  quiet.src->setEnabled(false);
  EXPECT_TRUE(quiet.log.events.empty());
}

TEST(AudioSource, DisabledSourceOrMissingClipPlaysNothing) {
  LogCapture logs{true};
  AudioWorld w;
  w.src->setEnabled(false);
  w.src->play();
  w.src->playDelayed(0.5f);
  EXPECT_FALSE(w.src->isPlaying());
  w.src->setEnabled(true);
  w.src->clip = nullptr;
  w.src->play();
  EXPECT_FALSE(w.src->isPlaying());
  EXPECT_TRUE(w.log.events.empty());
  // One message for each of the three refused requests: play and playDelayed while disabled, then
  // play without a clip.
  ASSERT_EQ(logs.texts.size(), 3u);
  EXPECT_NE(logs.texts[0].find("'Buzz'"), std::string::npos) << logs.texts[0];
  EXPECT_NE(logs.texts[2].find("no clip"), std::string::npos) << logs.texts[2];
}

TEST(AudioSource, PlayDelayedStartsAtTheFirstFrameAtOrAfterTheDelay) {
  AudioWorld w(1.0);
  // Moves the clock off zero, which shows that the delay counts from the request and not from the
  // start of the world.
  w.frames(3);
  w.src->playDelayed(0.5f);
  w.src->setPitch(2);  // set after the request, heard from the start
  EXPECT_TRUE(w.src->isPlaying()) << "a pending start counts as playing";
  // Half a second is 8 frames, so after 7 nothing may have reached the log or the backend.
  w.frames(7);
  EXPECT_TRUE(w.log.events.empty());
  EXPECT_FALSE(w.headless().isPlaying(w.src->id()));
  w.frames(1);
  EXPECT_EQ(w.log.events, std::vector<std::string>{"play Buzz"});
  ASSERT_NE(w.headless().playing(w.src->id()), nullptr);
  EXPECT_FLOAT_EQ(w.headless().playing(w.src->id())->pitch, 2);
  // At pitch 2 the one-second clip lasts 8 frames from its delayed start, so it is still playing
  // after 7.
  w.frames(7);
  EXPECT_TRUE(w.src->isPlaying());
  w.frames(1);
  EXPECT_FALSE(w.src->isPlaying());

  // Stopped while waiting: it never starts.
  w.src->playDelayed(0.25f);
  w.src->stop();
  EXPECT_FALSE(w.src->isPlaying());
  w.frames(10);
  EXPECT_FALSE(w.src->isPlaying());
  // No second play appears, and there is one stop, although a clip ran out and a waiting start was
  // cancelled.
  EXPECT_EQ(w.log.events, (std::vector<std::string>{"play Buzz", "stop Buzz"}));

  // A later request replaces the earlier one.
  w.log.events.clear();
  w.src->playDelayed(0.25f);
  w.src->playDelayed(1.0f);
  // Well past the 4 frames of the first request, which would have shown by now, and one short of
  // the 16 of the second.
  w.frames(15);
  EXPECT_TRUE(w.log.events.empty());
  w.frames(1);
  EXPECT_EQ(w.log.events, std::vector<std::string>{"play Buzz"});
}

TEST(AudioSource, PlayStartsOverFromTheBeginning) {
  AudioWorld w(1.0);
  w.src->play();
  w.frames(12);
  w.src->play();
  EXPECT_EQ(w.src->time(), 0);
  // A full 16 frames are needed again; had the clip carried on from frame 12, it would have ended
  // after 4.
  w.frames(15);
  EXPECT_TRUE(w.src->isPlaying());
  w.frames(1);
  EXPECT_FALSE(w.src->isPlaying());
}

TEST(AudioSource, PausedAppHoldsPlayback) {
  AudioWorld w(1.0);
  w.src->play();
  w.frames(8);
  w.world.setPaused(true);
  // 2.5 s of steps, longer than the whole clip, yet its time stays at 0.5 and 8 frames remain
  // after resuming.
  w.frames(40);
  EXPECT_TRUE(w.src->isPlaying());
  EXPECT_FLOAT_EQ(w.src->time(), 0.5f);
  w.world.setPaused(false);
  w.frames(7);
  EXPECT_TRUE(w.src->isPlaying());
  w.frames(1);
  EXPECT_FALSE(w.src->isPlaying());
}

TEST(AudioSource, PlayOnAwakePlaysEachTimeItIsEnabled) {
  AudioWorld w;
  pc::SceneObject* o = w.world.createObject("Music");
  // Inactive while it is set up, so the clip and the flag are in place before the source is first
  // enabled.
  o->setActive(false);
  auto* music = o->addComponent<AudioSource>();
  music->clip = clipOf(1.0);
  music->playOnAwake = true;
  EXPECT_TRUE(w.log.events.empty());
  o->setActive(true);
  // No frame is stepped in between: the sound starts within the activation itself.
  EXPECT_TRUE(music->isPlaying());
  music->setEnabled(false);
  music->setEnabled(true);
  EXPECT_EQ(w.log.events, (std::vector<std::string>{"play Music", "stop Music", "play Music"}));
}

// Records what the audio system asks of its backend.
class RecordingBackend final : public pc::AudioBackend {
 public:
  // Not owned: the test's vector has to outlive this backend, which the world's audio system
  // holds.
  std::vector<std::string>* calls;
  // A single flag for all ids, enough while a test plays one source.
  bool playing = false;
  explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
  void start(pc::AudioSourceId, const std::shared_ptr<const pc::AudioClip>& clip, float volume, float pitch, bool loop,
             bool mute) override {
    playing = true;
    // std::to_string writes six decimals, which is why the expected text reads v0.500000.
    calls->push_back("start " + clip->path + " v" + std::to_string(volume) + " p" + std::to_string(pitch) +
                     (loop ? " loop" : "") + (mute ? " mute" : ""));
  }
  void stop(pc::AudioSourceId) override {
    playing = false;
    calls->push_back("stop");
  }
  void setVolume(pc::AudioSourceId, float v) override { calls->push_back("volume " + std::to_string(v)); }
  void setPitch(pc::AudioSourceId, float p) override { calls->push_back("pitch " + std::to_string(p)); }
  void setMute(pc::AudioSourceId, bool m) override { calls->push_back(m ? "mute" : "unmute"); }
  bool isPlaying(pc::AudioSourceId) const override { return playing; }
  // Counted and kept out of the list, so the frames stepped do not show up between the recorded
  // calls.
  void update(float) override { ++updates; }
  void setPaused(bool p) override { calls->push_back(p ? "pause" : "resume"); }
  int updates = 0;
};

TEST(AudioSource, SettingsReachTheBackendTheFrontEndInstalled) {
  std::vector<std::string> calls;
  AudioWorld w;
  auto backend = std::make_unique<RecordingBackend>(&calls);
  // Kept before the move, after which the audio system owns the backend and the unique_ptr is
  // empty.
  RecordingBackend* rb = backend.get();
  w.world.system<pc::AudioSystem>()->setBackend(std::move(backend));
  w.src->setVolume(3.0f);  // clamped
  w.src->setVolume(0.5f);
  w.src->setPitch(1.5f);
  w.src->setMute(true);
  w.src->loop = true;
  // The settings made so far reach the backend together in this start; from here on each change is
  // a call of its own.
  w.src->play();
  w.src->setVolume(-1.0f);
  w.src->setPitch(0.75f);
  w.src->setMute(false);
  w.frames(2);
  // No frame follows, so the pause and the stop have to reach the backend at once, and the update
  // count stays at 2.
  w.world.setPaused(true);
  w.src->stop();
  EXPECT_FLOAT_EQ(w.src->volume(), 0.0f);
  EXPECT_EQ(rb->updates, 2) << "one update a frame";
  // The last volume was asked for as -1 and arrives as 0.
  EXPECT_EQ(calls, (std::vector<std::string>{"start sounds/test.wav v0.500000 p1.500000 loop mute", "volume 0.000000",
                                             "pitch 0.750000", "unmute", "pause", "stop"}));
}

TEST(AudioSource, CopyKeepsItsSettingsButNotItsVoice) {
  AudioWorld w;
  w.src->setVolume(0.25f);
  w.src->setPitch(1.25f);
  w.src->setMute(true);
  w.src->loop = true;
  w.src->playOnAwake = false;
  pc::SceneObject* copy = w.world.instantiate(*w.obj);
  auto* c = copy->getComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  // The same pointer: the copy shares the clip rather than loading or duplicating it.
  EXPECT_EQ(c->clip, w.src->clip);
  EXPECT_FLOAT_EQ(c->volume(), 0.25f);
  EXPECT_FLOAT_EQ(c->pitch(), 1.25f);
  EXPECT_TRUE(c->mute());
  EXPECT_TRUE(c->loop);
  w.src->play();
  c->play();
  EXPECT_NE(c->id(), w.src->id()) << "each source has its own voice";
}

}  // namespace
