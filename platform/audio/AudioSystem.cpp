#include "platform/audio/AudioSystem.h"

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/SystemRegistry.h"
#include "platform/core/World.h"

namespace pc {

namespace {

AudioBackendFactory& defaultFactory() {
  static AudioBackendFactory factory;
  return factory;
}

// What a world plays on when no backend module registered a default: voices end as they start.
class SilentAudioBackend final : public AudioBackend {
 public:
  void start(AudioSourceId, const std::shared_ptr<const AudioClip>&, float, float, bool, bool) override {}
  void stop(AudioSourceId) override {}
  void setVolume(AudioSourceId, float) override {}
  void setPitch(AudioSourceId, float) override {}
  void setMute(AudioSourceId, bool) override {}
  bool isPlaying(AudioSourceId) const override { return false; }
};

std::unique_ptr<AudioBackend> makeDefaultBackend(const Time& time) {
  if (const AudioBackendFactory& factory = defaultFactory()) {
    if (auto backend = factory(time)) return backend;
  }
  Log::error("AudioSystem: no default audio backend is registered; this world is silent");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace

void AudioSystem::setDefaultBackend(AudioBackendFactory factory) { defaultFactory() = std::move(factory); }

AudioSystem::AudioSystem(World& world) : backend_(makeDefaultBackend(world.time())) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) {
    Log::error("AudioSystem::setBackend: no backend given; keeping the current one");
    return;
  }
  backend_ = std::move(backend);
}

void AudioSystem::lateUpdate(World& world, float dt) {
  startDelayed(world);
  startLanded(world);
  backend_->update(dt);
}

void AudioSystem::startDelayed(World& world) {
  // Times are compared with a little slack: frame times are summed in floating point.
  const double now = world.time().frameStartTime + 1e-9;
  delayedKeep_.clear();
  // Starting a source cannot schedule another, but walk a swapped-out list all the same.
  std::swap(delayed_, delayedKeep_);
  for (auto& h : delayedKeep_) {
    AudioSource* s = h.get();
    if (!s || s->delayedUntil_ < 0) continue;
    if (now < s->delayedUntil_) {
      delayed_.push_back(h);
      continue;
    }
    s->delayedUntil_ = -1;
    if (s->isActiveAndEnabled()) s->startNow();
  }
  delayedKeep_.clear();
}

void AudioSystem::startLanded(World& world) {
  if (waiting_.empty()) return;
  AssetCache& assets = world.assets();
  waitingKeep_.clear();
  std::swap(waiting_, waitingKeep_);
  for (auto& h : waitingKeep_) {
    AudioSource* s = h.get();
    if (!s || !s->waitsForClip_) continue;
    if (s->clip && clipArriving(assets, *s)) {
      waiting_.push_back(h);
      continue;
    }
    s->waitsForClip_ = false;
    if (s->isActiveAndEnabled()) s->startNow(false);
  }
  waitingKeep_.clear();
}

// Whether the source's clip is a stand-in whose file is still on its way; a stand-in whose file
// is not is replaced by what landed (or silence) first.
bool AudioSystem::clipArriving(AssetCache& assets, AudioSource& source) {
  if (source.clip->awaiting.empty()) return false;
  if (assets.arriving(source.clip->awaiting)) return true;
  source.clip = landedClip(assets, *source.clip);
  return false;
}

bool AudioSystem::startMustWait(AudioSource& source) {
  if (!clipArriving(source.world().assets(), source)) return false;
  if (!source.waitsForClip_) {
    source.waitsForClip_ = true;
    waiting_.push_back(source.handle<AudioSource>());
  }
  return true;
}

std::shared_ptr<const AudioClip> AudioSystem::landedClip(AssetCache& assets, const AudioClip& standIn) {
  // The cache may still hold the stand-in (one scene's cache lives until the next scene loads).
  auto loaded = assets.get<AudioClip>(standIn.path);
  if (loaded.ok() && !loaded.value()->awaiting.empty()) {
    assets.forget<AudioClip>(standIn.path);
    loaded = assets.get<AudioClip>(standIn.path);
  }
  if (loaded.ok() && loaded.value()->awaiting.empty()) return loaded.value();
  if (lost_.insert(standIn.path).second) {
    std::string why = assets.lostReason(standIn.awaiting);
    if (why.empty()) why = loaded.ok() ? "it is expected again" : loaded.error();
    Log::error("sound '" + standIn.path + "': its file " + standIn.awaiting + " never arrived (" + why +
               "); it plays as silence");
  }
  return std::make_shared<AudioClip>(AudioClip::silence(standIn.path));
}

void AudioSystem::pausedChanged(World&, bool paused) { backend_->setPaused(paused); }

PC_REGISTER_SYSTEM(AudioSystem, 300, [](World& w) { w.addSystem<AudioSystem>(w); });

}  // namespace pc
