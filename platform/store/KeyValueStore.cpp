#include "platform/store/KeyValueStore.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"
#include "platform/store/StoreFile.h"

namespace fs = std::filesystem;

namespace pc {

using detail::OpenedStore;
using detail::StoreDatabase;
using detail::StoreOpenFailure;

namespace {

// Another program may hold the file locked for as long as it likes; the game's first frame
// waits for it about 2 s in all: most of it trying to open for writing, the rest reading.
constexpr auto kWritableOpenBudget = std::chrono::milliseconds(1500);
constexpr auto kReadOnlyOpenBudget = std::chrono::milliseconds(500);
// How often a flush that met a busy file is tried again.
constexpr auto kBusyRetryEvery = std::chrono::seconds(1);

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreDatabase> db, ValueMap values, fs::path file)
    : db_(std::move(db)), values_(std::move(values)), file_(std::move(file)) {}

// Defaulted here because the header only forward-declares StoreDatabase, and unique_ptr needs the
// complete type to delete it.
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  OpenedStore o = detail::openWritable(":memory:", std::chrono::steady_clock::now() + kWritableOpenBudget);
  // Only an allocation failure can stop an in-memory database; the store then keeps values in
  // its own map alone, which is all an in-memory store does anyway.
  if (!o.db) Log::error("in-memory store database could not be opened: " + o.error);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(o.db), {}, {}));
}

