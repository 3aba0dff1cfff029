/*
 * Plays each audio source on its own mixer channel, either from a cache of decoded chunks keyed by
 * file and pitch step or, for long clips at normal speed, from a stream. start() picks the chunk
 * or stream, gives the voice a channel and plays it; the mixer's callback raises a flag when the
 * channel ends, and update() reads the flags, loops clips again and hands channels back. Until the
 * device is open, starts queue in waiting_ and attachDevice() replays them. The mixer is not asked
 * for positions: they come from a clock that stands still while paused.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

namespace pc {
namespace {

constexpr int kUnitPitchStep = 64;  // pitch steps are 64ths
constexpr std::size_t kMaxPitchedSounds = 64;

// Raised by the mixer's audio thread when a channel ends; read and lowered on the main thread.
std::array<std::atomic<bool>, SdlAudioBackend::kMaxChannels> gFinished{};

// Does nothing but store a flag, because SDL_mixer does not allow its own functions to be called
// from this callback. The range check keeps the index inside the array.
void onChannelFinished(int channel) {
  if (channel >= 0 && channel < SdlAudioBackend::kMaxChannels) gFinished[static_cast<std::size_t>(channel)].store(true);
}

// A channel of -1 counts as not finished, so a voice without a channel never indexes the array.
bool finished(int channel) { return channel >= 0 && gFinished[static_cast<std::size_t>(channel)].load(); }
void lower(int channel) {
  if (channel >= 0) gFinished[static_cast<std::size_t>(channel)].store(false);
}

}  // namespace

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::open(const AssetCache& assets,
                                                               std::vector<std::string> drivers,
                                                               std::function<void()> beforeOpening) {
  using R = Result<std::unique_ptr<SdlAudioBackend>>;
  auto device = SdlAudioDevice::open(std::move(drivers), std::move(beforeOpening));
  if (!device.ok()) return device.failure();
  // Named drivers only are tried at once, so their failure is known here.
  if (device.value()->poll() == SdlAudioDevice::State::Failed)
    return R::fail("no audio driver works: " + device.value()->errors());
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(assets, std::move(device.value())));
}

// With named drivers the device is open by now, so deviceOpen() sets up the mixer here; with SDL's
// own choice it usually returns false and a later call does the setup.
SdlAudioBackend::SdlAudioBackend(const AssetCache& assets, std::unique_ptr<SdlAudioDevice> device)
    : assets_(assets), device_(std::move(device)) {
  deviceOpen();
}

// Channels are halted before any chunk is freed, since the mixer reads the samples in place.
// Voices and sounds go next, and the device closes last.
SdlAudioBackend::~SdlAudioBackend() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    for (auto& [id, v] : voices_)
      if (v.tail) Mix_FreeChunk(v.tail);
    for (auto& [key, s] : sounds_) Mix_FreeChunk(s->chunk);
  }
  voices_.clear();
  sounds_.clear();
  device_.reset();
}

// Most entry points pass through here, so the device is picked up by whichever of them runs first
// after it opens. Once no driver has worked device_ is null and this stays false.
bool SdlAudioBackend::deviceOpen() {
  if (open_) return true;
  if (!device_ || device_->poll() == SdlAudioDevice::State::Opening) return false;
  attachDevice();
  return open_;
}

bool SdlAudioBackend::waitForDevice() {
  if (device_ && !open_) device_->wait();
  return deviceOpen();
}

// Must not be called while the device is still opening: a state other than Open is taken as
// failure. Dropping device_ then keeps the warning from being logged again.
void SdlAudioBackend::attachDevice() {
  if (device_->poll() != SdlAudioDevice::State::Open) {
    Log::warning("sounds are not heard: no audio driver works: " + device_->errors());
    device_.reset();
    waiting_.clear();
    return;
  }
  const SdlAudioDevice::Opened& opened = device_->opened();
  driver_ = opened.driver;
  if (!device_->errors().empty())
    Log::warning("no sound device (" + device_->errors() + "); sounds play on the " + driver_ + " audio driver");
  frequency_ = opened.frequency;
  format_ = opened.format;
  deviceChannels_ = opened.channels;
  // For 16-bit mono this is 16 / 8 * 1 = 2 bytes. Cuts into sample data have to fall on multiples
  // of it.
  frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8) * deviceChannels_;
  // The flags outlive a backend, and halting channels raises them, so those left by an earlier
  // backend are lowered before the callback is set.
  for (auto& f : gFinished) f.store(false);
  channels_ = Mix_AllocateChannels(16);
  // Pushed from high to low, so that takeChannel(), which pops from the back, hands out channel 0
  // first.
  for (int c = channels_ - 1; c >= 0; --c) freeChannels_.push_back(c);
  Mix_ChannelFinished(&onChannelFinished);
  Mix_MasterVolume(masterMute_ ? 0 : MIX_MAX_VOLUME);  // process-wide: an earlier backend's setting goes
  // Set before the queue is replayed: start() asks deviceOpen(), which would otherwise come back
  // into this function.
  open_ = true;
  // Late by the device's start rather than lost: a tap's sound in the first frames still sounds.
  std::vector<Waiting> waited = std::move(waiting_);
  waiting_.clear();
  // The loop runs over a moved-out copy because start() can call stop(), which erases from
  // waiting_.
  for (const Waiting& w : waited) start(w.id, w.clip, w.volume, w.pitch, w.loop, w.mute);
}

void SdlAudioBackend::setMasterMute(bool mute) {
  masterMute_ = mute;
  if (open_) Mix_MasterVolume(mute ? 0 : MIX_MAX_VOLUME);
}

SdlAudioBackend::Waiting* SdlAudioBackend::waiting(AudioSourceId id) {
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [id](const Waiting& w) { return w.id == id; });
  return it == waiting_.end() ? nullptr : &*it;
}

const SdlAudioBackend::Waiting* SdlAudioBackend::waiting(AudioSourceId id) const {
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [id](const Waiting& w) { return w.id == id; });
  return it == waiting_.end() ? nullptr : &*it;
}

// The sign is dropped, so a negative pitch plays forwards. 1.5 gives 96, -0.5 gives 32, and 20 is
// clamped to 8 and gives 512.
int SdlAudioBackend::pitchStep(float pitch) {
  const float p = std::fabs(pitch);
  if (!(p > 0)) return kUnitPitchStep / 8;  // NaN and 0 play at the slowest speed kept
  return static_cast<int>(std::lround(std::clamp(p, 0.125f, 8.0f) * kUnitPitchStep));
}

// Seconds of unpaused time. Paused at 10 and resumed at 14, pausedTotal_ is 4: the clock reads 10
// throughout the pause and 11 when the ticks say 15.
double SdlAudioBackend::clock() const {
  const double now = paused_ ? pausedAt_ : static_cast<double>(SDL_GetTicks64()) / 1000.0;
  return now - pausedTotal_;
}

SdlAudioBackend::Voice* SdlAudioBackend::find(AudioSourceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

const SdlAudioBackend::Voice* SdlAudioBackend::find(AudioSourceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

int SdlAudioBackend::channelOf(AudioSourceId id) const {
  const Voice* v = find(id);
  return v ? v->channel : -1;
}

// Returns the chunk for a clip at a pitch step, loading the file at unit pitch first if need be,
// since every pitched copy is made from that one. The cache owns the result; callers count
// themselves in users. Null means the clip cannot be played.
SdlAudioBackend::Sound* SdlAudioBackend::sound(const AudioClip& clip, int step) {
  std::string file = clip.file.string();
  if (file.empty()) {
    auto resolved = assets_.resolve(clip.path);
    if (!resolved.ok()) {
      // failed_ holds clip paths that did not resolve as well as files that did not load. insert()
      // reports whether the entry is new, so the error is logged once however often the sound is
      // asked for.
      if (failed_.insert(clip.path).second)
        Log::error("sound '" + clip.path + "' cannot be played: " + resolved.error());
      return nullptr;
    }
    file = resolved.value().string();
  }
  if (auto it = sounds_.find({file, step}); it != sounds_.end()) return it->second.get();
  if (failed_.count(file)) return nullptr;

  auto baseIt = sounds_.find({file, kUnitPitchStep});
  if (baseIt == sounds_.end()) {
    // The mixer converts the file to the device's format as it loads it.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      failed_.insert(file);
      Log::error("sound '" + clip.path + "' cannot be played: " + Mix_GetError());
      return nullptr;
    }
    auto s = std::make_unique<Sound>();
    s->chunk = chunk;
    baseIt = sounds_.emplace(std::make_pair(file, kUnitPitchStep), std::move(s)).first;
  }
  if (step == kUnitPitchStep) return baseIt->second.get();

  // Speed change by resampling: the samples are read as if recorded at frequency x pitch and
  // converted to the device frequency, so they play back pitch times as fast.
  const Mix_Chunk* base = baseIt->second->chunk;
  // Step 96 at a device rate of 22050 gives 33075: the samples are taken as 33075 a second, two
  // thirds as many come out, and the sound lasts two thirds as long.
  const int sourceRate = static_cast<int>(std::lround(static_cast<double>(frequency_) * step / kUnitPitchStep));
  SDL_AudioStream* stream = SDL_NewAudioStream(format_, static_cast<Uint8>(deviceChannels_), sourceRate, format_,
                                               static_cast<Uint8>(deviceChannels_), frequency_);
  if (!stream) {
    Log::error("sound '" + clip.path + "' cannot change pitch: " + SDL_GetError());
    return baseIt->second.get();
  }
  auto s = std::make_unique<Sound>();
  // The flush pushes out what the resampler still holds back; without it the end of the sound
  // would be missing.
  if (SDL_AudioStreamPut(stream, base->abuf, static_cast<int>(base->alen)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
    s->samples.resize(static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
    const int got = SDL_AudioStreamGet(stream, s->samples.data(), static_cast<int>(s->samples.size()));
    s->samples.resize(static_cast<std::size_t>(std::max(got, 0)));
  }
  SDL_FreeAudioStream(stream);
  // Drops a partial frame at the end, so that the chunk holds whole frames only.
  s->samples.resize(s->samples.size() - s->samples.size() % static_cast<std::size_t>(frameBytes_));
  if (s->samples.empty()) return baseIt->second.get();
  // The chunk points into samples without copying them, so the vector must not change or go away
  // while the chunk is in use.
  s->chunk = Mix_QuickLoad_RAW(s->samples.data(), static_cast<Uint32>(s->samples.size()));
  if (!s->chunk) return baseIt->second.get();
  Sound* made = s.get();
  made->lastUsed = ++uses_;  // the newest: not the one evicted below
  sounds_.emplace(std::make_pair(file, step), std::move(s));
  evictSounds();
  return made;
}

// Frees the least recently used pitched copies until at most kMaxPitchedSounds remain. Unit-pitch
// sounds are neither counted nor freed. Copies with users are passed over, as a channel may be
// reading them, so the count can stay above the limit.
void SdlAudioBackend::evictSounds() {
  // Random pitches (a buzz at 0.95 to 1.5) make many variants of one clip; keep the recent ones.
  for (;;) {
    std::size_t pitched = 0;
    auto oldest = sounds_.end();
    for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
      if (it->first.second == kUnitPitchStep) continue;
      ++pitched;
      if (it->second->users == 0 && (oldest == sounds_.end() || it->second->lastUsed < oldest->second->lastUsed))
        oldest = it;
    }
    if (pitched <= kMaxPitchedSounds || oldest == sounds_.end()) return;
    // Freed by hand because Sound holds a plain pointer and its destructor leaves the chunk alone.
    Mix_FreeChunk(oldest->second->chunk);
    sounds_.erase(oldest);
  }
}

// Returns a free channel, or -1 when there is none. With none free the pool doubles up to
// kMaxChannels: from 16 it grows to 32, channels 31 down to 16 are pushed, and 16 is handed out.
int SdlAudioBackend::takeChannel() {
  if (freeChannels_.empty()) {
    if (channels_ >= kMaxChannels) {
      Log::error("a sound is dropped: all " + std::to_string(kMaxChannels) + " mixer channels are playing");
      return -1;
    }
    const int wanted = std::min(kMaxChannels, channels_ * 2);
    const int got = Mix_AllocateChannels(wanted);
    for (int c = got - 1; c >= channels_; --c) {
      lower(c);
      freeChannels_.push_back(c);
    }
    channels_ = got;
    if (freeChannels_.empty()) return -1;
  }
  const int c = freeChannels_.back();
  freeChannels_.pop_back();
  return c;
}

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. Muting leaves v.volume as it is, and
// unmuting brings it back.
void SdlAudioBackend::applyVolume(const Voice& v) const {
  Mix_Volume(v.channel, v.mute ? 0 : static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Halts what the voice's channel plays and lets go of its sound; the channel stays the voice's.
void SdlAudioBackend::release(Voice& v) {
  // The halt comes first: the tail and the sound's samples may be in the mixer's hands until then,
  // and the sound may be evicted once its users count drops to 0.
  if (v.channel >= 0) {
    Mix_HaltChannel(v.channel);  // runs the finished callback at once, on this thread
    lower(v.channel);
  }
  if (v.tail) Mix_FreeChunk(v.tail);
  v.tail = nullptr;
  v.stream.reset();  // its effect went with the halt
  if (v.sound) --v.sound->users;
  v.sound = nullptr;
}

// Plays v.sound from clipOffset, in seconds of the clip at normal speed. The voice must have a
// channel, a sound and no tail yet. False means nothing plays, and the caller then has to give up
// the voice.
bool SdlAudioBackend::play(Voice& v, double clipOffset) {
  Mix_Chunk* chunk = v.sound->chunk;
  if (clipOffset > 0) {
    // The rest of the clip from clipOffset, in the (resampled) sound's own samples.
    const double outSeconds = clipOffset / v.pitch;
    // Offset 3 at pitch 1.5 is 2 seconds of output: 44100 frames at 22050 Hz, or 88200 bytes at 2
    // bytes a frame. Rounding down before multiplying keeps the cut on a frame boundary.
    const auto bytes = static_cast<Uint32>(std::floor(outSeconds * frequency_)) * static_cast<Uint32>(frameBytes_);
    if (bytes >= chunk->alen) {
      if (!v.loop) return false;
      clipOffset = 0;
    } else if (bytes > 0) {
      // The tail shares the sound's samples, so it is valid only while the voice counts among the
      // sound's users.
      v.tail = Mix_QuickLoad_RAW(chunk->abuf + bytes, chunk->alen - bytes);
      if (v.tail)
        chunk = v.tail;
      else
        clipOffset = 0;
    }
  }
  lower(v.channel);
  applyVolume(v);
  // A looping clip resumed mid-way plays its tail once, then loops whole (see update).
  const int loops = v.loop && !v.tail ? -1 : 0;
  if (Mix_PlayChannel(v.channel, chunk, loops) < 0) {
    Log::error("sound '" + v.clip->path + "' cannot be played: " + Mix_GetError());
    return false;
  }
  // Mix_Pause(-1) reaches only channels playing at the time, so a sound started during a pause has
  // to be paused by itself.
  if (paused_) Mix_Pause(v.channel);
  v.startedAt = clock();
  v.offset = clipOffset;
  return true;
}

// Starts a clip on a source, replacing what it played or was waiting to play. A source that
// already has a voice keeps its channel. Every path that cannot play ends with the voice gone, so
// the old sound does not play on.
void SdlAudioBackend::start(AudioSourceId id, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                            bool loop, bool mute) {
  // A clip of no length (a damaged file loaded as silence among them) has nothing to play.
  if (!clip || !(clip->length > 0)) {
    stop(id);
    return;
  }
  if (!deviceOpen()) {
    // Removes an earlier request of the same source, so waiting_ holds at most one entry per id.
    stop(id);
    if (device_) waiting_.push_back({id, clip, volume, pitch, loop, mute});
    return;
  }
  const int step = pitchStep(pitch);
  std::unique_ptr<SdlMusicStream> stream = streamFor(*clip, step, loop);
  Sound* s = stream ? nullptr : sound(*clip, step);
  if (!stream && !s) {
    stop(id);
    return;
  }
  Voice& v = voices_[id];
  if (v.channel >= 0)
    release(v);
  else
    v.channel = takeChannel();
  if (v.channel < 0) {
    // Removes the entry that voices_[id] has just made, so voices left in the map have a channel.
    voices_.erase(id);
    return;
  }
  v.clip = clip;
  v.volume = volume;
  // Kept as the rounded step rather than the pitch asked for, so that position() matches the speed
  // heard.
  v.pitch = static_cast<float>(step) / kUnitPitchStep;
  v.loop = loop;
  v.mute = mute;
  if (stream) {
    v.stream = std::move(stream);
    if (!playStream(v)) stop(id);
    return;
  }
  v.sound = s;
  ++s->users;
  s->lastUsed = ++uses_;
  if (!play(v, 0)) stop(id);
}

// Null sends start() to the decoded cache instead. Streams are for unit pitch only, as pitched
// sounds are resampled whole.
std::unique_ptr<SdlMusicStream> SdlAudioBackend::streamFor(const AudioClip& clip, int step, bool loop) const {
  if (step != kUnitPitchStep || clip.length < kStreamSeconds || clip.file.empty()) return nullptr;
  return SdlMusicStream::open(clip.file, frequency_, format_, deviceChannels_, loop);
}

bool SdlAudioBackend::playStream(Voice& v) {
  lower(v.channel);
  applyVolume(v);
  if (!v.stream->play(v.channel)) {
    Log::error("sound '" + v.clip->path + "' cannot be played: " + Mix_GetError());
    return false;
  }
  if (paused_) Mix_Pause(v.channel);
  v.startedAt = clock();
  v.offset = 0;
  return true;
}

// Tails are not added: they point into samples already counted.
std::size_t SdlAudioBackend::decodedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, s] : sounds_) bytes += s->chunk->alen;
  return bytes;
}

// Drops both a waiting request and a voice, and does nothing for an unknown id.
void SdlAudioBackend::stop(AudioSourceId id) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [id](const Waiting& w) { return w.id == id; }),
                 waiting_.end());
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  release(v);
  if (v.channel >= 0) freeChannels_.push_back(v.channel);
  voices_.erase(it);
}

void SdlAudioBackend::setVolume(AudioSourceId id, float volume) {
  if (Waiting* w = waiting(id)) w->volume = volume;
  // A voice that has ended but that update() has not yet removed is left alone.
  if (Voice* v = find(id); v && isPlaying(id)) {
    v->volume = volume;
    applyVolume(*v);
  }
}

void SdlAudioBackend::setMute(AudioSourceId id, bool mute) {
  if (Waiting* w = waiting(id)) w->mute = mute;
  if (Voice* v = find(id); v && isPlaying(id)) {
    v->mute = mute;
    applyVolume(*v);
  }
}

// Swaps the voice to another copy of its clip and resumes at the same point. A streamed clip
// becomes a decoded one here and stays so, even if the pitch later returns to 1.
void SdlAudioBackend::setPitch(AudioSourceId id, float pitch) {
  if (Waiting* w = waiting(id)) w->pitch = pitch;
  Voice* v = find(id);
  if (!v || !isPlaying(id)) return;
  const int step = pitchStep(pitch);
  // Compared in steps, so a change too small to alter the step does not restart the sound.
  if (step == static_cast<int>(std::lround(v->pitch * kUnitPitchStep))) return;
  Sound* s = sound(*v->clip, step);
  if (!s) return;
  // Speed changes take effect where the clip is now: the new sound resumes from that point.
  const double at = position(id);
  // The position has to be read before this: release() clears the sound and stream, after which
  // position() returns 0.
  release(*v);
  v->sound = s;
  ++s->users;
  s->lastUsed = ++uses_;
  v->pitch = static_cast<float>(step) / kUnitPitchStep;
  if (!play(*v, at)) stop(id);
}

bool SdlAudioBackend::isPlaying(AudioSourceId id) const {
  if (waiting(id)) return true;
  const Voice* v = find(id);
  if (v && v->stream) return !v->stream->ended();
  // A looping voice counts as playing even with its flag up, because its tail may have ended
  // before update() starts the whole clip.
  return v && v->sound && (v->loop || !finished(v->channel));
}

double SdlAudioBackend::position(AudioSourceId id) const {
  const Voice* v = find(id);
  if (!v || !isPlaying(id)) return 0;
  const double length = v->clip->length;
  // Started at 3 with pitch 1.5, after 2 seconds of clock time this gives 3 + 2 * 1.5 = 6.
  const double at = v->offset + (clock() - v->startedAt) * v->pitch;
  if (length <= 0) return 0;
  return v->loop ? std::fmod(at, length) : std::min(at, length);
}

// Needs to be called regularly: it restarts loops after a tail and frees the channels of ended
// voices.
void SdlAudioBackend::update(float) {
  if (!deviceOpen()) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // A stream's channel loops its carrier: its end is the stream's.
    if (v.stream ? !v.stream->ended() : !finished(v.channel)) {
      ++it;
      continue;
    }
    if (v.loop && v.sound) {
      // The tail after a pitch change has ended: loop the whole clip from here on.
      if (v.tail) Mix_FreeChunk(v.tail);
      v.tail = nullptr;
      // play() lowers the flag and starts the time again from 0. If it fails, the voice is removed
      // below like one that has ended.
      if (play(v, 0)) {
        ++it;
        continue;
      }
    }
    release(v);
    freeChannels_.push_back(v.channel);
    it = voices_.erase(it);
  }
}

// Works before the device is open too: the clock stops, and sounds started later are paused as
// they begin. Repeated calls with the same value return early, so pausedAt_ is not overwritten.
void SdlAudioBackend::setPaused(bool paused) {
  if (paused == paused_) return;
  const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  if (paused) {
    pausedAt_ = now;
    if (open_) Mix_Pause(-1);
  } else {
    pausedTotal_ += now - pausedAt_;
    if (open_) Mix_Resume(-1);
  }
  paused_ = paused;
}

}  // namespace pc
