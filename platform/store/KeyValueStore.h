#pragma once
// The persisted store of integers and texts by key.
//
// Every value lives in memory: reads never touch the disk, and writes are held as pending
// changes until flush() writes them all in one transaction. So a write that was not flushed is
// lost if the process dies, and a flush costs one durable commit however many keys changed.
// The destructor does not flush: the owner flushes on quit.
//
// On disk it is one SQLite file (WAL journal, synchronous=FULL: a commit that returned survives
// a power cut) with a single table. A file that SQLite says is damaged (not a database,
// malformed, failed its checks) is never overwritten or deleted: it is renamed to
// "<name>.corrupt-<N>" (first free N), an error line names both paths, and the store starts
// from defaults in a new file. A file that merely cannot be used now (locked by another
// program, a full disk, read-only) is left exactly as it is: the store reads what it can from
// it and runs in memory for the session, and says so in one error line.
//
// Main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace pc {

namespace detail {
class StoreDatabase;
}

class KeyValueStore {
 public:
  struct Entry {
    std::string key;
    bool isInt = false;
    int intValue = 0;  // when isInt
    std::string text;  // when !isInt
  };

  // Counters read from the database connection, for tests, tools and benchmarks.
  struct WriteStats {
    std::uint64_t commits = 0;    // transactions committed since the store was opened
    std::int64_t rowChanges = 0;  // rows inserted, updated or deleted by those transactions
  };

  // Opens (or creates, with its folders) the store file and loads every value. Never fails: a
  // bad file is moved aside as described above; when no file can be used at all the store runs
  // in memory for this session and says so in an error line.
  static std::unique_ptr<KeyValueStore> openFile(const std::filesystem::path& file);
  // A store that starts empty and is never written to disk, through the same database code.
  static std::unique_ptr<KeyValueStore> inMemory();
  // Every key of the file, sorted by key, read without writing, moving or creating anything
  // (a missing file has none). Fails, saying why, on a damaged file or one that cannot be read.
  static Result<std::vector<Entry>> readFile(const std::filesystem::path& file);

  // Moves the file and its "-wal" / "-shm" companions aside to "<name>.reset-<N>" (first free N;
  // nothing is overwritten or deleted), so the next open starts from defaults. Succeeds when
  // there is nothing to move. The file must not be open.
  static Status resetFile(const std::filesystem::path& file);

  // "$XDG_DATA_HOME/petcare" when that is set to an absolute path, else "~/.local/share/petcare".
  static std::filesystem::path defaultDataDir();
  // defaultDataDir() / "store.sqlite3".
  static std::filesystem::path defaultFile();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key holds either an integer or a text. Reading the other type gives the fallback.
  int getInt(std::string_view key, int fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  bool hasKey(std::string_view key) const;
  // The key's integer; nullopt when the key is absent or holds a text.
  std::optional<int> findInt(std::string_view key) const;

  // Setting a key replaces its value and its type. Setting the value it already has is no change.
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string value);
  void deleteKey(std::string_view key);
  // Counts the key up by one, up to INT_MAX; a key that holds no count (no integer, or one
  // below 0) starts again at 1.
  // Written to a file, the flush counts up the file's own value under its write lock, so two
  // copies of the game counting at once both land; reads then see what the file holds.
  void incrementInt(std::string_view key);

  // Writes every pending change in one transaction; does nothing when nothing is pending. On
  // failure the changes stay pending (the next flush tries them again) and the error carries
  // the database's message. A file another program holds locked is waited for a few
  // milliseconds only (the frame must go on): the flush fails as busy and retryDue() says when
  // to try again.
  Status flush();
  // Moves what the write-ahead log holds into the file and cuts the log to nothing, so that the
  // file alone holds every value (for copying it elsewhere). Fails, saying why, when another
  // connection keeps the log in use; nothing to do for a store in memory.
  Status checkpoint();
  // Keys whose change has not reached the disk yet.
  std::size_t pendingCount() const { return pending_.size() + increments_.size(); }
  // Whether the last flush met a busy file, changes are still pending and a second has passed.
  bool retryDue() const;
  // How long flushes wait for another program's lock from now on (the last flush before the
  // game ends may wait longer than a frame's).
  void setBusyWait(std::chrono::milliseconds wait);

  // Every key with its value, sorted by key (byte order).
  std::vector<Entry> entries() const;

  // The file this store writes to; empty when it runs in memory.
  const std::filesystem::path& file() const { return file_; }
  WriteStats writeStats() const;

 private:
  struct Value {
    bool isInt = false;
    int intValue = 0;
    std::string text;
    bool operator==(const Value&) const = default;
  };
  using ValueMap = std::map<std::string, Value, std::less<>>;
  static std::unique_ptr<KeyValueStore> withValues(std::unique_ptr<detail::StoreDatabase> db, std::vector<Entry> rows,
                                                   std::filesystem::path file);

  KeyValueStore(std::unique_ptr<detail::StoreDatabase> db, ValueMap values, std::filesystem::path file);
  void put(std::string_view key, Value value);
  bool dropIncrement(std::string_view key);  // whether a count was pending

  std::unique_ptr<detail::StoreDatabase> db_;
  ValueMap values_;                                                   // what reads see
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete the key
  std::map<std::string, int, std::less<>> increments_;                // key: times to add one
  std::filesystem::path file_;
  bool busy_ = false;  // the last flush met a file locked by another connection
  std::chrono::steady_clock::time_point lastBusyTry_;
};

}  // namespace pc
