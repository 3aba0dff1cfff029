#pragma once
// Wraps the process host of a run so that every address the game opens reaches the world's
// observers (the trace's "open-url" lines) before the host acts on it. The host is handed to the
// world at construction, so the world is attached afterwards.
#include <memory>

#include "platform/host/AppHost.h"

namespace pc {

class World;

class ObservedAppHost final : public AppHost {
 public:
  explicit ObservedAppHost(std::unique_ptr<AppHost> inner) : inner_(std::move(inner)) {}

  void attach(World& world) { world_ = &world; }

  void keepScreenAwake(bool on) override { inner_->keepScreenAwake(on); }
  Status openUrl(std::string_view url) override;

 private:
  std::unique_ptr<AppHost> inner_;
  World* world_ = nullptr;
};

}  // namespace pc
