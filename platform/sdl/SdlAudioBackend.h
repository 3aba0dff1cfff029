#pragma once
// Sound through SDL2_mixer: each audio source plays on a mixer channel of its own (channels are
// added as sources need them and handed back when a voice ends). Pitch is a speed change: the
// clip is resampled once per pitch (in steps of 1/64, within 1/8 to 8) and kept. Muting sets the
// channel's volume to 0 and lets the clip play on.
//
// The mixer reports a finished channel on its audio thread; that callback only raises the
// channel's atomic flag, and the main thread reads the flags (isPlaying, update).
//
// One backend may be open at a time: the mixer is process-wide.
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/base/Result.h"

namespace pc {

class AssetCache;

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kMaxChannels = 256;
  static constexpr int kDeviceRate = 22050;  // Hz, the rate of every clip
  static constexpr int kDeviceChannels = 1;

  // Opens the mixer on the first of `drivers` that works ("" is SDL's own choice, which honours
  // SDL_AUDIODRIVER). Empty: SDL's choice, then the dummy driver, so a machine without an audio
  // device still runs every sound (silently, in real time).
  static Result<std::unique_ptr<SdlAudioBackend>> open(const AssetCache& assets, std::vector<std::string> drivers = {});
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
  ~SdlAudioBackend() override;

  void start(AudioSourceId id, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop,
             bool mute) override;
  void stop(AudioSourceId id) override;
  void setVolume(AudioSourceId id, float volume) override;
  void setPitch(AudioSourceId id, float pitch) override;
  void setMute(AudioSourceId id, bool mute) override;
  bool isPlaying(AudioSourceId id) const override;
  double position(AudioSourceId id) const override;
  // Clips at least kLoadAsideSeconds long (the music) are loaded on a thread of their own the
  // first time they are asked for, so no frame waits for a minute of samples; until then they
  // are not ready. Shorter ones always are (and on the page, which has no threads, all are).
  static constexpr double kLoadAsideSeconds = 10;
  bool ready(const AudioClip& clip) override;
  void update(float dt) override;
  void setPaused(bool paused) override;

  const std::string& driver() const { return driver_; }
  int channelsAllocated() const { return channels_; }
  // The mixer channel a source plays on, or -1.
  int channelOf(AudioSourceId id) const;
  // Pitch steps as kept: |pitch| clamped to [1/8, 8], in 64ths.
  static int pitchStep(float pitch);

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> samples;  // owned here for resampled sounds; empty for a loaded file
    int users = 0;
    std::uint64_t lastUsed = 0;
  };
  struct Voice {
    int channel = -1;
    std::shared_ptr<const AudioClip> clip;
    Sound* sound = nullptr;
    Mix_Chunk* tail = nullptr;  // the rest of the clip after a pitch change mid-play
    float volume = 1, pitch = 1;
    bool loop = false, mute = false;
    double startedAt = 0;  // audio clock seconds when the current stretch began
    double offset = 0;     // clip seconds at that moment
  };

  SdlAudioBackend(const AssetCache& assets, std::string driver);
  Sound* sound(const AudioClip& clip, int step);
  // The clip's sound at its own speed from `file`, loaded once; null when it cannot be.
  Sound* unpitched(const AudioClip& clip, const std::string& file);
  int takeChannel();
  void release(Voice& v);
  bool play(Voice& v, double clipOffset);
  void applyVolume(const Voice& v) const;
  double clock() const;
  Voice* find(AudioSourceId id);
  const Voice* find(AudioSourceId id) const;
  void evictSounds();

  const AssetCache& assets_;
  std::string driver_;
  int frequency_ = 44100;
  Uint16 format_ = MIX_DEFAULT_FORMAT;
  int deviceChannels_ = 2;
  int frameBytes_ = 4;
  int channels_ = 0;
  std::vector<int> freeChannels_;
  std::unordered_map<AudioSourceId, Voice> voices_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Sound>> sounds_;
  std::set<std::string> failed_;
  struct Loaded {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // the mixer's, when chunk is null
  };
  std::map<std::string, std::future<Loaded>> loading_;  // by file, loading aside
  std::uint64_t uses_ = 0;
  bool paused_ = false;
  double pausedAt_ = 0, pausedTotal_ = 0;
};

// The backend the desktop front end installs (AudioSystem::setBackend).
Result<std::unique_ptr<AudioBackend>> makeSdlAudioBackend(const AssetCache& assets);

}  // namespace pc
