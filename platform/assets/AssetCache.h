#pragma once
// Assets under the assets folder, loaded once per world and shared: sprites, audio clips, state
// machines, object templates, data assets. Each kind registers its loader once; asset paths are
// relative to the assets folder and may not leave it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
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

  // Drops one loaded asset, so the next get() loads it again (a stand-in for a file that was
  // still on its way, once the file is there).
  template <class A>
  void forget(std::string_view assetPath) {
    cache_.erase(Key{std::type_index(typeid(A)), std::string(assetPath)});
  }

  void clear() { cache_.clear(); }

  // Files still on their way (the web page fetches its music after the first frame): a file
  // named here is neither there nor missing, so loaders hand out a stand-in without a word and
  // whoever holds one asks again once the file has landed or is known never to come. Asset
  // paths name the file itself (its Ogg twin, where that is what ships). Kept across clear().
  void expectLater(std::string_view assetPath);
  bool arriving(std::string_view assetPath) const { return arriving_.find(assetPath) != arriving_.end(); }
  void arrived(std::string_view assetPath);
  void neverArrived(std::string_view assetPath, std::string why);
  // Why a file expected later never came; empty when it came or was never expected.
  std::string lostReason(std::string_view assetPath) const;

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<std::type_index, std::shared_ptr<void>>& loaderTable();

  std::filesystem::path root_;
  std::map<Key, std::shared_ptr<void>> cache_;
  std::set<std::string, std::less<>> arriving_;
  std::map<std::string, std::string, std::less<>> lost_;
};

}  // namespace pc
