/*
 * Finds and reads files under the assets folder and remembers loaded assets together with the
 * files they came from. Between beginLoad and endLoad each resolved file is stamped and added to
 * the innermost load's list, and a finished load passes its list on to the one around it. remember
 * stores the value with that list in this cache and, where allowed, in a process-wide store.
 * takeShared fetches from that store, but only while the stamps still match the files.
 */
#include "platform/assets/AssetCache.h"

#include <algorithm>
#include <fstream>

namespace pc {

std::map<std::type_index, AssetCache::Registered>& AssetCache::loaderTable() {
  // Built on the first call, so static initialisers in other files can use it whatever order they
  // run in.
  static std::map<std::type_index, Registered> table;
  return table;
}

namespace {

// The cache whose load this thread is running, if any.
thread_local const AssetCache* tLoading = nullptr;

// Whether a relative path is already in normal form: segments that are neither empty, "." nor
// "..". Most asset paths are ("sprites/pets/bunny/head.svg"), and joining those needs no
// normalising, which was a good part of a scene load's path work.
bool plainRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // The bound includes the end of the path so that a trailing slash is noticed: "a/" gives "a" and
  // then an empty segment, and is sent to the slower route.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

Result<std::filesystem::path> AssetCache::resolve(std::string_view assetPath) const {
  if (assetPath.empty()) return Result<std::filesystem::path>::fail("empty asset path");
  std::filesystem::path file;
  if (plainRelative(assetPath)) {
    file = root_ / assetPath;
  } else {
    const std::filesystem::path rel(assetPath);
    if (rel.is_absolute() || rel.has_root_name())
      return Result<std::filesystem::path>::fail("asset path '" + std::string(assetPath) +
                                                 "' must be relative to the assets folder");
    // Normalising folds inner steps first, so only paths that really climb out still contain "..":
    // "a/../b" becomes "b", while "a/../../b" becomes "../b" and fails.
    for (const auto& part : rel.lexically_normal()) {
      if (part == "..")
        return Result<std::filesystem::path>::fail("asset path '" + std::string(assetPath) +
                                                   "' leaves the assets folder");
    }
    file = root_ / rel.lexically_normal();
  }
  // Stamped before the loader reads it: an edit in between shows as a change next time.
  if (tLoading == this) {
    const std::string text = file.string();
    loading_.back().read.add(text, FileStamp::of(text));
  }
  return file;
}

Result<std::string> AssetCache::readText(std::string_view assetPath, std::size_t maxBytes) const {
  auto file = resolve(assetPath);
  if (!file.ok()) return file.failure();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file.value(), ec);
  if (ec) return Result<std::string>::fail("cannot read asset '" + std::string(assetPath) + "': " + ec.message());
  // Checked before opening, so a file over the limit is never read into memory.
  if (size > maxBytes)
    return Result<std::string>::fail("asset '" + std::string(assetPath) + "' is " + std::to_string(size) +
                                     " bytes, more than the limit of " + std::to_string(maxBytes));
  std::ifstream in(file.value(), std::ios::binary);
  if (!in) return Result<std::string>::fail("cannot open asset '" + std::string(assetPath) + "'");
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts the text to what was actually read, in case the file became shorter after its size was
  // taken.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Saves the load that was running on this thread, possibly one of another cache, for endLoad to
// restore. Each call needs its endLoad on the same thread, innermost first.
void AssetCache::beginLoad() {
  loading_.push_back({FileList{}, tLoading});
  tLoading = this;
}

// Passing the files outward makes a state machine depend on its clips' files: if m.json loads
// a.json, the list for m.json holds both, and an edit to either one shows.
FileList AssetCache::endLoad() {
  FileList read = std::move(loading_.back().read);
  tLoading = loading_.back().outer;
  loading_.pop_back();
  if (!loading_.empty()) loading_.back().read.addAll(read);
  return read;
}

void AssetCache::keepForThisWorldOnly() {
  // Marks the innermost load only; outside a load of this cache the call does nothing.
  if (tLoading == this) loading_.back().read.shareable = false;
}

std::shared_ptr<void> AssetCache::lookup(std::type_index kind, std::string_view assetPath) {
  // The type is part of the key, so one path can be cached as several kinds of asset.
  auto it = cache_.find(Key{kind, std::string(assetPath)});
  if (it == cache_.end()) return nullptr;
  // A load that uses an asset already here depends on that asset's files too.
  if (tLoading == this && it->second.read) loading_.back().read.addAll(*it->second.read);
  return it->second.value;
}

// Each file is stamped at most once until clear, so assets that share a file are all judged by the
// same stamp and the disk is asked only once.
bool AssetCache::unchanged(const FileList& read) {
  for (const auto& [file, stamp] : read.files) {
    auto it = stamped_.find(file);
    if (it == stamped_.end()) it = stamped_.emplace(file, FileStamp::of(file)).first;
    if (!(it->second == stamp)) return false;
  }
  return true;
}

std::shared_ptr<void> AssetCache::takeShared(std::type_index kind, std::string_view assetPath) {
  SharedAssetStore& store = SharedAssetStore::instance();
  const SharedAssetStore::Key key{kind, rootText_, std::string(assetPath)};
  const SharedAssetStore::Entry* kept = store.find(key);
  if (!kept) return nullptr;
  if (!unchanged(*kept->read)) {
    // An outdated entry is dropped for the whole process, and null tells the caller there is
    // nothing to reuse.
    store.forget(key);
    return nullptr;
  }
  // The copy holds its own references to the value and its file list, so the lines below do not
  // depend on the pointer into the store.
  const SharedAssetStore::Entry entry = *kept;
  if (tLoading == this) loading_.back().read.addAll(*entry.read);
  cache_.emplace(Key{kind, std::string(assetPath)}, Entry{entry.value, entry.read});
  return entry.value;
}

void AssetCache::remember(std::type_index kind, std::string_view assetPath, std::shared_ptr<void> value, FileList read,
                          Sharing sharing) {
  auto files = std::make_shared<const FileList>(std::move(read));
  // The value is copied here because it may still be moved into the shared store below. An entry
  // already present under this key stays.
  cache_.emplace(Key{kind, std::string(assetPath)}, Entry{value, files});
  if (sharing == Sharing::Process && files->settled())
    SharedAssetStore::instance().keep({kind, rootText_, std::string(assetPath)}, {std::move(value), files});
}

// Forgetting the stamps makes the next takeShared look at the disk again. The process-wide store
// is left alone.
void AssetCache::clear() {
  cache_.clear();
  stamped_.clear();
}

void AssetCache::clearShared() { SharedAssetStore::instance().clear(); }

}  // namespace pc
