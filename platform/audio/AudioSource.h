#pragma once
// A sound player on a scene object: plays its clip through the world's audio system. Volume,
// pitch and mute can change while it plays. Every play, stop, mute and unmute is reported to the
// world's observers under the object's name. Disabling the component or deactivating or
// destroying its object stops it.
//
// A muted source still plays (silently) and still reports isPlaying, so muting all sounds does
// not change what the game logic sees. In the same way a source asked to play a clip whose file
// is still on its way (AudioClip::awaiting) counts as playing and starts, from the clip's start
// with its settings of that moment, in the first audio update after the file lands; stop(),
// disabling or another play before then behave as for a delayed start.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace pc {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  // Plays each time the source becomes enabled on an active object (the scene's start included).
  bool playOnAwake = false;

  // From the start of the clip; a source that plays already starts over.
  void play();
  // Starts in the first audio update at or after `seconds` of game time from now; until then it
  // counts as playing and stop() cancels it. What plays meanwhile goes on until the start.
  void playDelayed(float seconds);
  void stop();
  bool isPlaying() const;
  // Seconds into the clip (0 when stopped or waiting for a delayed start).
  float time() const;

  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void setPitch(float pitch);  // speed factor; 1 is normal
  bool mute() const { return mute_; }
  void setMute(bool mute);

  AudioSourceId id() const { return id_; }

  void onEnable() override;
  void onDisable() override;

  // Registration of the fields and operations (called from the class's source file).
  static void describe(TypeBuilder<AudioSource>& t);

 private:
  friend class AudioSystem;
  AudioSystem* system() const;
  // Starts the clip now; `announce` reports the play to the observers (not for a play that was
  // reported when asked for and only waited for its clip's file).
  void startNow(bool announce = true);
  void report(const char* action);

  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  AudioSourceId id_ = 0;
  double delayedUntil_ = -1;   // game time of a pending delayed start; negative when none
  bool waitsForClip_ = false;  // asked to play while its clip's file is on its way
};

}  // namespace pc
