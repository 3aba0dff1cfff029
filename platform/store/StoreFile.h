#pragma once
// The store's SQLite file layer, for KeyValueStore alone: opening and checking a store file,
// the statements a flush needs, and moving files aside. Nothing outside platform/store/
// includes this.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/store/KeyValueStore.h"

namespace pc::detail {

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One open database with the statements a flush needs, prepared once.
class StoreDatabase {
 public:
  explicit StoreDatabase(Connection db) : db_(std::move(db)) {}

  sqlite3* handle() const { return db_.get(); }
  // How long a write waits for a lock another connection holds before it reports busy.
  void setBusyWait(std::chrono::milliseconds wait);

  // Counts commits from here on, and remembers the row counter so that setup writes don't count.
  void startCounting();
  std::uint64_t commits() const { return commits_; }
  std::int64_t changes() const { return sqlite3_total_changes64(db_.get()) - baseChanges_; }

 private:
  Connection db_;  // declared before the statements, so it closes after they are finalized
  std::uint64_t commits_ = 0;
  std::int64_t baseChanges_ = 0;

 public:
  Statement begin, commit, rollback, upsert, remove, increment;
};

// Runs one statement to completion and resets it for the next use; returns the step's code.
int runStatement(sqlite3_stmt* s);

enum class StoreOpenFailure {
  None,
  // The file itself is damaged or not ours: not a database, malformed, failed its integrity
  // check, another schema, a row of no valid type. Only such a file may be moved aside.
  Damaged,
  // The file may be fine but cannot be used now: locked by another program, a full disk,
  // read-only, no permission, out of memory. It must be left exactly as it is.
  Unavailable,
};

struct OpenedStore {
  std::unique_ptr<StoreDatabase> db;  // writable opens only, on success
  std::map<std::string, KeyValueStore::Entry> rows;
  std::string error;
  StoreOpenFailure failure = StoreOpenFailure::None;
  bool busy = false;  // another connection held a lock past the busy timeout
  bool ok() const { return failure == StoreOpenFailure::None; }
};

// How long a flush on the frame's path may wait for another connection's lock: a busy file
// leaves the changes pending for a later try instead of freezing the game.
constexpr std::chrono::milliseconds kFlushBusyWait{4};

// Opens (creating it when missing) a store for reading and writing: checks it, creates the
// table if there is none (safe against another program creating it at the same moment) and
// loads every row. ":memory:" opens an in-memory database.
// Retries until `deadline` when another connection holds the file busy (two copies of the game
// starting at once, one of them switching the journal or creating the table), and never waits
// past it. The database that comes back waits kFlushBusyWait for a lock.
OpenedStore openWritable(const std::string& path, std::chrono::steady_clock::time_point deadline);
// Reads every row without writing, creating or locking anything for longer than the read, and
// waits no longer than `deadline` for a lock; a file in WAL mode is read even where its
// shared-memory index cannot be created, and a file without companions is read as it is,
// creating none.
OpenedStore openReadOnly(const std::string& path, std::chrono::steady_clock::time_point deadline);

// Renames the file and its "-wal"/"-shm" companions to "<file>.<tag>-<N>" for the first N free
// for all of them. Returns the new main path; renames already done are undone on failure.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view tag);
// Whether the file or one of its companions exists.
bool storeFilesPresent(const std::filesystem::path& file);

}  // namespace pc::detail
