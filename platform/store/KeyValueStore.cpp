#include "platform/store/KeyValueStore.h"

#include <errno.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace pc {
namespace detail {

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

  // Counts commits from here on, and remembers the row counter so that setup writes don't count.
  void startCounting() {
    baseChanges_ = sqlite3_total_changes64(db_.get());
    sqlite3_commit_hook(
        db_.get(),
        [](void* counter) {
          ++*static_cast<std::uint64_t*>(counter);
          return 0;  // 0 lets the commit go ahead
        },
        &commits_);
  }
  std::uint64_t commits() const { return commits_; }
  std::int64_t changes() const { return sqlite3_total_changes64(db_.get()) - baseChanges_; }

 private:
  Connection db_;  // declared before the statements, so it closes after they are finalized
  std::uint64_t commits_ = 0;
  std::int64_t baseChanges_ = 0;

 public:
  Statement begin, commit, rollback, upsert, remove;
};

}  // namespace detail

namespace {

using detail::Connection;
using detail::Statement;
using detail::StoreDatabase;

constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateTable =
    "CREATE TABLE kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('integer', 'text')),"
    " value NOT NULL CHECK (typeof(value) = type)"
    ") WITHOUT ROWID";

struct Opened {
  std::unique_ptr<StoreDatabase> db;  // set on success
  std::map<std::string, KeyValueStore::Entry> rows;
  std::string error;
  // The file itself is the problem (not a database, damaged, wrong schema, unreadable), as
  // opposed to a passing condition such as another process holding the lock or a full disk.
  bool fileIsBad = false;
};

bool isFileProblem(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT: return false;
    default: return true;
  }
}

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return Statement(s);
}

// Runs one statement to completion and resets it for the next use; returns the step's code.
int run(sqlite3_stmt* s) {
  int rc;
  do rc = sqlite3_step(s);
  while (rc == SQLITE_ROW);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

Opened failed(std::string error, int rc) {
  Opened o;
  o.error = std::move(error);
  o.fileIsBad = isFileProblem(rc);
  return o;
}

Opened failedFile(std::string error) {
  Opened o;
  o.error = std::move(error);
  o.fileIsBad = true;
  return o;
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

// The file holds our table alone, or nothing yet. Anything else is not a store we wrote.
std::optional<std::string> schemaProblem(sqlite3* db, bool& needsTable) {
  const Rows objects = query(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  if (objects.rc != SQLITE_OK) return "cannot read its schema: " + objects.error;
  needsTable = objects.rows.empty();
  if (needsTable) return std::nullopt;
  if (objects.rows.size() != 1 || objects.rows[0][0] != "table" || objects.rows[0][1] != "kv") {
    std::string names;
    for (const auto& row : objects.rows) names += (names.empty() ? "" : ", ") + row[0] + " " + row[1];
    return "unexpected schema (" + names + ")";
  }
  const Rows columns = query(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid");
  if (columns.rc != SQLITE_OK) return "cannot read its table: " + columns.error;
  const std::vector<std::vector<std::string>> expected = {{"key", "1"}, {"type", "0"}, {"value", "0"}};
  if (columns.rows != expected) return std::string("unexpected columns in table kv");
  return std::nullopt;
}

Opened openDatabase(const std::string& path) {
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection conn(raw);  // a handle comes back even on failure and must be closed
  if (openRc != SQLITE_OK) return failed(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc), openRc);
  sqlite3* db = conn.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file has passed its checks nothing may write to it: no journal mode change, no
  // table, and no checkpoint of a WAL left beside it when a failed attempt closes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) return failedFile("the file is read-only");

  // The first read of the header: a file that is not a database fails here.
  const Rows check = query(db, "PRAGMA integrity_check");
  if (check.rc != SQLITE_OK) return failed(check.error, check.rc);
  if (check.rows.empty() || check.rows[0].empty() || check.rows[0][0] != "ok") {
    return failedFile("integrity check failed: " +
                      (check.rows.empty() || check.rows[0].empty() ? std::string("no answer") : check.rows[0][0]));
  }
  bool needsTable = false;
  if (auto problem = schemaProblem(db, needsTable)) return failedFile(*problem);

  Opened out;
  if (!needsTable) {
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
      if (e.isInt) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (sqlite3_column_type(s, 2) != SQLITE_INTEGER || !std::in_range<int>(v)) {
          return failedFile("the value of key \"" + key + "\" is not an int");
        }
        e.intValue = static_cast<int>(v);
      } else if (type == "text" && sqlite3_column_type(s, 2) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        e.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
      } else {
        return failedFile("the row of key \"" + key + "\" has no valid type");
      }
      out.rows.emplace(std::move(key), std::move(e));
    }
    if (rc != SQLITE_DONE) return failed(sqlite3_errmsg(db), rc);
  }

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
  if (needsTable && sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failed(std::string("cannot create the table: ") + sqlite3_errmsg(db), sqlite3_errcode(db));
  }

  auto store = std::make_unique<StoreDatabase>(std::move(conn));
  store->begin = prepare(db, "BEGIN IMMEDIATE");
  store->commit = prepare(db, "COMMIT");
  store->rollback = prepare(db, "ROLLBACK");
  store->upsert = prepare(db,
                          "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
                          " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
  store->remove = prepare(db, "DELETE FROM kv WHERE key = ?1");
  if (!store->begin || !store->commit || !store->rollback || !store->upsert || !store->remove) {
    return failed(std::string("cannot prepare statements: ") + sqlite3_errmsg(db), sqlite3_errcode(db));
  }
  store->startCounting();
  out.db = std::move(store);
  return out;
}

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

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its companions to "<file>.<tag>-<N><companion suffix>" for the first N
// that is free for all of them. Returns the new main path, or an error when nothing existed or a
// rename failed (renames already done are undone).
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

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreDatabase> db, ValueMap values, fs::path file)
    : db_(std::move(db)), values_(std::move(values)), file_(std::move(file)) {}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  Opened o = openDatabase(":memory:");
  // Only an allocation failure can stop an in-memory database; the store then keeps values in
  // its own map alone, which is all an in-memory store does anyway.
  if (!o.db) Log::error("in-memory store database could not be opened: " + o.error);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(o.db), {}, {}));
}

