#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/SystemRegistry.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessAudioBackend.h"

namespace pc {

AudioSystem::AudioSystem(World& world) : backend_(std::make_unique<HeadlessAudioBackend>(world.time())) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) {
    Log::error("AudioSystem::setBackend: no backend given; keeping the current one");
    return;
  }
  backend_ = std::move(backend);
}

void AudioSystem::lateUpdate(World& world, float dt) {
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
  backend_->update(dt);
}

void AudioSystem::pausedChanged(World&, bool paused) { backend_->setPaused(paused); }

PC_REGISTER_SYSTEM(AudioSystem, 300, [](World& w) { w.addSystem<AudioSystem>(w); });

}  // namespace pc
