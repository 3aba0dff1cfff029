#pragma once
// The world's audio service: owns the backend that plays the audio sources' voices, hands out
// source ids, starts delayed plays when they are due and tells the backend about app pauses.
// Headless by default; the front end swaps in its device backend with setBackend.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace pc {

class AudioSource;
class World;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  // Call before anything plays: voices playing on the old backend end with it. Null is refused.
  void setBackend(std::unique_ptr<AudioBackend> backend);

  AudioSourceId newSourceId() { return ++lastId_; }
  // The source's delayed play is checked in each audio update from now on until it starts or is
  // cancelled (AudioSource keeps the due time).
  void watchDelayedStart(const Handle<AudioSource>& source) { delayed_.push_back(source); }

  void lateUpdate(World& world, float dt) override;
  void pausedChanged(World& world, bool paused) override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  AudioSourceId lastId_ = 0;
  std::vector<Handle<AudioSource>> delayed_, delayedKeep_;
};

}  // namespace pc
