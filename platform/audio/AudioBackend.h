#pragma once
// What plays sounds: one voice per audio source, addressed by the source's id. The audio
// system calls it on the main thread only, from the sources' operations and once a frame.
//
// A backend that hears about playback ending on another thread (a mixer callback) hands that
// news over to the main thread itself; isPlaying is asked on the main thread.
#include <cstdint>
#include <memory>

namespace pc {

class AudioClip;

using AudioSourceId = std::uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Plays `clip` from its start on the source's voice, replacing whatever that voice played.
  // volume is 0..1; pitch is a speed factor (1 normal, 2 twice as fast and an octave up; its
  // sign is ignored); a muted voice plays on in silence. A looping voice plays until stopped.
  virtual void start(AudioSourceId id, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                     bool loop, bool mute) = 0;
  // Silences the voice; a voice that is not playing is left alone.
  virtual void stop(AudioSourceId id) = 0;
  // Changes to a playing voice, heard at once; ignored when the voice is not playing.
  virtual void setVolume(AudioSourceId id, float volume) = 0;
  virtual void setPitch(AudioSourceId id, float pitch) = 0;
  virtual void setMute(AudioSourceId id, bool mute) = 0;
  // Whether the voice is playing: false once its clip has played to the end (never for a
  // looping voice) and after stop().
  virtual bool isPlaying(AudioSourceId id) const = 0;
  // Seconds into the clip the voice is at (0 when it is not playing).
  virtual double position(AudioSourceId /*id*/) const { return 0; }

  // Once a frame, after the sources' updates, with the frame's game time step.
  virtual void update(float /*dt*/) {}
  // The app went to the background (true) or came back; a paused backend holds every voice
  // where it is.
  virtual void setPaused(bool /*paused*/) {}
};

}  // namespace pc
