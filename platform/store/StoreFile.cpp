#include "platform/store/StoreFile.h"

#include <errno.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace pc::detail {

void StoreDatabase::startCounting() {
  baseChanges_ = sqlite3_total_changes64(db_.get());
  sqlite3_commit_hook(
      db_.get(),
      [](void* counter) {
        ++*static_cast<std::uint64_t*>(counter);
        return 0;  // 0 lets the commit go ahead
      },
      &commits_);
}

int runStatement(sqlite3_stmt* s) {
  int rc;
  do rc = sqlite3_step(s);
  while (rc == SQLITE_ROW);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

namespace {

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// How long one read-only attempt waits at most for a lock another connection holds.
constexpr int kBusyTimeoutMs = 2000;

// The milliseconds left before `deadline`, at least 1 (SQLite takes 0 as "never wait").
int msUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, kBusyTimeoutMs));
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('integer', 'text')),"
    " value NOT NULL CHECK (typeof(value) = type)"
    ") WITHOUT ROWID";

// Only SQLite's own word that the bytes are wrong makes a file damaged; every other failure
// (busy, locked, full, read-only, I/O, permission, memory) may pass and leaves it alone.
StoreOpenFailure classify(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return StoreOpenFailure::Damaged;
    default: return StoreOpenFailure::Unavailable;
  }
}

OpenedStore failed(std::string error, int rc) {
  OpenedStore o;
  o.error = std::move(error);
  o.failure = classify(rc);
  o.busy = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
  return o;
}

OpenedStore damaged(std::string error) {
  OpenedStore o;
  o.error = std::move(error);
  o.failure = StoreOpenFailure::Damaged;
  return o;
}

OpenedStore unavailable(std::string error) {
  OpenedStore o;
  o.error = std::move(error);
  o.failure = StoreOpenFailure::Unavailable;
  return o;
}

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return Statement(s);
}

// Every row of a query as texts (NULL reads as empty), or the failing step's code and message.
struct Rows {
  std::vector<std::vector<std::string>> rows;
  int rc = SQLITE_OK;
  std::string error;
};

Rows query(sqlite3* db, const char* sql) {
  Rows out;
  Statement s = prepare(db, sql);
  if (!s) {
    out.rc = sqlite3_errcode(db);
    out.error = sqlite3_errmsg(db);
    return out;
  }
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    auto& row = out.rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(s.get()); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), c));
      row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s.get(), c))) : "");
    }
  }
  if (rc != SQLITE_DONE) {
    out.rc = rc;
    out.error = sqlite3_errmsg(db);
  }
  return out;
}

// The checks every open makes before it trusts the file: its pages, then its schema. Fills
// `needsTable` when the file holds nothing yet.
std::optional<OpenedStore> checkFile(sqlite3* db, bool& needsTable) {
  // The first read of the header: a file that is not a database fails here.
  const Rows check = query(db, "PRAGMA integrity_check");
  if (check.rc != SQLITE_OK) return failed(check.error, check.rc);
  if (check.rows.empty() || check.rows[0].empty() || check.rows[0][0] != "ok") {
    return damaged("integrity check failed: " +
                   (check.rows.empty() || check.rows[0].empty() ? std::string("no answer") : check.rows[0][0]));
  }
  const Rows objects = query(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  if (objects.rc != SQLITE_OK) return failed("cannot read its schema: " + objects.error, objects.rc);
  needsTable = objects.rows.empty();
  if (needsTable) return std::nullopt;
  // Other tables, indexes or views beside ours (added by another tool) do not make the file
  // damaged; a file without our table is another program's database.
  const std::vector<std::string> ours = {"table", "kv"};
  if (std::find(objects.rows.begin(), objects.rows.end(), ours) == objects.rows.end()) {
    std::string names;
    for (const auto& row : objects.rows) names += (names.empty() ? "" : ", ") + row[0] + " " + row[1];
    return damaged("unexpected schema (" + names + ")");
  }
  const Rows columns = query(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid");
  if (columns.rc != SQLITE_OK) return failed("cannot read its table: " + columns.error, columns.rc);
  const std::vector<std::vector<std::string>> expected = {{"key", "1"}, {"type", "0"}, {"value", "0"}};
  if (columns.rows != expected) return damaged("unexpected columns in table kv");
  return std::nullopt;
}

// A key as it may go into a log line: at most 80 bytes, control bytes as '?'.
std::string printable(std::string_view key) {
  std::string out(key.substr(0, 80));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return key.size() > 80 ? out + "..." : out;
}

// Every row of the table into `out.rows`; a failure comes back as the open's result.
std::optional<OpenedStore> readRows(sqlite3* db, OpenedStore& out) {
  Statement select = prepare(db, "SELECT key, type, value FROM kv");
  if (!select) return failed(sqlite3_errmsg(db), sqlite3_errcode(db));
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const std::string type = typeText ? typeText : "";
    KeyValueStore::Entry e{key, type == "integer", 0, {}};
    // A value this store cannot hold (an integer past int, written by another tool) is one
    // unreadable key, not a damaged file: the key reads as absent and the others are kept.
    if (e.isInt) {
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (sqlite3_column_type(s, 2) != SQLITE_INTEGER || !std::in_range<int>(v)) {
        Log::warning(fmt::format("store: the value of key \"{}\" is not an int; the key is skipped", printable(key)));
        continue;
      }
      e.intValue = static_cast<int>(v);
    } else if (type == "text" && sqlite3_column_type(s, 2) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      e.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
    } else {
      Log::warning(fmt::format("store: the row of key \"{}\" has no valid type; the key is skipped", printable(key)));
      continue;
    }
    out.rows.emplace(std::move(key), std::move(e));
  }
  if (rc != SQLITE_DONE) return failed(sqlite3_errmsg(db), rc);
  return std::nullopt;
}

// Creates the table unless another program just did: the check and the creation happen under
// one write lock, which a second creator waits for (busy timeout) instead of failing.
std::optional<OpenedStore> createTable(sqlite3* db) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed(std::string("cannot create the table: ") + sqlite3_errmsg(db), sqlite3_errcode(db));
  if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    OpenedStore f = failed(std::string("cannot create the table: ") + sqlite3_errmsg(db), sqlite3_errcode(db));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return f;
  }
  return std::nullopt;
}

