#pragma once
// Scenes held as JSON texts in memory, by name: fixtures for tests and generated scenes for
// tools. Templates, data assets and sprites they name still come from the world's assets.
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/SceneSource.h"

namespace pc {

class InlineSceneSource : public SceneSource {
 public:
  // Adds or replaces a scene.
  void add(std::string name, std::string jsonText) { scenes_[std::move(name)] = std::move(jsonText); }

  bool hasScene(std::string_view name) const override { return scenes_.find(name) != scenes_.end(); }
  Status instantiate(std::string_view name, World& world) override;

 private:
  std::map<std::string, std::string, std::less<>> scenes_;
};

}  // namespace pc
