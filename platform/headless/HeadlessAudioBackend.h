#pragma once
// The audio backend of headless runs (tests, replays, benchmarks): nothing is heard, but each
// voice keeps time in game seconds, so a clip of length L at pitch p plays for L / |p| seconds
// of game time and a looping one until stopped. Pausing the app holds every voice.
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace pc {

struct Time;

class HeadlessAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
  };

  explicit HeadlessAudioBackend(const Time& time) : time_(time) {}

  void start(AudioSourceId id, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop,
             bool mute) override;
  void stop(AudioSourceId id) override;
  void setVolume(AudioSourceId id, float volume) override;
  void setPitch(AudioSourceId id, float pitch) override;
  void setMute(AudioSourceId id, bool mute) override;
  bool isPlaying(AudioSourceId id) const override;
  double position(AudioSourceId id) const override;
  void setPaused(bool paused) override;

  // The settings of the voice that is playing for `id`; null when none is.
  const Voice* playing(AudioSourceId id) const;

 private:
  struct State {
    Voice voice;
    double segmentStart = 0;  // game time the current stretch at this pitch began
    double offset = 0;        // clip seconds reached before that stretch
  };
  double now() const;
  double playhead(const State& s) const;  // clip seconds, not wrapped for loops
  bool live(const State& s) const;
  State* find(AudioSourceId id);
  void rebase(State& s);

  const Time& time_;
  std::unordered_map<AudioSourceId, State> voices_;
  bool paused_ = false;
};

}  // namespace pc
