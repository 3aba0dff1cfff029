#pragma once
// The one global sound controller. It holds the game's audio sources (the named effects of all
// mini-games, the button click, two music tracks and two pour sounds), plays, stops and queries
// effects by their fixed sound names, keeps the global sound-on setting (persisted as "SoundOn"),
// mutes and unmutes everything, and fades the gameplay music out.
//
// Muting reaches the audio source on the manager's own object and the one on each direct child,
// so the sources it controls sit there. Muted sources keep playing silently, so game logic that
// asks whether a sound plays sees the same answers with sound off.
//
// Its frame step also carries two app-wide duties: the back key (ClickObject::RequestExit) and,
// on the ESS sales channel, an interstitial every 10 s of play.
//
// One manager exists for the whole run: it keeps its object alive across scene loads, and a
// second copy destroys itself as soon as it is created.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/KeptSingleton.h"
#include "platform/time/Routine.h"

namespace game {

class SoundManager : public pc::Component {
 public:
  static int soundOn;  // 1 on, 0 off

  // The manager; found in the loaded scenes when none is cached. Null when there is none:
  // callers test it, and without one everything but the sound goes on.
  static SoundManager* Instance();
  static void resetForTests();

  float Interstime = 0;  // seconds summed towards the next periodic interstitial

  pc::Handle<pc::AudioSource> buttonClick;
  pc::Handle<pc::AudioSource> menuMusic;
  pc::Handle<pc::AudioSource> gameplayMusic;
  pc::Handle<pc::AudioSource> Liquid;  // pouring milk; animation events play and stop it
  pc::Handle<pc::AudioSource> Cereal;  // pouring cereal; animation events play and stop it
  pc::Handle<pc::AudioSource> WoundStitchedSound;
  pc::Handle<pc::AudioSource> SuccessSmallSound;
  pc::Handle<pc::AudioSource> SuccessBigSound;
  pc::Handle<pc::AudioSource> ClockSound;
  pc::Handle<pc::AudioSource> SmallParticleSound;
  pc::Handle<pc::AudioSource> PowderSound;
  pc::Handle<pc::AudioSource> MosquitoCream;
  pc::Handle<pc::AudioSource> MosquitoSmack;
  pc::Handle<pc::AudioSource> Ouch;
  pc::Handle<pc::AudioSource> PetHappy;  // the pet's happy voice, when a child pets it
  pc::Handle<pc::AudioSource> ToothPliers;
  pc::Handle<pc::AudioSource> ToothBrush;
  pc::Handle<pc::AudioSource> Spray;
  pc::Handle<pc::AudioSource> NailFilling;
  pc::Handle<pc::AudioSource> BlueDirtSound;
  pc::Handle<pc::AudioSource> ZanokticaSound;
  pc::Handle<pc::AudioSource> GrickalicaSound;
  pc::Handle<pc::AudioSource> NailPolish;
  pc::Handle<pc::AudioSource> ThermometerSound;
  pc::Handle<pc::AudioSource> StetoscopeSound;
  pc::Handle<pc::AudioSource> RendgenSound;
  pc::Handle<pc::AudioSource> SyrupSound;
  pc::Handle<pc::AudioSource> BreathingMask;
  pc::Handle<pc::AudioSource> MixingFood;
  pc::Handle<pc::AudioSource> NoseClean;
  pc::Handle<pc::AudioSource> PetChew;
  pc::Handle<pc::AudioSource> TowelSound;
  pc::Handle<pc::AudioSource> ShowerSound;
  pc::Handle<pc::AudioSource> SoapSound;
  pc::Handle<pc::AudioSource> bathtubPlugSound;
  pc::Handle<pc::AudioSource> hairDryerSound;
  // Further effects, each asked for by its object's name (the pick-up, pop-up and prop sounds):
  // a new effect needs a child of the manager and an entry here, not a field of its own.
  std::vector<pc::Handle<pc::AudioSource>> namedSources;