OpenedStore openWritableOnce(const std::string& path, std::chrono::steady_clock::time_point deadline) {
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection conn(raw);  // a handle comes back even on failure and must be closed
  if (openRc != SQLITE_OK) return failed(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc), openRc);
  sqlite3* db = conn.get();
  sqlite3_busy_timeout(db, msUntil(deadline));
  // Until the file has passed its checks nothing may write to it: no journal mode change, no
  // table, and no checkpoint of a WAL left beside it when a failed attempt closes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) return unavailable("the file is read-only");

  bool needsTable = false;
  if (auto problem = checkFile(db, needsTable)) return std::move(*problem);

  // The file is ours: from here on it may be written.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  const Rows mode = query(db, "PRAGMA journal_mode=WAL");
  if (mode.rc != SQLITE_OK) return failed(mode.error, mode.rc);
  const std::string journal = mode.rows.empty() || mode.rows[0].empty() ? "" : mode.rows[0][0];
  if (journal != "wal" && journal != "memory") {
    Log::warning(fmt::format("store file {}: WAL journal refused (journal mode is \"{}\")", path, journal));
  }
  if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failed(sqlite3_errmsg(db), sqlite3_errcode(db));
  }
  if (needsTable) {
    if (auto problem = createTable(db)) return std::move(*problem);
  }
  OpenedStore out;
  // Read after creating: a copy that created the table first may already have written to it.
  if (auto problem = readRows(db, out)) return std::move(*problem);

  auto store = std::make_unique<StoreDatabase>(std::move(conn));
  store->begin = prepare(db, "BEGIN IMMEDIATE");
  store->commit = prepare(db, "COMMIT");
  store->rollback = prepare(db, "ROLLBACK");
  store->upsert = prepare(db,
                          "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
                          " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  store->remove = prepare(db, "DELETE FROM kv WHERE key = ?1");
  // A value that is no count (not an integer, below 0, past int) starts again from the count.
  store->increment = prepare(db,
                             "INSERT INTO kv (key, type, value) VALUES (?1, 'integer', ?2)"
                             " ON CONFLICT (key) DO UPDATE SET value = CASE WHEN type = 'integer'"
                             " AND value BETWEEN 0 AND 2147483647 THEN min(value + ?2, 2147483647)"
                             " ELSE ?2 END, type = 'integer' RETURNING value");
  if (!store->begin || !store->commit || !store->rollback || !store->upsert || !store->remove || !store->increment) {
    return failed(std::string("cannot prepare statements: ") + sqlite3_errmsg(db), sqlite3_errcode(db));
  }
  store->startCounting();
  store->setBusyWait(kFlushBusyWait);
  out.db = std::move(store);
  return out;
}

}  // namespace

