#pragma once
// Scenes as files: "<Name>" is assets/scenes/<Name>.json, read through the world's asset cache
// (give the source the same assets folder as the world). forFile() adds one scene file from
// anywhere on disk, served under its file name without the extension, for running a single
// scene (`petcare --headless --scene FILE`); other names still come from the assets folder.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/SceneSource.h"

namespace pc {

class FileSceneSource : public SceneSource {
 public:
  // `assetRoot`: the assets folder; AssetRoot::standard() when empty (as for the world).
  explicit FileSceneSource(std::filesystem::path assetRoot = {});
  static std::unique_ptr<FileSceneSource> forFile(std::filesystem::path sceneFile,
                                                  std::filesystem::path assetRoot = {});

  // The asset path of a named scene: "scenes/<Name>.json".
  static std::string assetPath(std::string_view name);
  // The name forFile() serves its file under; empty for a plain source.
  const std::string& fileSceneName() const { return fileName_; }

  bool hasScene(std::string_view name) const override;
  Status instantiate(std::string_view name, World& world) override;

 private:
  std::filesystem::path root_;
  std::filesystem::path file_;
  std::string fileName_;
};

}  // namespace pc