namespace {

// Empties the entries out of the map in key order. Each entry carries its own key, so dropping the
// map's keys loses nothing.
std::vector<KeyValueStore::Entry> toValues(std::map<std::string, KeyValueStore::Entry>& rows) {
  std::vector<KeyValueStore::Entry> values;
  for (auto& [key, e] : rows) values.push_back(std::move(e));
  return values;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::withValues(std::unique_ptr<StoreDatabase> db, std::vector<Entry> rows,
                                                         fs::path file) {
  // Loaded rows go straight into the value map and not through put(), so a newly opened store has
  // nothing pending.
  ValueMap values;
  for (auto& e : rows) values.emplace(std::move(e.key), Value{e.isInt, e.intValue, std::move(e.text)});
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(db), std::move(values), std::move(file)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::openFile(const fs::path& file) {
  const auto inMemoryBecause = [&](const std::string& why) {
    Log::error(fmt::format("store: {}; running in memory, nothing will be saved this session", why));
    return inMemory();
  };

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return inMemoryBecause(fmt::format("cannot create folder {}: {}", file.parent_path().string(), ec.message()));

  const auto start = std::chrono::steady_clock::now();
  OpenedStore first = detail::openWritable(file.string(), start + kWritableOpenBudget);
  if (first.ok()) return withValues(std::move(first.db), toValues(first.rows), file);

  if (first.failure == StoreOpenFailure::Unavailable) {
    // The file may be intact: leave it exactly as it is, and play on with what can be read.
    OpenedStore readable = detail::openReadOnly(file.string(), std::chrono::steady_clock::now() + kReadOnlyOpenBudget);
    if (!readable.ok()) return inMemoryBecause(fmt::format("cannot open {}: {}", file.string(), first.error));
    Log::error(fmt::format(
        "store: cannot write {} now ({}); read its {} key(s) and running in memory, nothing will be saved this "
        "session",
        file.string(), first.error, readable.rows.size()));
    auto memory = detail::openWritable(":memory:", std::chrono::steady_clock::now() + kWritableOpenBudget);
    return withValues(std::move(memory.db), toValues(readable.rows), {});
  }

  auto moved = detail::moveAside(file, "corrupt");
  if (!moved.ok()) {
    return inMemoryBecause(
        fmt::format("{} is damaged ({}) and could not be moved aside: {}", file.string(), first.error, moved.error()));
  }
  Log::error(fmt::format("store file {} is damaged ({}); moved it to {} and starting from defaults", file.string(),
                         first.error, moved.value().string()));
  OpenedStore fresh = detail::openWritable(file.string(), std::chrono::steady_clock::now() + kWritableOpenBudget);
  if (fresh.ok()) return withValues(std::move(fresh.db), toValues(fresh.rows), file);
  return inMemoryBecause(fmt::format("cannot create a new store file {}: {}", file.string(), fresh.error));
}

Result<std::vector<KeyValueStore::Entry>> KeyValueStore::readFile(const fs::path& file) {
  using Out = Result<std::vector<Entry>>;
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::vector<Entry>{};
  OpenedStore r = detail::openReadOnly(file.string(), std::chrono::steady_clock::now() + kReadOnlyOpenBudget);
  if (!r.ok()) {
    const char* what = r.failure == StoreOpenFailure::Damaged ? "is damaged" : "cannot be read now";
    return Out::fail(fmt::format("the store {} {}: {}", file.string(), what, r.error));
  }
  std::vector<Entry> out;
  out.reserve(r.rows.size());
  for (auto& [key, e] : r.rows) out.push_back(std::move(e));
  return out;
}

Status KeyValueStore::resetFile(const fs::path& file) {
  // A leftover companion file counts too, even without the main file. moveAside() fails when it
  // finds nothing, so this check is what makes an empty reset succeed.
  if (!detail::storeFilesPresent(file)) return {};
  auto moved = detail::moveAside(file, "reset");
  if (!moved.ok()) return Status::fail("store reset: " + moved.error());
  Log::info(fmt::format("store file {} moved to {}", file.string(), moved.value().string()));
  return {};
}

fs::path KeyValueStore::defaultDataDir() {
  // An empty or relative value is ignored: XDG_DATA_HOME=data falls through to the home folder.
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

std::optional<int> KeyValueStore::findInt(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.isInt) return std::nullopt;
  return it->second.intValue;
}

void KeyValueStore::put(std::string_view key, Value value) {
  // Without a pending change the map equals the disk, so an equal value needs no write; with one,
  // the pending change already holds this value.
  // A value replacing a pending count is a change even when it equals the counted value.
  const bool replacesCount = dropIncrement(key);
  const auto it = values_.find(key);
  if (!replacesCount && it != values_.end() && it->second == value) return;
  pending_.insert_or_assign(std::string(key), value);
  values_.insert_or_assign(std::string(key), std::move(value));
}

// The unused text stays empty, as it does in loaded rows, so put() can compare whole values.
void KeyValueStore::setInt(std::string_view key, int value) { put(key, Value{true, value, {}}); }

void KeyValueStore::setString(std::string_view key, std::string value) { put(key, Value{false, 0, std::move(value)}); }

void KeyValueStore::deleteKey(std::string_view key) {
  if (dropIncrement(key)) pending_.insert_or_assign(std::string(key), std::nullopt);
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

bool KeyValueStore::dropIncrement(std::string_view key) {
  const auto it = increments_.find(key);
  if (it == increments_.end()) return false;
  increments_.erase(it);
  return true;
}

void KeyValueStore::incrementInt(std::string_view key) {
  const int now = std::max(0, getInt(key));
  const int next = now < std::numeric_limits<int>::max() ? now + 1 : now;
  // A value set in this session and not yet written is written as it is; otherwise the file's
  // own value, whatever it is by then, is counted up in the flush's transaction.
  if (pending_.contains(key) || !db_ || file_.empty()) {
    put(key, Value{true, next, {}});
    return;
  }
  ++increments_[std::string(key)];
  values_.insert_or_assign(std::string(key), Value{true, next, {}});
}

void KeyValueStore::setBusyWait(std::chrono::milliseconds wait) {
  if (db_) db_->setBusyWait(wait);
}

bool KeyValueStore::retryDue() const {
  return busy_ && pendingCount() > 0 && std::chrono::steady_clock::now() - lastBusyTry_ >= kBusyRetryEvery;
}

Status KeyValueStore::flush() {
  if (pendingCount() == 0) return {};
  if (!db_) {
    pending_.clear();  // nowhere to write: the values in memory are all there is
    increments_.clear();
    return {};
  }
  sqlite3* db = db_->handle();
  // Takes the message of the failed step; the transaction, if open, is rolled back so that the
  // next flush starts clean with every change still pending.
  const auto fail = [&](int rc) {
    busy_ = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
    lastBusyTry_ = std::chrono::steady_clock::now();
    std::string message = fmt::format("store flush of {} change(s) to {} failed: {} ({}){}", pendingCount(),
                                      file_.empty() ? std::string("memory") : file_.string(), sqlite3_errmsg(db),
                                      sqlite3_errstr(rc), busy_ ? "; kept pending for a later try" : "");
    if (!sqlite3_get_autocommit(db)) detail::runStatement(db_->rollback.get());
    return Status::fail(std::move(message));
  };

  if (const int rc = detail::runStatement(db_->begin.get()); rc != SQLITE_DONE) return fail(rc);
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
    if (const int rc = detail::runStatement(s); rc != SQLITE_DONE) return fail(rc);
  }
  // Counted up under the write lock, so two copies of the game counting at once both land.
  std::vector<std::pair<std::string, int>> counted;
  for (const auto& [key, times] : increments_) {
    sqlite3_stmt* s = db_->increment.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, times);
    const int rc = sqlite3_step(s);
    const int value = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    if (const int done = detail::runStatement(s); rc != SQLITE_ROW || done != SQLITE_DONE)
      return fail(rc == SQLITE_ROW ? done : rc);
    counted.emplace_back(key, value);
  }
  if (const int rc = detail::runStatement(db_->commit.get()); rc != SQLITE_DONE) return fail(rc);
  pending_.clear();
  increments_.clear();
  for (auto& [key, value] : counted) values_.insert_or_assign(std::move(key), Value{true, value, {}});
  busy_ = false;
  return {};
}

Status KeyValueStore::checkpoint() {
  if (!db_ || file_.empty()) return {};
  int logFrames = 0, copiedFrames = 0;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_->handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copiedFrames);
  if (rc != SQLITE_OK) {
    return Status::fail(fmt::format("store checkpoint of {} failed: {} ({} of {} log pages copied)", file_.string(),
                                    sqlite3_errmsg(db_->handle()), copiedFrames, logFrames));
  }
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