void StoreDatabase::setBusyWait(std::chrono::milliseconds wait) {
  sqlite3_busy_timeout(db_.get(), static_cast<int>(std::max<std::int64_t>(1, wait.count())));
}

OpenedStore openWritable(const std::string& path, std::chrono::steady_clock::time_point deadline) {
  // Some lock upgrades (the switch to WAL on a fresh file) return busy at once instead of
  // waiting, to avoid a deadlock between two connections; try again on a fresh connection
  // until the deadline.
  constexpr auto kPause = std::chrono::milliseconds(25);
  OpenedStore o = openWritableOnce(path, deadline);
  while (o.busy && std::chrono::steady_clock::now() + kPause < deadline) {
    std::this_thread::sleep_for(kPause);
    o = openWritableOnce(path, deadline);
  }
  return o;
}

namespace {

OpenedStore readOnlyAttempt(const std::string& uri, std::chrono::steady_clock::time_point deadline) {
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Connection conn(raw);
  if (openRc != SQLITE_OK) return failed(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc), openRc);
  sqlite3* db = conn.get();
  sqlite3_busy_timeout(db, msUntil(deadline));
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool needsTable = false;
  if (auto problem = checkFile(db, needsTable)) return std::move(*problem);
  OpenedStore out;
  if (!needsTable) {
    if (auto problem = readRows(db, out)) return std::move(*problem);
  }
  return out;
}

// A URI for a file path: every byte that is not plainly safe is percent-encoded, so no part of
// the path can read as a URI parameter.
std::string fileUri(const std::string& path, std::string_view parameters) {
  std::string uri = "file:";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  if (!parameters.empty()) uri += "?" + std::string(parameters);
  return uri;
}

}  // namespace

OpenedStore openReadOnly(const std::string& path, std::chrono::steady_clock::time_point deadline) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return unavailable("there is no file " + path);
  // Without a journal beside it the file alone holds everything (a WAL file is checkpointed and
  // its companions removed when its last connection closes): read it as it is, so that a
  // reader in WAL mode does not create the "-wal" and "-shm" files.
  if (!present(withSuffix(path, "-wal")) && !present(withSuffix(path, "-shm")) &&
      !present(withSuffix(path, "-journal")))
    return readOnlyAttempt(fileUri(path, "immutable=1"), deadline);
  OpenedStore first = readOnlyAttempt(fileUri(path, "mode=ro"), deadline);
  if (first.ok() || first.failure == StoreOpenFailure::Damaged) return first;
  // Where the WAL index cannot be made (full disk, read-only folder), the file alone can still
  // be read as it was at its last checkpoint.
  OpenedStore still = readOnlyAttempt(fileUri(path, "immutable=1"), deadline);
  if (still.ok()) return still;
  return first;
}

namespace {

// 0, or the errno of the failure; EEXIST when `to` exists. Never replaces `to`.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // The file system cannot rename without replacing: check first (a race here needs another
  // process creating the same ".corrupt-N" name at the same moment).
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Result<fs::path> moveAside(const fs::path& file, std::string_view tag) {
  static constexpr std::array<std::string_view, 3> kParts = {"", "-wal", "-shm"};
  std::vector<std::string_view> parts;
  for (auto part : kParts) {
    if (present(withSuffix(file, part))) parts.push_back(part);
  }
  if (parts.empty()) return Result<fs::path>::fail(fmt::format("{} does not exist", file.string()));

  for (int n = 1; n <= 100000; ++n) {
    const fs::path base = withSuffix(file, fmt::format(".{}-{}", tag, n));
    bool taken = false;
    for (auto part : kParts) taken = taken || present(withSuffix(base, part));
    if (taken) continue;
    std::vector<std::string_view> moved;
    int err = 0;
    for (auto part : parts) {
      err = renameNoReplace(withSuffix(file, part), withSuffix(base, part));
      if (err != 0) break;
      moved.push_back(part);
    }
    if (err == 0) return base;
    for (auto part : moved) ::rename(withSuffix(base, part).c_str(), withSuffix(file, part).c_str());
    if (err == EEXIST && moved.empty()) continue;  // taken since we looked: try the next N
    return Result<fs::path>::fail(
        fmt::format("cannot rename {} to {}: {}", file.string(), base.string(), std::strerror(err)));
  }
  return Result<fs::path>::fail(fmt::format("no free name to move {} aside", file.string()));
}

bool storeFilesPresent(const fs::path& file) {
  for (std::string_view part : {"", "-wal", "-shm"})
    if (present(withSuffix(file, part))) return true;
  return false;
}

}  // namespace pc::detail
