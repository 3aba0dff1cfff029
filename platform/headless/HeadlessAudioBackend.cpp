/*
 * Simulates audio playback by arithmetic on game time instead of producing sound. Each source id
 * maps to a voice whose clip position is worked out on demand from a stored offset, the frame's
 * start time and the pitch. Because nothing ticks, a one-shot voice ends simply when its computed
 * position reaches the clip length, and its entry stays in the map until stop() or a new start()
 * for that id.
 */
#include "platform/headless/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/time/Time.h"

namespace pc {

double HeadlessAudioBackend::now() const { return time_.frameStartTime; }

double HeadlessAudioBackend::playhead(const State& s) const {
  if (paused_) return s.offset;
  // The magnitude of the pitch is used, so a negative pitch also moves forward, and a pitch of 0
  // never finishes.
  return s.offset + (now() - s.segmentStart) * std::fabs(s.voice.pitch);
}

bool HeadlessAudioBackend::live(const State& s) const {
  if (s.voice.loop) return true;
  // Without a clip the length is 0, so a voice that doesn't loop counts as finished at once.
  const double length = s.voice.clip ? s.voice.clip->length : 0;
  return playhead(s) < length;
}

HeadlessAudioBackend::State* HeadlessAudioBackend::find(AudioSourceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() || !live(it->second) ? nullptr : &it->second;
}

// Starts a new stretch from the current playhead, so a change of pitch or a pause only affects
// the time that follows.
void HeadlessAudioBackend::rebase(State& s) {
  s.offset = playhead(s);
  s.segmentStart = now();
}

void HeadlessAudioBackend::start(AudioSourceId id, const std::shared_ptr<const AudioClip>& clip, float volume,
                                 float pitch, bool loop, bool mute) {
  State& s = voices_[id];
  s.voice = {clip, volume, pitch, loop, mute};
  s.offset = 0;
  s.segmentStart = now();
}

void HeadlessAudioBackend::stop(AudioSourceId id) { voices_.erase(id); }

void HeadlessAudioBackend::setVolume(AudioSourceId id, float volume) {
  if (State* s = find(id)) s->voice.volume = volume;
}

void HeadlessAudioBackend::setPitch(AudioSourceId id, float pitch) {
  if (State* s = find(id)) {
    // Must precede the new pitch: after 2 s at pitch 1 the offset becomes 2, and 1 s more at pitch
    // 2 gives 4, not 6.
    rebase(*s);
    s->voice.pitch = pitch;
  }
}

void HeadlessAudioBackend::setMute(AudioSourceId id, bool mute) {
  if (State* s = find(id)) s->voice.mute = mute;
}

bool HeadlessAudioBackend::isPlaying(AudioSourceId id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && live(it->second);
}

double HeadlessAudioBackend::position(AudioSourceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || !live(it->second)) return 0;
  const State& s = it->second;
  const double p = playhead(s);
  const double length = s.voice.clip ? s.voice.clip->length : 0;
  // The length check avoids fmod by zero, which would give NaN.
  if (s.voice.loop) return length > 0 ? std::fmod(p, length) : 0;
  return std::min(p, length);
}

void HeadlessAudioBackend::setPaused(bool paused) {
  if (paused == paused_) return;
  for (auto& entry : voices_) rebase(entry.second);  // while paused, playhead() is the offset
  paused_ = paused;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::playing(AudioSourceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() || !live(it->second) ? nullptr : &it->second.voice;
}

}  // namespace pc
