/*
 * Keeps a source's settings and play state and forwards them to the audio backend under an id.
 * play() starts at once through startNow(), while playDelayed() only records a due time that
 * AudioSystem checks in its late update. A start can also be held back until the clip's file
 * lands. Both kinds of pending start are plain state on the source, so clearing delayedUntil_ and
 * waitsForClip_ is enough to cancel them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace pc {
namespace {
float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0
}  // namespace

// Logs when the system is missing; isPlaying() and time() look it up directly instead, so polling
// them stays quiet.
AudioSystem* AudioSource::system() const {
  AudioSystem* s = world().system<AudioSystem>();
  if (!s) Log::error("audio source on '" + object().path() + "': the world has no audio system");
  return s;
}

void AudioSource::report(const char* action) {
  const std::string& name = object().name();
  world().notify([&](WorldObserver& o) { o.sound(action, name); });
}

void AudioSource::startNow(bool announce) {
  if (!clip) {
    Log::warning("audio source on '" + object().path() + "' has no clip to play");
    return;
  }
  AudioSystem* sys = system();
  if (!sys) return;
  // This call may replace `clip` with the landed one, so `clip` must not be copied before it.
  if (sys->startMustWait(*this)) {
    // What played before is replaced, as by any play; the clip's own start waits for it.
    if (id_ != 0) sys->backend().stop(id_);
    if (announce) report("play");
    return;
  }
  // The id is taken on the first real start and kept for later ones. Ids begin at 1, so 0 means no
  // voice was ever started.
  if (id_ == 0) id_ = sys->newSourceId();
  // Clamped again because volume_ is also registered as a field, which bypasses setVolume().
  sys->backend().start(id_, clip, clamp01(volume_), pitch_, loop, mute_);
  if (announce) report("play");
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    Log::warning("cannot play the audio source on '" + object().path() + "': it is disabled or its object inactive");
    return;
  }
  // Without this, an earlier playDelayed() would start the clip over when it came due.
  delayedUntil_ = -1;
  startNow();
}

void AudioSource::playDelayed(float seconds) {
  // Written as a negation so that NaN, like zero and negative delays, plays at once.
  if (!(seconds > 0)) {
    play();
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::warning("cannot play the audio source on '" + object().path() + "': it is disabled or its object inactive");
    return;
  }
  AudioSystem* sys = system();
  if (!sys) return;
  // A source already on the watch list only gets a new due time. At time 10 a delay of 2 sets 12;
  // calling again at 11 with 5 moves it to 16 without a second entry.
  const bool watched = delayedUntil_ >= 0;
  delayedUntil_ = world().time().time + seconds;
  if (!watched) sys->watchDelayedStart(handle<AudioSource>());
}

// Reports "stop" even if nothing was playing.
void AudioSource::stop() {
  delayedUntil_ = -1;
  waitsForClip_ = false;
  if (id_ != 0)
    if (AudioSystem* sys = system()) sys->backend().stop(id_);
  report("stop");
}

bool AudioSource::isPlaying() const {
  if (delayedUntil_ >= 0 || waitsForClip_) return true;
  if (id_ == 0) return false;
  AudioSystem* sys = world().system<AudioSystem>();
  return sys && sys->backend().isPlaying(id_);
}

float AudioSource::time() const {
  // A pending delayed start gives 0 even while an earlier voice is still sounding.
  if (delayedUntil_ >= 0 || waitsForClip_ || id_ == 0) return 0;
  AudioSystem* sys = world().system<AudioSystem>();
  return sys ? static_cast<float>(sys->backend().position(id_)) : 0.0f;
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  if (id_ != 0)
    if (AudioSystem* sys = system()) sys->backend().setVolume(id_, volume_);
}

void AudioSource::setPitch(float pitch) {
  // The previous pitch stays in force; zero and negative values are accepted.
  if (!std::isfinite(pitch)) {
    Log::warning("audio source on '" + object().path() + "': pitch " + std::to_string(pitch) + " ignored");
    return;
  }
  pitch_ = pitch;
  if (id_ != 0)
    if (AudioSystem* sys = system()) sys->backend().setPitch(id_, pitch_);
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (id_ != 0)
    if (AudioSystem* sys = system()) sys->backend().setMute(id_, mute_);
  report(mute ? "mute" : "unmute");
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  // isPlaying() includes pending starts, so disabling a source that is still waiting also reports
  // a stop, while an idle one reports nothing.
  if (isPlaying()) stop();
  delayedUntil_ = -1;
  waitsForClip_ = false;
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume_)
      .field("pitch", &AudioSource::pitch_)
      .field("mute", &AudioSource::mute_)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .op("Play", &AudioSource::play)
      .op("PlayDelayed", &AudioSource::playDelayed)
      .op("Stop", &AudioSource::stop);
}

PC_REGISTER_TYPE(AudioSource, [](TypeBuilder<AudioSource>& t) { AudioSource::describe(t); });

}  // namespace pc
