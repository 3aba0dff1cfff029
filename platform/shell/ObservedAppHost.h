#pragma once
// Wraps the process host of a run so that every address the game opens reaches the world's
// observers (the trace's "open-url" lines) before the host acts on it. The host is handed to the
// world at construction, so the world is attached afterwards.
#include <functional>
#include <memory>
#include <optional>

#include "platform/host/AppHost.h"

namespace pc {

class World;

class ObservedAppHost final : public AppHost {
 public:
  explicit ObservedAppHost(std::unique_ptr<AppHost> inner) : inner_(std::move(inner)) {}

  void attach(World& world) { world_ = &world; }

  void keepScreenAwake(bool on) override { inner_->keepScreenAwake(on); }
  Status openUrl(std::string_view url) override;
  bool kioskMode() const override { return kiosk_; }
  bool fullscreen() const override { return window_ && window_->isFullscreen(); }
  void setFullscreen(bool on) override {
    if (window_) window_->switchFullscreen(on);
  }

  void setKiosk(bool on) { kiosk_ = on; }
  // The window's side of fullscreen, once the window exists (none headless).
  struct Window {
    std::function<bool()> isFullscreen;
    std::function<void(bool)> switchFullscreen;
  };
  void setWindow(Window window) { window_ = std::move(window); }

 private:
  std::unique_ptr<AppHost> inner_;
  World* world_ = nullptr;
  bool kiosk_ = false;
  std::optional<Window> window_;
};

}  // namespace pc
