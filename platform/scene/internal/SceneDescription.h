#pragma once
// A scene file read and checked: its root object descriptions and the document they point
// into. Immutable once made, so the asset cache keeps one per scene file for the process and a
// scene switch that has met the file before builds straight from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Result.h"
#include "platform/scene/ObjectDescription.h"

namespace pc {

class AssetCache;

class SceneDescription {
 public:
  // Checks a scene's JSON text; `file` names it in messages, templates load through `assets`.
  static Result<std::shared_ptr<SceneDescription>> parse(std::string file, std::string_view text, AssetCache& assets);

  SceneDescription(const SceneDescription&) = delete;
  SceneDescription& operator=(const SceneDescription&) = delete;

  const std::string& file() const { return file_; }
  const std::vector<ObjectDescription>& roots() const { return roots_; }

 private:
  explicit SceneDescription(std::string file) : file_(std::move(file)) {}
  std::string file_;
  Json document_;  // roots_ point into it
  std::vector<ObjectDescription> roots_;
};

}  // namespace pc
