/*
 * Turns sound names and direct requests into plays, stops and volume changes on audio sources. A
 * named effect is looked up in a fixed table and then among namedSources; its stop is queued in
 * pendingStops_, which update() works off over later frames and a new play cancels. Music volume
 * is moved by routines: a fade-out that ends in a stop, and crossfades that leave the track
 * playing. start() records the volume the crossfades aim at and applies the stored setting, so it
 * has to run before them. The flag soundOn gates the dedicated plays, while named effects depend
 * on the sources' mute alone.
 */
#include "sound/SoundManager.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sdk/ClickObject.h"

namespace game {

int SoundManager::soundOn = 1;
pc::KeptSingleton<SoundManager> SoundManager::instance_;

namespace {

constexpr std::string_view kSoundOnKey = "SoundOn";
// Counted per frame and not per second, so the fade's length follows the frame rate: from full
// volume about 3.3 s at 60 frames a second and twice that at 30.
constexpr float kMusicFadeStep = 0.005f;        // volume per frame
constexpr float kInterstitialInterval = 10.0f;  // seconds of play between periodic interstitials

// Pairs a requested name with a pointer to member, so that one constant table serves whichever
// manager object it is applied to. The name is matched exactly and may differ from the field's:
// "PetEat" plays PetChew.
struct NamedSound {
  std::string_view name;
  pc::Handle<pc::AudioSource> SoundManager::*source;
};

// The names other components ask for; "Brush" and "ToothBrush" share a source.
constexpr std::array<NamedSound, 32> kSounds = {{
    {"RendgenSound", &SoundManager::RendgenSound},
    {"BlueDirtSound", &SoundManager::BlueDirtSound},
    {"SmallParticle", &SoundManager::SmallParticleSound},
    {"ToothPliers", &SoundManager::ToothPliers},
    {"Ouch", &SoundManager::Ouch},
    {"PetHappy", &SoundManager::PetHappy},
    {"NailPolish", &SoundManager::NailPolish},
    {"WoundStichedSound", &SoundManager::WoundStitchedSound},
    {"MosquitoCream", &SoundManager::MosquitoCream},
    {"SyrupSound", &SoundManager::SyrupSound},
    {"BreathingMask", &SoundManager::BreathingMask},
    {"TubPlug", &SoundManager::bathtubPlugSound},
    {"HairDryer", &SoundManager::hairDryerSound},
    {"MosquitoSmack", &SoundManager::MosquitoSmack},
    {"Shower", &SoundManager::ShowerSound},
    {"StetoscopeSound", &SoundManager::StetoscopeSound},
    {"ZanokticaSound", &SoundManager::ZanokticaSound},
    {"Soap", &SoundManager::SoapSound},
    {"PowderSound", &SoundManager::PowderSound},
    {"NoseClean", &SoundManager::NoseClean},
    {"GrickalicaSound", &SoundManager::GrickalicaSound},
    {"ThermometerSound", &SoundManager::ThermometerSound},
    {"ToothBrush", &SoundManager::ToothBrush},
    {"Brush", &SoundManager::ToothBrush},
    {"SuccessSmall", &SoundManager::SuccessSmallSound},
    {"MixingFood", &SoundManager::MixingFood},
    {"Clock", &SoundManager::ClockSound},
    {"NailFilling", &SoundManager::NailFilling},
    {"Spray", &SoundManager::Spray},
    {"SuccessBig", &SoundManager::SuccessBigSound},
    {"PetEat", &SoundManager::PetChew},
    {"Towel", &SoundManager::TowelSound},
}};

}  // namespace

// Searches the current world only while nothing is cached, and adopts what it finds so that later
// calls skip the search. Without a world or a manager in it the result is null and nothing is
// cached, so the next call searches again.
SoundManager* SoundManager::Instance() {
  if (SoundManager* m = instance_.get()) return m;
  pc::World* world = pc::World::current();
  if (!world) return nullptr;
  if (SoundManager* found = world->findComponent<SoundManager>()) instance_.adopt(*found);
  return instance_.get();
}

void SoundManager::resetForTests() {
  soundOn = 1;
  instance_.reset();
}

// The fixed table wins over namedSources: an object there that bears a table name is never reached
// through it. The result points into this manager's own fields or into the vector, so use it
// before namedSources changes.
pc::Handle<pc::AudioSource>* SoundManager::sourceFor(std::string_view sound) {
  for (const NamedSound& s : kSounds)
    if (s.name == sound) return &(this->*s.source);
  for (pc::Handle<pc::AudioSource>& s : namedSources)
    if (s && s->object().name() == sound) return &s;
  return nullptr;
}

// StopSound keeps at most one entry per source, which is why the first match settles the answer.
bool SoundManager::stopPending(const pc::AudioSource* source, bool cancel) {
  for (auto it = pendingStops_.begin(); it != pendingStops_.end(); ++it) {
    if (it->source.get() != source) continue;
    if (cancel) {
      // In the silent tail the source stands at volume 0, so cancelling has to give the saved
      // volume back; before the tail the volume was never touched.
      if (pc::AudioSource* s = it->source.get(); s && it->silenced) s->setVolume(it->volume);
      pendingStops_.erase(it);
    }
    return true;
  }
  return false;
}

// Takes each waiting stop through two steps on separate frames. A stop asked for at 10.00 s
// silences the source on the first frame from 10.12 s on and really stops it on the first from
// 10.24 s on; even a frame long enough to pass both times does only the first step.
void SoundManager::runDueStops() {
  const double now = world().time().time;
  std::erase_if(pendingStops_, [now](PendingStop& p) {
    pc::AudioSource* s = p.source.get();
    // The source went away while its stop waited, so there is nothing left to silence or restore.
    if (!s) return true;
    if (p.due > now) return false;
    if (!p.silenced) {
      p.silenced = true;
      p.volume = s->volume();
      s->setVolume(0);
      // Counted from the planned time and not from `now`, so a late frame does not lengthen the
      // tail.
      p.due += kSilentTail;
      return false;
    }
    s->stop();
    // Restored only after the stop: the other order would let the sound be heard again for a
    // moment, and leaving it out would make the next play silent.
    s->setVolume(p.volume);
    return true;
  });
}

// False for an empty handle as well as for a source without a clip, so callers may dereference the
// handle once this has passed.
bool SoundManager::hasClip(const pc::Handle<pc::AudioSource>& source) {
  const pc::AudioSource* s = source.get();
  return s && s->clip;
}

// --- by name ---

void SoundManager::PlaySound(const std::string& sound) {
  pc::Log::info(sound);
  pc::Handle<pc::AudioSource>* source = sourceFor(sound);
  if (!source) {
    pc::Log::error("ERROR!!1 NEMA TAKVOG ZVUKA " + sound);
    return;
  }
  if (pc::AudioSource* s = source->get()) {
    // Asked again before its stop came due: it goes on where it is.
    if (stopPending(s, true) && s->isPlaying()) return;
    // Also reached when the clip ran out by itself while its stop waited; the cancel above has
    // already put the volume back for this new play.
    s->play();
  } else
    pc::Log::error("SoundManager: no audio source is set for the sound \"" + sound + "\"");
}

void SoundManager::StopSound(const std::string& sound) {
  pc::Handle<pc::AudioSource>* source = sourceFor(sound);
  pc::AudioSource* s = source ? source->get() : nullptr;
  // A repeated stop leaves the first one's time alone, so asking for it every frame cannot put the
  // silence off.
  if (!s || !s->isPlaying() || stopPending(s)) return;
  pendingStops_.push_back({*source, world().time().time + kRestartGap});
}

bool SoundManager::IsPlaying(const std::string& sound) {
  pc::Handle<pc::AudioSource>* source = sourceFor(sound);
  pc::AudioSource* s = source ? source->get() : nullptr;
  return s && s->isPlaying() && !stopPending(s);
}

// --- dedicated sources ---

void SoundManager::Play_Sound(pc::AudioSource* aso) {
  if (aso && soundOn == 1) aso->play();
}

void SoundManager::Stop_Sound(pc::AudioSource* aso) {
  if (aso) aso->stop();
}

void SoundManager::Play_ButtonClick() {
  if (hasClip(buttonClick) && soundOn == 1) buttonClick->play();
}

void SoundManager::Play_MenuMusic() {
  if (hasClip(menuMusic) && soundOn == 1) menuMusic->play();
}

void SoundManager::Stop_MenuMusic() {
  if (hasClip(menuMusic) && soundOn == 1) menuMusic->stop();
}

void SoundManager::Play_GameplayMusic() {
  if (!hasClip(gameplayMusic) || soundOn != 1) return;
  // A fade still running would stop the music it was asked to play again.
  if (musicFade_.running()) {
    musicFade_.stop();
    // The halted fade no longer gets to its own restore, so it is done here: music that began
    // fading at 0.8 and was caught at 0.3 plays on at 0.8.
    gameplayMusic->setVolume(musicFadeVolume_);
  }
  gameplayMusic->play();
}

void SoundManager::Stop_GameplayMusic() {
  if (!hasClip(gameplayMusic) || soundOn != 1) return;
  // One fade at a time: a second one would start from the lowered volume and restore that.
  if (musicFade_.running()) return;
  // Saved before the fade begins to lower it; Play_GameplayMusic and BringInMusic put this value
  // back when they interrupt the fade.
  musicFadeVolume_ = gameplayMusic->volume();
  musicFade_ = startRoutine(FadeOut(gameplayMusic, kMusicFadeStep));
}

SoundManager::MusicTrack* SoundManager::trackFor(const pc::Handle<pc::AudioSource>& track) {
  if (track == menuMusic) return &menuTrack_;
  if (track == gameplayMusic) return &gameplayTrack_;
  pc::Log::error("SoundManager: only the menu and the gameplay music rest and come back");
  return nullptr;
}

// Aims at the volume recorded by start(), whatever the present one is. The rate is that volume per
// kMusicCrossfadeSeconds, so a track with 0.6 of its own caught at 0.15 needs 0.75 s, not the full
// second.
void SoundManager::BringInMusic(pc::Handle<pc::AudioSource>& track) {
  MusicTrack* music = trackFor(track);
  if (!music || !hasClip(track) || soundOn != 1) return;
  if (track == gameplayMusic && musicFade_.running()) {  // a fade-out would stop it
    musicFade_.stop();
    gameplayMusic->setVolume(musicFadeVolume_);
  }
  // An earlier crossfade must end before another starts, or the two would pull the volume in
  // opposite directions frame by frame.
  music->fade.stop();
  if (!track->isPlaying()) {
    // A track that stopped while resting may still stand at 0, so its volume is set before it
    // plays.
    track->setVolume(music->heard);
    track->play();
    return;
  }
  music->fade = startRoutine(CrossfadeMusic(track, music->heard, music->heard / kMusicCrossfadeSeconds));
}

void SoundManager::RestMusic(pc::Handle<pc::AudioSource>& track) {
  MusicTrack* music = trackFor(track);
  // A track at volume 0 already rests, and one that does not play is left stopped.
  if (!music || !hasClip(track) || !track->isPlaying() || track->volume() == 0) return;
  music->fade.stop();
  music->fade = startRoutine(CrossfadeMusic(track, 0, music->heard / kMusicCrossfadeSeconds));
}

// Looks at the volume and not at the mute, so a muted track above 0 still counts.
bool SoundManager::MusicHeard(const pc::Handle<pc::AudioSource>& track) const {
  const pc::AudioSource* s = track.get();
  return s && s->isPlaying() && s->volume() > 0;
}

// Looks the source up again on every frame, since it may be destroyed between two of them; the
// routine then just ends.
pc::Routine SoundManager::CrossfadeMusic(pc::Handle<pc::AudioSource> track, float target, float perSecond) {
  while (pc::AudioSource* s = track.get()) {
    const float volume = s->volume();
    const float step = perSecond * world().time().deltaTime;
    // Landing exactly on the target ends the routine instead of letting it swing around it, and
    // gives the exact 0 that RestMusic and MusicHeard test for.
    if (std::abs(volume - target) <= step) {
      s->setVolume(target);
      co_return;
    }
    s->setVolume(volume < target ? volume + step : volume - step);
    co_await pc::NextFrame{};
  }
}

pc::Routine SoundManager::FadeOut(pc::Handle<pc::AudioSource> sound, float time) {
  pc::AudioSource* s = sound.get();
  if (!s) co_return;
  const float startVolume = s->volume();
  // Written as a negation so that NaN is caught along with zero and negative steps, each of which
  // would keep the loop from ever reaching 0.
  if (!(time > 0)) {
    pc::Log::error("SoundManager: fade-out step " + std::to_string(time) + " is not positive; stopping at once");
    time = 1;
  }
  while ((s = sound.get())) {
    const float volume = s->volume();
    if (volume == 0) {
      s->stop();
      s->setVolume(startVolume);
      co_return;
    }
    // Clamps to an exact 0, which the test above needs to end the loop: with a step of 0.005,
    // 0.012 goes to 0.007, 0.002 and then 0.
    s->setVolume(volume <= time ? 0.0f : volume - time);
    co_await pc::NextFrame{};
  }
}

// --- mute ---

void SoundManager::MuteUnmute() {
  // The flag is switched here because MuteAllSounds and UnmuteAllSounds touch only the sources and
  // the store.
  if (soundOn == 1) {
    MuteAllSounds();
    soundOn = 0;
  } else {
    UnmuteAllSounds();
    soundOn = 1;
  }
}

void SoundManager::setAllMuted(bool mute) {
  // A source on the manager itself is optional, so its absence is not logged as a child's is.
  if (auto* own = object().getComponent<pc::AudioSource>()) own->setMute(mute);
  for (const auto& child : object().children()) {
    if (auto* s = child->getComponent<pc::AudioSource>())
      s->setMute(mute);
    else
      pc::Log::error("SoundManager: child '" + child->path() + "' has no audio source; skipped");
  }
}

void SoundManager::MuteAllSounds() {
  setAllMuted(true);
  world().store().setInt(kSoundOnKey, 0);
}

void SoundManager::UnmuteAllSounds() {
  world().store().setInt(kSoundOnKey, 1);
  setAllMuted(false);
}

// --- lifecycle ---

void SoundManager::awake() { instance_.claim(*this, "SoundManager: a second sound manager"); }

void SoundManager::start() {
  // Read before any crossfade has moved the volumes; an unset track keeps the default of 1.
  if (const pc::AudioSource* s = menuMusic.get()) menuTrack_.heard = s->volume();
  if (const pc::AudioSource* s = gameplayMusic.get()) gameplayTrack_.heard = s->volume();
  pc::KeyValueStore& store = world().store();
  // Anything but 1 reads as off, so the flag and the sources' mute always agree.
  soundOn = store.hasKey(kSoundOnKey) ? (store.getInt(kSoundOnKey) == 1 ? 1 : 0) : 1;
  // Applying the setting also writes it back, so a first run stores 1 and a stored 7, read as off,
  // becomes 0.
  if (soundOn == 1)
    UnmuteAllSounds();
  else
    MuteAllSounds();
  world().host().keepScreenAwake(true);
}

void SoundManager::update() {
  runDueStops();
  if (world().input().backDownThisFrame()) ClickObject::RequestExit(world());

  if (ClickObject::ChannelName != ClickObject::AndroidChannelName::ESS) return;
  Interstime += world().time().deltaTime;
  if (Interstime < kInterstitialInterval) return;
  // Reset before the ClickObject is looked for, so that a missing one is logged once per interval
  // and not on every frame.
  Interstime = 0;
  if (ClickObject::instance)
    ClickObject::instance->OnIntersClick("0");
  else
    pc::Log::error("SoundManager: periodic interstitial skipped: there is no ClickObject");
}

// The strings are the names under which fields and operations are reached from outside the code,
// so changing one means changing the data that uses it.
PC_REGISTER_TYPE(SoundManager, [](pc::TypeBuilder<SoundManager>& t) {
  t.field("Interstime", &SoundManager::Interstime)
      .field("buttonClick", &SoundManager::buttonClick)
      .field("menuMusic", &SoundManager::menuMusic)
      .field("gameplayMusic", &SoundManager::gameplayMusic)
      .field("Liquid", &SoundManager::Liquid)
      .field("Cereal", &SoundManager::Cereal)
      .field("WoundStitchedSound", &SoundManager::WoundStitchedSound)
      .field("SuccessSmallSound", &SoundManager::SuccessSmallSound)
      .field("SuccessBigSound", &SoundManager::SuccessBigSound)
      .field("ClockSound", &SoundManager::ClockSound)
      .field("SmallParticleSound", &SoundManager::SmallParticleSound)
      .field("PowderSound", &SoundManager::PowderSound)
      .field("MosquitoCream", &SoundManager::MosquitoCream)
      .field("MosquitoSmack", &SoundManager::MosquitoSmack)
      .field("Ouch", &SoundManager::Ouch)
      .field("PetHappy", &SoundManager::PetHappy)
      .field("ToothPliers", &SoundManager::ToothPliers)
      .field("ToothBrush", &SoundManager::ToothBrush)
      .field("Spray", &SoundManager::Spray)
      .field("NailFilling", &SoundManager::NailFilling)
      .field("BlueDirtSound", &SoundManager::BlueDirtSound)
      .field("ZanokticaSound", &SoundManager::ZanokticaSound)
      .field("GrickalicaSound", &SoundManager::GrickalicaSound)
      .field("NailPolish", &SoundManager::NailPolish)
      .field("ThermometerSound", &SoundManager::ThermometerSound)
      .field("StetoscopeSound", &SoundManager::StetoscopeSound)
      .field("RendgenSound", &SoundManager::RendgenSound)
      .field("SyrupSound", &SoundManager::SyrupSound)
      .field("BreathingMask", &SoundManager::BreathingMask)
      .field("MixingFood", &SoundManager::MixingFood)
      .field("NoseClean", &SoundManager::NoseClean)
      .field("PetChew", &SoundManager::PetChew)
      .field("TowelSound", &SoundManager::TowelSound)
      .field("ShowerSound", &SoundManager::ShowerSound)
      .field("SoapSound", &SoundManager::SoapSound)
      .field("bathtubPlugSound", &SoundManager::bathtubPlugSound)
      .field("hairDryerSound", &SoundManager::hairDryerSound)
      .field("namedSources", &SoundManager::namedSources)
      .op("PlaySound", &SoundManager::PlaySound)
      .op("StopSound", &SoundManager::StopSound)
      .op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
      .op("Play_MenuMusic", &SoundManager::Play_MenuMusic)
      .op("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
      .op("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
      .op("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
      .op("MuteUnmute", &SoundManager::MuteUnmute)
      .op("MuteAllSounds", &SoundManager::MuteAllSounds)
      .op("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
});
PC_REGISTER_STATICS(SoundManager);

}  // namespace game
