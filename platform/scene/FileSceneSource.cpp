/*
 * Turns a scene name into new objects in a world along one of two routes. The name taken from the
 * file given to forFile is read from disk and parsed afresh on each call; other names must pass
 * plainName and come from the world's asset cache. hasScene and instantiate test in the same
 * order, so the single file wins over an asset scene of the same name.
 */
#include "platform/scene/FileSceneSource.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/assets/AssetRoot.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/internal/DescriptionJson.h"
#include "platform/scene/internal/SceneBuilder.h"
#include "platform/scene/internal/SceneDescription.h"

namespace pc {
namespace {

// A scene name is a plain file name: no folders, nothing that could climb out of scenes/.
bool plainName(std::string_view name) {
  // The length 3 keeps the NUL in the set, which a plain literal would end before. "Menu.old"
  // passes, while "", ".." and "a/b" fail.
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

FileSceneSource::FileSceneSource(std::filesystem::path assetRoot)
    : root_(assetRoot.empty() ? AssetRoot::standard() : std::move(assetRoot)) {}

std::unique_ptr<FileSceneSource> FileSceneSource::forFile(std::filesystem::path sceneFile,
                                                          std::filesystem::path assetRoot) {
  auto source = std::make_unique<FileSceneSource>(std::move(assetRoot));
  // The stem drops only the last extension, so "x/Demo.v2.json" is served as "Demo.v2"; it must be
  // taken before sceneFile is moved from.
  source->fileName_ = sceneFile.stem().string();
  source->file_ = std::move(sceneFile);
  return source;
}

std::string FileSceneSource::assetPath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

bool FileSceneSource::hasScene(std::string_view name) const {
  if (!fileName_.empty() && name == fileName_) return true;
  if (!plainName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / assetPath(name), ec);
}

Status FileSceneSource::instantiate(std::string_view name, World& world) {
  if (!fileName_.empty() && name == fileName_) {
    const std::string shown = file_.string();
    std::error_code ec;
    // Asking for the size first keeps an oversized file from being read into memory, and the
    // error_code overload turns a missing file into a Status instead of an exception.
    const auto size = std::filesystem::file_size(file_, ec);
    if (ec) return Status::fail("cannot read scene file '" + shown + "': " + ec.message());
    if (size > description::kMaxBytes)
      return Status::fail(shown + ": file is " + std::to_string(size) + " bytes, more than the limit of " +
                          std::to_string(description::kMaxBytes));
    std::ifstream in(file_, std::ios::binary);
    if (!in) return Status::fail("cannot open scene file '" + shown + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return SceneLoader::load(world, shown, text.str());
  }
  if (!plainName(name)) return Status::fail("'" + std::string(name) + "' is not a scene name");
  const std::string path = assetPath(name);
  auto description = world.assets().get<SceneDescription>(path);
  if (!description.ok()) return description.failure();
  SceneBuilder builder(world);
  return builder.buildScene(path, description.value()->roots());
}

}  // namespace pc
