#pragma once
// Sound through SDL2_mixer: each audio source plays on a mixer channel of its own (channels are
// added as sources need them and handed back when a voice ends). Pitch is a speed change: the
// clip is resampled once per pitch (in steps of 1/64, within 1/8 to 8) and kept. Muting sets the
// channel's volume to 0 and lets the clip play on. A clip of kStreamSeconds or longer at pitch 1
// (the music) is read from its file as it plays (SdlMusicStream) rather than held decoded.
//
// The mixer reports a finished channel on its audio thread; that callback only raises the
// channel's atomic flag, and the main thread reads the flags (isPlaying, update).
//
// The device opens on a thread (SdlAudioDevice) while the first frame is made. Sounds asked for
// meanwhile wait, in order, and start the moment it is open (a tap's sound in the first
// frames is late by the device's start, not lost); they count as playing while they wait. When
// no driver works the backend says so once and is silent.
//
// One backend may be open at a time: the mixer is process-wide.
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/base/Result.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlMusicStream.h"

namespace pc {

class AssetCache;

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kMaxChannels = 256;
  static constexpr int kDeviceRate = SdlAudioDevice::kRate;  // Hz, the rate of every clip
  static constexpr int kDeviceChannels = SdlAudioDevice::kChannels;
  static constexpr double kStreamSeconds = 8;

  // Starts opening the mixer on the first of `drivers` that works ("" is SDL's own choice, which
  // honours SDL_AUDIODRIVER; see SdlAudioDevice). Empty: SDL's choice, then the dummy driver, so
  // a machine without an audio device still runs every sound (silently, in real time). Fails
  // when a device is open already, or when only named drivers are given and none works.
  static Result<std::unique_ptr<SdlAudioBackend>> open(const AssetCache& assets, std::vector<std::string> drivers = {},
                                                       std::function<void()> beforeOpening = {});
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
  void update(float dt) override;
  void setPaused(bool paused) override;

  // Blocks until the device is open (true) or no driver works (false); what was asked for
  // meanwhile starts then.
  bool waitForDevice();
  // The mixer's master volume at 0 (true) or full, now or as soon as the device is open.
  void setMasterMute(bool mute);
  // Empty until the device is open.
  const std::string& driver() const { return driver_; }
  int channelsAllocated() const { return channels_; }
  // The mixer channel a source plays on, or -1.
  int channelOf(AudioSourceId id) const;
  // Bytes of decoded sound held: loaded clips and their pitched copies.
  std::size_t decodedBytes() const;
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
    Mix_Chunk* tail = nullptr;               // the rest of the clip after a pitch change mid-play
    std::unique_ptr<SdlMusicStream> stream;  // instead of `sound` for a streamed clip
    float volume = 1, pitch = 1;
    bool loop = false, mute = false;
    double startedAt = 0;  // audio clock seconds when the current stretch began
    double offset = 0;     // clip seconds at that moment
  };

  // A start asked for before the device was open.
  struct Waiting {
    AudioSourceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1, pitch = 1;
    bool loop = false, mute = false;
  };

  SdlAudioBackend(const AssetCache& assets, std::unique_ptr<SdlAudioDevice> device);
  // Whether the mixer may be called; the first call that finds the device open sets it up.
  bool deviceOpen();
  void attachDevice();
  Waiting* waiting(AudioSourceId id);
  const Waiting* waiting(AudioSourceId id) const;
  Sound* sound(const AudioClip& clip, int step);
  int takeChannel();
  void release(Voice& v);
  bool play(Voice& v, double clipOffset);
  std::unique_ptr<SdlMusicStream> streamFor(const AudioClip& clip, int step, bool loop) const;
  bool playStream(Voice& v);
  void applyVolume(const Voice& v) const;
  double clock() const;
  Voice* find(AudioSourceId id);
  const Voice* find(AudioSourceId id) const;
  void evictSounds();

  const AssetCache& assets_;
  std::unique_ptr<SdlAudioDevice> device_;  // null once no driver worked
  bool open_ = false;
  bool masterMute_ = false;
  std::vector<Waiting> waiting_;  // in the order asked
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
  std::uint64_t uses_ = 0;
  bool paused_ = false;
  double pausedAt_ = 0, pausedTotal_ = 0;
};

}  // namespace pc