std::unique_ptr<KeyValueStore> KeyValueStore::openFile(const fs::path& file) {
  const auto inMemoryBecause = [&](const std::string& why) {
    Log::error(fmt::format("store: {}; running in memory, nothing will be saved this session", why));
    return inMemory();
  };
  const auto make = [&](Opened& o) {
    ValueMap values;
    for (auto& [key, e] : o.rows) values.emplace(key, Value{e.isInt, e.intValue, std::move(e.text)});
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(o.db), std::move(values), file));
  };

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return inMemoryBecause(fmt::format("cannot create folder {}: {}", file.parent_path().string(), ec.message()));

  Opened first = openDatabase(file.string());
  if (first.db) return make(first);
  if (!first.fileIsBad) return inMemoryBecause(fmt::format("cannot open {}: {}", file.string(), first.error));

  auto moved = moveAside(file, "corrupt");
  if (!moved.ok()) {
    return inMemoryBecause(fmt::format("{} is unreadable or corrupt ({}) and could not be moved aside: {}",
                                       file.string(), first.error, moved.error()));
  }
  Log::error(fmt::format("store file {} is unreadable or corrupt ({}); moved it to {} and starting from defaults",
                         file.string(), first.error, moved.value().string()));
  Opened fresh = openDatabase(file.string());
  if (fresh.db) return make(fresh);
  return inMemoryBecause(fmt::format("cannot create a new store file {}: {}", file.string(), fresh.error));
}

Status KeyValueStore::resetFile(const fs::path& file) {
  bool any = false;
  for (std::string_view part : {"", "-wal", "-shm"}) any = any || present(withSuffix(file, part));
  if (!any) return {};
  auto moved = moveAside(file, "reset");
  if (!moved.ok()) return Status::fail("store reset: " + moved.error());
  Log::info(fmt::format("store file {} moved to {}", file.string(), moved.value().string()));
  return {};
}

fs::path KeyValueStore::defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "petcare";
  }
  fs::path home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) return fs::path("petcare-data");  // no home at all: next to where we run
  return home / ".local" / "share" / "petcare";
}

fs::path KeyValueStore::defaultFile() { return defaultDataDir() / "store.sqlite3"; }

int KeyValueStore::getInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->second.isInt ? it->second.intValue : fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it != values_.end() && !it->second.isInt ? it->second.text : std::string(fallback);
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::put(std::string_view key, Value value) {
  // Without a pending change the map equals the disk, so an equal value needs no write; with one,
  // the pending change already holds this value.
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  pending_.insert_or_assign(std::string(key), value);
  values_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::setInt(std::string_view key, int value) { put(key, Value{true, value, {}}); }

void KeyValueStore::setString(std::string_view key, std::string value) { put(key, Value{false, 0, std::move(value)}); }

void KeyValueStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

Status KeyValueStore::flush() {
  if (pending_.empty()) return {};
  if (!db_) {
    pending_.clear();  // nowhere to write: the values in memory are all there is
    return {};
  }
  sqlite3* db = db_->handle();
  // Takes the message of the failed step; the transaction, if open, is rolled back so that the
  // next flush starts clean with every change still pending.
  const auto fail = [&](int rc) {
    std::string message =
        fmt::format("store flush of {} change(s) to {} failed: {} ({})", pending_.size(),
                    file_.empty() ? std::string("memory") : file_.string(), sqlite3_errmsg(db), sqlite3_errstr(rc));
    if (!sqlite3_get_autocommit(db)) run(db_->rollback.get());
    return Status::fail(std::move(message));
  };

  if (const int rc = run(db_->begin.get()); rc != SQLITE_DONE) return fail(rc);
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* s = value ? db_->upsert.get() : db_->remove.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_text(s, 2, value->isInt ? "integer" : "text", -1, SQLITE_STATIC);
      if (value->isInt) {
        sqlite3_bind_int(s, 3, value->intValue);
      } else {
        sqlite3_bind_text(s, 3, value->text.data(), static_cast<int>(value->text.size()), SQLITE_STATIC);
      }
    }
    if (const int rc = run(s); rc != SQLITE_DONE) return fail(rc);
  }
  if (const int rc = run(db_->commit.get()); rc != SQLITE_DONE) return fail(rc);
  pending_.clear();
  return {};
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, v] : values_) out.push_back(Entry{key, v.isInt, v.isInt ? v.intValue : 0, v.text});
  return out;
}

KeyValueStore::WriteStats KeyValueStore::writeStats() const {
  if (!db_) return {};
  return WriteStats{db_->commits(), db_->changes()};
}

}  // namespace pc