  // A stop asked for by name is heard kRestartGap later (game seconds) and the source plays on
  // in silence for kSilentTail more before it really stops. A play of the same sound before
  // then cancels the stop and the sound goes on where it is (heard again at its volume): a tool
  // whose contact breaks for a moment (powder between two fleas, polish and file between two
  // nails: 130 to 160 ms in the nails playthroughs) is never heard starting over, and a sound
  // that does start over has been silent for at least kSilentTail. While the stop waits,
  // IsPlaying answers false, as it would after a stop.
  static constexpr float kRestartGap = 0.12f;
  static constexpr float kSilentTail = 0.12f;

  // By sound name ("Brush" and "ToothBrush" are the same source). PlaySound plays even with sound
  // off (the source is muted then); an unknown name is logged and plays nothing. StopSound stops
  // as described at kRestartGap.
  void PlaySound(const std::string& sound);
  void StopSound(const std::string& sound);
  bool IsPlaying(const std::string& sound);

  // Play only with sound on; stop whatever the setting.
  void Play_Sound(pc::AudioSource* aso);
  void Stop_Sound(pc::AudioSource* aso);
  void Play_ButtonClick();
  void Play_MenuMusic();
  void Stop_MenuMusic();
  void Play_GameplayMusic();
  void Stop_GameplayMusic();  // fades out (FadeOut with a step of 0.005 a frame)

  // Music that carries on across scenes, for the scenes' SceneMusic. BringInMusic makes a track
  // heard: it starts it when it does not play, else fades it back up to its own volume from
  // wherever it has gone on playing. RestMusic fades a track down to silence over
  // kMusicCrossfadeSeconds and leaves it playing, so the scene that wants it again carries on
  // with it instead of starting it over. Only with sound on, as the other music operations.
  static constexpr float kMusicCrossfadeSeconds = 1.0f;
  void BringInMusic(pc::Handle<pc::AudioSource>& track);
  void RestMusic(pc::Handle<pc::AudioSource>& track);
  // Whether the track plays at more than silence (a resting track plays on at volume 0).
  bool MusicHeard(const pc::Handle<pc::AudioSource>& track) const;

  void MuteUnmute();
  void MuteAllSounds();    // and writes "SoundOn" = 0 (not flushed)
  void UnmuteAllSounds();  // and writes "SoundOn" = 1 (not flushed)

  // Lowers the volume by `time` a frame (a step, not a duration: 0.005 takes a source at full
  // volume to silence in 201 frames), stops the source on the frame after it reached 0 and puts
  // its volume back where it was, ready for the next play.
  pc::Routine FadeOut(pc::Handle<pc::AudioSource> sound, float time);

  void awake() override;
  void start() override;
  void update() override;

 private:
  // The source a sound name plays; null for a name not in the table.
  pc::Handle<pc::AudioSource>* sourceFor(std::string_view sound);
  void setAllMuted(bool mute);
  static bool hasClip(const pc::Handle<pc::AudioSource>& source);
  // Whether a stop by name waits for `source`; with `cancel` it no longer does.
  bool stopPending(const pc::AudioSource* source, bool cancel = false);
  void runDueStops();

  struct PendingStop {
    pc::Handle<pc::AudioSource> source;
    double due = 0;         // game time of the next step: silence, then the stop
    bool silenced = false;  // in the silent tail, its volume at 0
    float volume = 1;       // its volume before the silent tail
  };
  std::vector<PendingStop> pendingStops_;

  pc::RoutineHandle musicFade_;
  float musicFadeVolume_ = 1;  // the gameplay music's volume before the running fade

  // A music track's own volume (as the scene description set it) and its running crossfade.
  struct MusicTrack {
    float heard = 1;
    pc::RoutineHandle fade;
  };
  MusicTrack* trackFor(const pc::Handle<pc::AudioSource>& track);
  // Moves the track's volume to `target` at `perSecond` volume a second, playing on.
  pc::Routine CrossfadeMusic(pc::Handle<pc::AudioSource> track, float target, float perSecond);
  MusicTrack menuTrack_;
  MusicTrack gameplayTrack_;
  static pc::KeptSingleton<SoundManager> instance_;
};

}  // namespace game
