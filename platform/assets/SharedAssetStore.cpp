/*
 * Takes file stamps and judges their age, gathers them into per-load lists, and holds finished
 * assets in one process-wide map. The map checks no files itself: keep overwrites, find only looks
 * up, and whether an entry is still current is left to the caller.
 */
#include "platform/assets/SharedAssetStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace pc {

FileStamp FileStamp::of(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  FileStamp s;
  s.size = static_cast<std::int64_t>(st.st_size);
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  return s;
}

bool FileStamp::settled() const {
  if (size < 0) return false;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nowNs = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  // A file changed 1.5 s ago is not settled, one changed 2 s ago is; a modification time in the
  // future gives a negative age, so not settled.
  return static_cast<double>(nowNs - modifiedNs) >= SharedAssetStore::kSettleSeconds * 1e9;
}

void FileList::add(const std::string& file, const FileStamp& stamp) { files.emplace(file, stamp); }

void FileList::addAll(const FileList& other) {
  // insert leaves existing paths alone, so the stamp taken first for a file stays.
  files.insert(other.files.begin(), other.files.end());
  shareable = shareable && other.shareable;
}

bool FileList::settled() const {
  return shareable && std::all_of(files.begin(), files.end(), [](const auto& f) { return f.second.settled(); });
}

SharedAssetStore& SharedAssetStore::instance() {
  static SharedAssetStore store;
  return store;
}

const SharedAssetStore::Entry* SharedAssetStore::find(const Key& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

void SharedAssetStore::keep(Key key, Entry entry) { entries_[std::move(key)] = std::move(entry); }

void SharedAssetStore::forget(const Key& key) { entries_.erase(key); }

void SharedAssetStore::clear() { entries_.clear(); }

}  // namespace pc
