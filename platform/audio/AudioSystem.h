#pragma once
// The world's audio service: owns the backend that plays the audio sources' voices, hands out
// source ids, starts delayed plays when they are due and plays that waited for their clip's file
// (AssetCache::expectLater) once it lands, and tells the backend about app pauses.
// Its first backend comes from the process's default backend factory, which a backend module
// registers (PC_REGISTER_DEFAULT_AUDIO_BACKEND; the headless one does): the engine core builds
// none itself. The front end swaps in its device backend with setBackend.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace pc {

class AssetCache;
class AudioClip;
class AudioSource;
class World;
struct Time;

// Makes the backend of a world's audio system; given the world's clock.
using AudioBackendFactory = std::function<std::unique_ptr<AudioBackend>(const Time&)>;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // The factory every new world's audio system starts with. Without one, worlds start silent
  // (nothing ever plays) and say so in the log.
  static void setDefaultBackend(AudioBackendFactory factory);

  AudioBackend& backend() { return *backend_; }
  // Call before anything plays: voices playing on the old backend end with it. Null is refused.
  void setBackend(std::unique_ptr<AudioBackend> backend);

  AudioSourceId newSourceId() { return ++lastId_; }
  // The source's delayed play is checked in each audio update from now on until it starts or is
  // cancelled (AudioSource keeps the due time).
  void watchDelayedStart(const Handle<AudioSource>& source) { delayed_.push_back(source); }
  // For a source about to play: true when its clip is a stand-in whose file is on its way
  // (AudioClip::awaiting), the source then waiting for it. Once the file is no longer on its way
  // the source's clip is swapped for the real one, or for silence when the file never came (said
  // once per sound).
  bool startMustWait(AudioSource& source);

  void lateUpdate(World& world, float dt) override;
  void pausedChanged(World& world, bool paused) override;

 private:
  void startDelayed(World& world);
  void startLanded(World& world);
  std::shared_ptr<const AudioClip> landedClip(AssetCache& assets, const AudioClip& standIn);
  bool clipArriving(AssetCache& assets, AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;
  AudioSourceId lastId_ = 0;
  std::vector<Handle<AudioSource>> delayed_, delayedKeep_;
  std::vector<Handle<AudioSource>> waiting_, waitingKeep_;  // sources waiting for a clip's file
  std::set<std::string> lost_;                              // sounds whose file never came, said
};

struct DefaultAudioBackendRegistration {
  explicit DefaultAudioBackendRegistration(AudioBackendFactory factory) {
    AudioSystem::setDefaultBackend(std::move(factory));
  }
};

}  // namespace pc

// In the backend's own source file: PC_REGISTER_DEFAULT_AUDIO_BACKEND(Headless, factory).
#define PC_REGISTER_DEFAULT_AUDIO_BACKEND(Name, ...) \
  static const ::pc::DefaultAudioBackendRegistration pcDefaultAudioBackend_##Name(__VA_ARGS__)
