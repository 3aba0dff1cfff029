#pragma once
// Assets under the assets folder, loaded once per world and shared: sprites, audio clips, state
// machines, object templates, data assets. Each kind registers its loader once; asset paths are
// relative to the assets folder and may not leave it.
//
// Kinds registered as Sharing::Process are immutable once loaded and are also kept for the whole
// process (SharedAssetStore): a world, or the same world after clear(), takes them from there
// without reading them again while every file their load read is unchanged. Failed loads are
// never kept, so a broken file fails with its message every time it is asked for.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/SharedAssetStore.h"
#include "platform/base/Result.h"

namespace pc {

class AssetCache {
 public:
  template <class A>
  using Loader = std::function<Result<std::shared_ptr<A>>(std::string_view assetPath, AssetCache&)>;
  enum class Sharing { PerWorld, Process };

  explicit AssetCache(std::filesystem::path root) : root_(std::move(root)), rootText_(root_.string()) {}

  const std::filesystem::path& root() const { return root_; }

  // The file behind an asset path, refusing absolute paths and paths that climb out of the
  // assets folder. A loader reads only files it resolved here (they are what its result depends on).
  Result<std::filesystem::path> resolve(std::string_view assetPath) const;
  Result<std::string> readText(std::string_view assetPath, std::size_t maxBytes) const;

  template <class A>
  Result<std::shared_ptr<A>> get(std::string_view assetPath) {
    const std::type_index kind(typeid(A));
    if (std::shared_ptr<void> known = lookup(kind, assetPath)) return std::static_pointer_cast<A>(known);
    auto& loaders = loaderTable();
    auto lit = loaders.find(kind);
    if (lit == loaders.end())
      return Result<std::shared_ptr<A>>::fail("no loader for the asset kind of '" + std::string(assetPath) + "'");
    if (lit->second.sharing == Sharing::Process)
      if (std::shared_ptr<void> kept = takeShared(kind, assetPath)) return std::static_pointer_cast<A>(kept);
    beginLoad();
    auto loaded = (*static_cast<Loader<A>*>(lit->second.loader.get()))(assetPath, *this);
    FileList read = endLoad();
    if (!loaded.ok()) return loaded;
    remember(kind, assetPath, loaded.value(), std::move(read), lit->second.sharing);
    return loaded;
  }

  template <class A>
  static void registerLoader(Loader<A> loader, Sharing sharing = Sharing::PerWorld) {
    loaderTable()[std::type_index(typeid(A))] = {
        std::shared_ptr<void>(new Loader<A>(std::move(loader)), [](void* p) { delete static_cast<Loader<A>*>(p); }),
        sharing};
  }

  // Whether assets of kind A are kept for the process.
  template <class A>
  static bool keptForProcess() {
    auto it = loaderTable().find(std::type_index(typeid(A)));
    return it != loaderTable().end() && it->second.sharing == Sharing::Process;
  }

  // A loader for a kind read from one text file of at most `maxBytes`: `parse(assetPath, text,
  // assets)` makes the asset; a file that cannot be read fails with readText's message.
  template <class A, class Parse>
  static void registerTextLoader(std::size_t maxBytes, Parse parse, Sharing sharing) {
    registerLoader<A>(
        [maxBytes, parse](std::string_view path, AssetCache& assets) -> Result<std::shared_ptr<A>> {
          auto text = assets.readText(path, maxBytes);
          if (!text.ok()) return Result<std::shared_ptr<A>>::fail(text.error());
          return parse(path, text.value(), assets);
        },
        sharing);
  }

  // Called by a loader whose result came with a warning (a damaged file shown as empty): the
  // result, and whatever includes it, stays this world's, so the next world warns again.
  void keepForThisWorldOnly();

  // Forgets this world's assets; kinds kept for the process come back from there if unchanged.
  void clear();
  // Forgets what the process keeps too (a cold start, for benchmarks and tests).
  static void clearShared();

 private:
  using Key = std::pair<std::type_index, std::string>;
  struct Registered {
    std::shared_ptr<void> loader;
    Sharing sharing = Sharing::PerWorld;
  };
  struct Entry {
    std::shared_ptr<void> value;
    std::shared_ptr<const FileList> read;
  };
  static std::map<std::type_index, Registered>& loaderTable();

  // A load's files are gathered from the start of its loader to its end; endLoad also adds them
  // to the enclosing load's, even when the load failed (the enclosing result depends on them).
  void beginLoad();
  FileList endLoad();
  // This world's entry, noted as read by a load in progress; null when absent.
  std::shared_ptr<void> lookup(std::type_index kind, std::string_view assetPath);
  // The process's entry when all its files are unchanged, then this world's too; else null.
  std::shared_ptr<void> takeShared(std::type_index kind, std::string_view assetPath);
  void remember(std::type_index kind, std::string_view assetPath, std::shared_ptr<void> value, FileList read,
                Sharing sharing);
  bool unchanged(const FileList& read);

  std::filesystem::path root_;
  std::string rootText_;
  std::map<Key, Entry> cache_;
  // The files read by each load in progress, innermost last (loads nest: a template's templates).
  // Only the thread running the loads touches it: resolve() from another thread (a renderer's or
  // a sound's worker) records nothing.
  struct Loading {
    FileList read;
    const AssetCache* outer = nullptr;  // the cache whose load this thread was running before
  };
  mutable std::vector<Loading> loading_;
  // Files whose stamp was taken since the last clear(), so one switch looks at each file once.
  std::map<std::string, FileStamp> stamped_;
};

}  // namespace pc
