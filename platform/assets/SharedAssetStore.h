#pragma once
// Parsed descriptions kept for the whole process (scenes, templates, state machines, clips, data
// assets), so a scene switch does not read and check again what an earlier load of any world
// already built. Only kinds that are immutable once loaded are kept (AssetCache::Sharing).
//
// An entry remembers every file its load read, nested assets included, with each file's stamp
// (size, modification time, inode); an asset cache serves it only while every one of them is
// unchanged, so an edited file is read again on the next scene load. A file modified less than
// kSettleSeconds before it was read is never kept: the clock that stamps files ticks coarsely,
// and an edit in the same tick would look unchanged.
//
// Single-threaded, like asset loading.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>

namespace pc {

struct FileStamp {
  std::int64_t size = -1;  // -1: the file could not be read
  std::int64_t modifiedNs = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;

  // The file's stamp now; size -1 when it is missing.
  static FileStamp of(const std::string& file);
  // Whether the file changed too recently to tell a later edit from this version.
  bool settled() const;
};

// The files one load read, each once, by path.
struct FileList {
  std::map<std::string, FileStamp> files;
  // False once the load, or one nested in it, said something each world must hear again.
  bool shareable = true;
  void add(const std::string& file, const FileStamp& stamp);
  void addAll(const FileList& other);
  bool settled() const;
};

class SharedAssetStore {
 public:
  static constexpr double kSettleSeconds = 2.0;

  // (asset kind, assets folder, asset path)
  using Key = std::tuple<std::type_index, std::string, std::string>;
  struct Entry {
    std::shared_ptr<void> value;
    std::shared_ptr<const FileList> read;
  };

  static SharedAssetStore& instance();

  // The kept entry, or null; the caller checks its files.
  const Entry* find(const Key& key) const;
  void keep(Key key, Entry entry);
  void forget(const Key& key);
  // Drops everything (a cold start for benchmarks and tests).
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<Key, Entry> entries_;
};

}  // namespace pc
