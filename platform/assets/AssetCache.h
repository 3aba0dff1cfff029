#pragma once
// Assets under the assets folder, loaded once per world and shared: sprites, audio clips, state
// machines, object templates, data assets. Each kind registers its loader once; asset paths are
// relative to the assets folder and may not leave it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/base/Result.h"

namespace pc {

class AssetCache {
 public:
  template <class A>
  using Loader = std::function<Result<std::shared_ptr<A>>(std::string_view assetPath, AssetCache&)>;

  explicit AssetCache(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }

  // The file behind an asset path, refusing absolute paths and paths that climb out of the
  // assets folder.
  Result<std::filesystem::path> resolve(std::string_view assetPath) const;
  Result<std::string> readText(std::string_view assetPath, std::size_t maxBytes) const;

  template <class A>
  Result<std::shared_ptr<A>> get(std::string_view assetPath) {
    const Key key{std::type_index(typeid(A)), std::string(assetPath)};
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<A>(it->second);
    auto& loaders = loaderTable();
    auto lit = loaders.find(std::type_index(typeid(A)));
    if (lit == loaders.end())
      return Result<std::shared_ptr<A>>::fail("no loader for the asset kind of '" + key.second + "'");
    auto loaded = (*static_cast<Loader<A>*>(lit->second.get()))(assetPath, *this);
    if (!loaded.ok()) return loaded;
    cache_.emplace(key, loaded.value());
    return loaded;
  }

  template <class A>
  static void registerLoader(Loader<A> loader) {
    loaderTable()[std::type_index(typeid(A))] =
        std::shared_ptr<void>(new Loader<A>(std::move(loader)), [](void* p) { delete static_cast<Loader<A>*>(p); });
  }

  void clear() { cache_.clear(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<std::type_index, std::shared_ptr<void>>& loaderTable();

  std::filesystem::path root_;
  std::map<Key, std::shared_ptr<void>> cache_;
};

}  // namespace pc
