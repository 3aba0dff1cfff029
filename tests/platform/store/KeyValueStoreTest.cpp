/*
 * Exercises the key-value store in memory and on a SQLite file. Changes collect in the store as
 * pending and a flush commits them together; RawDb, a separate connection, then shows what really
 * reached the file. A file that is damaged or has the wrong shape is expected to be moved aside
 * and replaced, while one that is locked or cannot be written stays where it is and the store runs
 * in memory. The later tests cover two stores sharing one file, a busy file, checkpoints, and
 * reading without opening for writing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace pc {
namespace {

// A file that cannot be opened reads as an empty string, so comparing the result with known bytes
// also shows that the file exists.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream creates the file but not its folder, so a test that
// writes before the store has opened must make the folder first.
void writeBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second, independent connection to the same file: sees only what was committed.
class RawDb {
 public:
  // SQLite normally hands back a handle even when opening fails, which is why the error text can
  // be read from it and why the destructor closes it in either case.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
  }
  ~RawDb() { sqlite3_close_v2(db_); }
  // A copy would close the same handle a second time.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // SQLite allocates the error text, so it must be released with SQLite's own free, which
    // accepts null when there was no error.
    sqlite3_free(error);
  }
  // The first column of the first row as text, or nullopt when there is no row.
  std::optional<std::string> text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    } else if (sqlite3_step(s) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      // An SQL NULL comes back as a null pointer and becomes an empty string, so that nullopt
      // keeps meaning that there was no row. The text is copied here because finalizing the
      // statement frees it.
      out = t ? t : "";
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

using pc::test::LogCapture;

// Gives each test its own temporary folder. The store path lies in a subfolder that does not exist
// yet, so opening the store has to create it.
class KeyValueStoreFile : public ::testing::Test {
 protected:
  void SetUp() override { file_ = dir_ / "nested" / "store.sqlite3"; }

  // Must stay declared before `dir_`, whose initialiser reads its path.
  pc::test::TempDir temp_;
  fs::path dir_ = temp_.path();
  fs::path file_;
};

TEST(KeyValueStore, AbsentKeysReadZeroEmptyOrTheFallback) {
  auto store = KeyValueStore::inMemory();
  EXPECT_EQ(store->getInt("appStartedNumber"), 0);
  EXPECT_EQ(store->getString("VremeQuit"), "");
  EXPECT_EQ(store->getInt("missing", 7), 7);
  EXPECT_EQ(store->getString("missing", "dflt"), "dflt");
  // The reads above must not have created the key.
  EXPECT_FALSE(store->hasKey("appStartedNumber"));
  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(store->pendingCount(), 0u);
}

TEST(KeyValueStore, AKeyHoldsOneTypeAndSettingTheOtherReplacesIt) {
  auto store = KeyValueStore::inMemory();
  store->setInt("k", 5);
  EXPECT_EQ(store->getInt("k"), 5);
  // Reading a key as the other type gives the fallback; the number is not turned into text.
  EXPECT_EQ(store->getString("k", "fb"), "fb");
  store->setString("k", "five");
  EXPECT_EQ(store->getString("k"), "five");
  EXPECT_EQ(store->getInt("k", -1), -1);
  store->setInt("k", 6);
  EXPECT_EQ(store->getInt("k"), 6);
  EXPECT_EQ(store->getString("k", "fb"), "fb");
  EXPECT_TRUE(store->hasKey("k"));
  // Pending changes are counted by key, so three sets of one key make one change.
  EXPECT_EQ(store->pendingCount(), 1u);
}

TEST(KeyValueStore, EntriesAreSortedByKeyWithTheirTypes) {
  auto store = KeyValueStore::inMemory();
  store->setString("b", "text");
  store->setInt("a", 1);
  store->setInt("C", 2);
  // Set and deleted before any flush, this key must not show up in the listing.
  store->deleteKey("C");
  const auto entries = store->entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_TRUE(entries[0].isInt);
  EXPECT_EQ(entries[0].intValue, 1);
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_FALSE(entries[1].isInt);
  EXPECT_EQ(entries[1].text, "text");
}

TEST(KeyValueStore, SettingTheSameValueOrDeletingAnAbsentKeyIsNoChange) {
  auto store = KeyValueStore::inMemory();
  store->setInt("k", 1);
  // Flushing first brings the pending count to 0, so a needless change recorded by the next two
  // calls would show.
  ASSERT_TRUE(store->flush().ok());
  store->setInt("k", 1);
  store->deleteKey("absent");
  EXPECT_EQ(store->pendingCount(), 0u);
  store->setString("k", "1");  // same digits, other type: a change
  EXPECT_EQ(store->pendingCount(), 1u);
}

TEST_F(KeyValueStoreFile, WritesReachTheFileOnlyOnFlush) {
  auto store = KeyValueStore::openFile(file_);
  ASSERT_EQ(store->file(), file_);
  store->setInt("appStartedNumber", 3);
  store->setString("VremeQuit", "2024-05-14 10:00:00");
  EXPECT_EQ(store->pendingCount(), 2u);

  RawDb other(file_);
  // Opening has already created the table, so the count is 0 and not an error, and the two pending
  // values are not in it.
  EXPECT_EQ(other.text("SELECT count(*) FROM kv"), "0");
  ASSERT_TRUE(store->flush().ok());
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_EQ(other.text("SELECT value FROM kv WHERE key = 'appStartedNumber'"), "3");
  EXPECT_EQ(other.text("SELECT type FROM kv WHERE key = 'VremeQuit'"), "text");

  store->setInt("appStartedNumber", 4);  // never flushed
  // Closing does not flush, so the pending 4 is dropped and the file still holds 3.
  store.reset();
  auto reopened = KeyValueStore::openFile(file_);
  EXPECT_EQ(reopened->getInt("appStartedNumber"), 3);
  EXPECT_EQ(reopened->getString("VremeQuit"), "2024-05-14 10:00:00");
}

TEST_F(KeyValueStoreFile, OpensTheFileInWalMode) {
  auto store = KeyValueStore::openFile(file_);
  RawDb other(file_);
  EXPECT_EQ(other.text("PRAGMA journal_mode"), "wal");  // persistent in the file, so visible here
  store->setInt("k", 1);
  ASSERT_TRUE(store->flush().ok());
  // Checked while connections are open, because SQLite removes the log when the last one closes.
  EXPECT_TRUE(fs::exists(fs::path(file_.string() + "-wal")));
}

TEST_F(KeyValueStoreFile, EachFlushIsOneTransaction) {
  auto store = KeyValueStore::openFile(file_);
  const auto before = store->writeStats();
  for (int i = 0; i < 20; ++i) store->setInt("key" + std::to_string(i), i);
  store->setString("text", "t");
  ASSERT_TRUE(store->flush().ok());
  const auto afterFirst = store->writeStats();
  EXPECT_EQ(afterFirst.commits - before.commits, 1u);
  // Twenty integers and one text make 21 rows in a single commit. The counters keep running, so
  // only differences are compared and the work done on opening is left out.
  EXPECT_EQ(afterFirst.rowChanges - before.rowChanges, 21);

  ASSERT_TRUE(store->flush().ok());  // nothing pending: no transaction at all
  EXPECT_EQ(store->writeStats().commits, afterFirst.commits);

  store->setInt("key0", 100);
  store->deleteKey("key1");
  ASSERT_TRUE(store->flush().ok());
  EXPECT_EQ(store->writeStats().commits - afterFirst.commits, 1u);
  // One row updated and one deleted.
  EXPECT_EQ(store->writeStats().rowChanges - afterFirst.rowChanges, 2);
}

TEST_F(KeyValueStoreFile, ValuesTypesAndDeletesSurviveReopening) {
  // The explicit length keeps the NUL in the middle, where a plain C string would end. The literal
  // has 14 bytes and 15 takes in its closing NUL, so the value ends in a NUL too and both must
  // survive.
  const std::string odd("nul\0inside \xE2\x82\xAC", 15);
  {
    auto store = KeyValueStore::openFile(file_);
    store->setInt("max", INT_MAX);
    store->setInt("min", INT_MIN);
    store->setString("odd", odd);
    store->setString("empty", "");
    store->setString("was int", "now text");
    store->setInt("gone", 1);
    ASSERT_TRUE(store->flush().ok());
    // The second flush has to remove a row that is already in the file and change the type of
    // another.
    store->deleteKey("gone");
    store->setInt("was int", 9);
    ASSERT_TRUE(store->flush().ok());
  }
  auto store = KeyValueStore::openFile(file_);
  EXPECT_EQ(store->getInt("max"), INT_MAX);
  EXPECT_EQ(store->getInt("min"), INT_MIN);
  EXPECT_EQ(store->getString("odd"), odd);
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getInt("was int"), 9);
  EXPECT_EQ(store->getString("was int", "fb"), "fb");
  EXPECT_FALSE(store->hasKey("gone"));
  // Left over are max, min, odd, empty and "was int".
  EXPECT_EQ(store->entries().size(), 5u);
}

TEST_F(KeyValueStoreFile, FailedFlushKeepsChangesPendingAndSaysWhy) {
  auto store = KeyValueStore::openFile(file_);
  store->setInt("a", 1);
  ASSERT_TRUE(store->flush().ok());
  RawDb other(file_);
  // Taking the table away through the other connection makes the store's next flush fail while its
  // own connection stays open.
  other.exec("DROP TABLE kv");

  store->setInt("a", 2);
  store->setString("b", "x");
  const Status failed = store->flush();
  ASSERT_FALSE(failed.ok());
  // The error must carry both SQLite's reason and the path of the file.
  EXPECT_NE(failed.error().find("no such table: kv"), std::string::npos) << failed.error();
  EXPECT_NE(failed.error().find(file_.string()), std::string::npos) << failed.error();
  EXPECT_EQ(store->pendingCount(), 2u);
  EXPECT_EQ(store->getInt("a"), 2);

  // Puts the table back, empty. The checks tie the type column to the real type of the value. The
  // same store object must now write both pending changes without their being set again.
  other.exec(
      "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('integer', 'text')),"
      " value NOT NULL CHECK (typeof(value) = type)) WITHOUT ROWID");
  ASSERT_TRUE(store->flush().ok());
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_EQ(other.text("SELECT value FROM kv WHERE key = 'a'"), "2");
  EXPECT_EQ(other.text("SELECT value FROM kv WHERE key = 'b'"), "x");
}

// Each case leaves a bad file where the store lives.
struct BadFile {
  const char* name;
  // A plain function pointer, so the lambdas in the table below cannot capture anything.
  void (*make)(const fs::path& file);
};

const BadFile kBadFiles[] = {
    {"garbage bytes", [](const fs::path& f) { writeBytes(f, "this is not a database, just some garbage bytes\n"); }},
    {"damaged pages",
     [](const fs::path& f) {
       {
         // The inner scope closes the store before the bytes are read: the last close moves the
         // log into the main file, so the damage is done to complete data.
         auto store = KeyValueStore::openFile(f);
         // 400 values of 40 bytes come to at least 16000 bytes, more than the 12288 that the size
         // check below asks for.
         for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
         ASSERT_TRUE(store->flush().ok());
       }
       std::string bytes = readBytes(f);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // The first 4096 bytes, with the SQLite header, stay intact, so the file still looks like a
       // database and the damage shows only when later pages are read.
       for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
       writeBytes(f, bytes);
     }},
    {"another program's database",
     [](const fs::path& f) {
       // A sound database without the kv table still counts as a bad file.
       RawDb db(f);
       db.exec("CREATE TABLE settings (name TEXT, v INTEGER); INSERT INTO settings VALUES ('x', 1)");
     }},
    {"our table with other columns",
     [](const fs::path& f) {
       RawDb db(f);
       // The table name matches but there is no type column, so the name alone must not be enough.
       db.exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT); INSERT INTO kv VALUES ('a', 'b')");
     }},
};

class KeyValueStoreBadFile : public KeyValueStoreFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(KeyValueStoreBadFile, IsMovedAsideLoggedAndReplacedByAnEmptyStore) {
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  // A failed assertion inside make() only leaves that lambda, so the test has to stop itself here.
  if (HasFatalFailure()) return;
  const std::string original = readBytes(file_);
  const fs::path aside = file_.string() + ".corrupt-1";

  LogCapture log;
  auto store = KeyValueStore::openFile(file_);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find(file_.string()), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find(aside.string()), std::string::npos) << log.errors[0];
  ASSERT_TRUE(fs::exists(aside));
  // Compared inside EXPECT_TRUE so that a mismatch prints the message and not two whole binary
  // files.
  EXPECT_TRUE(readBytes(aside) == original) << "the moved file's bytes changed";

  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(store->file(), file_);
  store->setInt("fresh", 1);
  ASSERT_TRUE(store->flush().ok());
  store.reset();
  EXPECT_EQ(KeyValueStore::openFile(file_)->getInt("fresh"), 1);
  // Compared again after the new store has been written and reopened, to show that the two files
  // do not share anything.
  EXPECT_TRUE(readBytes(aside) == original) << "the moved file's bytes changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreBadFile, ::testing::ValuesIn(kBadFiles), [](const auto& testInfo) {
  std::string name;
  for (const char* c = testInfo.param.name; *c; ++c) {
    // Test names may not hold spaces or punctuation, so "garbage bytes" becomes "garbagebytes".
    // The cast is needed because isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

TEST_F(KeyValueStoreFile, MovingAsideTakesTheFirstFreeNumberAndNeverOverwrites) {
  fs::create_directories(file_.parent_path());
  writeBytes(file_.string() + ".corrupt-1", "first");
  // Number 2 has no main file but its companion name is taken. A database moved to .corrupt-2
  // would sit beside a log that is not its own, so the number counts as used and the file goes to
  // 3.
  writeBytes(file_.string() + ".corrupt-2-wal", "stray companion");
  writeBytes(file_, "second garbage");
  LogCapture log;
  auto store = KeyValueStore::openFile(file_);
  EXPECT_EQ(readBytes(file_.string() + ".corrupt-1"), "first");
  EXPECT_EQ(readBytes(file_.string() + ".corrupt-2-wal"), "stray companion");
  EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-2"));
  EXPECT_EQ(readBytes(file_.string() + ".corrupt-3"), "second garbage");
  EXPECT_EQ(log.errors.size(), 1u);
}

// Files SQLite finds sound but that another tool has added to: every key this store can read is
// kept, and the file stays where it is.
struct AddedToFile {
  const char* name;
  const char* sql;
  bool warns;  // a key is skipped, with a warning naming it
};

// 10000000000 is beyond INT_MAX (2147483647) but fits SQLite's 64-bit integer and passes the
// table's checks, so the row is well formed and only this store cannot hold it. The other two
// cases leave the kv rows alone and must not warn.
const AddedToFile kAddedToFiles[] = {
    {"an int past the int range", "INSERT INTO kv VALUES ('big', 'integer', 10000000000)", true},
    {"an extra table", "CREATE TABLE notes (n TEXT); INSERT INTO notes VALUES ('x')", false},
    {"an extra index", "CREATE INDEX kv_by_value ON kv (value)", false},
};

class KeyValueStoreAddedToFile : public KeyValueStoreFile, public ::testing::WithParamInterface<AddedToFile> {};

TEST_P(KeyValueStoreAddedToFile, KeepsTheFileAndEveryReadableKey) {
  {
    auto store = KeyValueStore::openFile(file_);
    store->setInt("LevelReward", 3);
    store->setString("VremeQuit", "2024-05-14");
    ASSERT_TRUE(store->flush().ok());
  }
  // The temporary connection closes at the end of this statement, so nothing holds the file when
  // the store opens it.
  RawDb(file_).exec(GetParam().sql);
  LogCapture log;
  auto store = KeyValueStore::openFile(file_);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_EQ(store->file(), file_);
  EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
  EXPECT_EQ(store->getInt("LevelReward"), 3);
  EXPECT_EQ(store->getString("VremeQuit"), "2024-05-14");
  EXPECT_FALSE(store->hasKey("big"));
  ASSERT_EQ(log.warnings.size(), GetParam().warns ? 1u : 0u);
  if (GetParam().warns) {
    EXPECT_NE(log.warnings[0].find("\"big\""), std::string::npos) << log.warnings[0];
  }
  store->setInt("big", 5);  // the game's own value replaces the unreadable one
  ASSERT_TRUE(store->flush().ok());
  store.reset();
  EXPECT_EQ(KeyValueStore::openFile(file_)->getInt("big"), 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreAddedToFile, ::testing::ValuesIn(kAddedToFiles), [](const auto& testInfo) {
  std::string name;
  for (const char* c = testInfo.param.name; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

TEST_F(KeyValueStoreFile, AFileLockedByAnotherProgramIsLeftInPlace) {
  fs::create_directories(file_.parent_path());
  RawDb other(file_);
  // In SQLite's default journal mode an exclusive transaction shuts out readers as well, so the
  // store cannot even look inside the file.
  other.exec("CREATE TABLE t (x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1)");  // holds the lock
  LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  auto store = KeyValueStore::openFile(file_);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::milliseconds(2600)) << "the first frame waits on the store";
  other.exec("COMMIT");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("locked"), std::string::npos) << log.errors[0];
  // An empty path means that the store runs in memory. A lock says nothing about damage, so the
  // file must not be moved.
  EXPECT_TRUE(store->file().empty());
  EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
  EXPECT_EQ(other.text("SELECT x FROM t"), "1");
}

TEST_F(KeyValueStoreFile, UnusablePathFallsBackToMemoryWithAnErrorLine) {
  // With a plain file in the folder's place, the folder cannot be created and the store has
  // nowhere to put its file.
  writeBytes(dir_ / "nested", "a file where the folder should be");
  LogCapture log;
  auto store = KeyValueStore::openFile(file_);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("in memory"), std::string::npos) << log.errors[0];
  EXPECT_TRUE(store->file().empty());
  store->setInt("k", 1);
  // Without a file a flush still reports success, so callers need no special case.
  EXPECT_TRUE(store->flush().ok());
  EXPECT_EQ(store->getInt("k"), 1);
  EXPECT_EQ(readBytes(dir_ / "nested"), "a file where the folder should be");
}

TEST_F(KeyValueStoreFile, ResetMovesTheFileAndCompanionsAsideAndTheNextOpenStartsFresh) {
  {
    auto store = KeyValueStore::openFile(file_);
    store->setInt("LevelReward", 4);
    ASSERT_TRUE(store->flush().ok());
  }
  const std::string saved = readBytes(file_);
  writeBytes(file_.string() + "-shm", "shm");  // as left behind by a crash
  ASSERT_TRUE(KeyValueStore::resetFile(file_).ok());
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_FALSE(fs::exists(file_.string() + "-shm"));
  EXPECT_TRUE(readBytes(file_.string() + ".reset-1") == saved) << "the moved file's bytes changed";
  // The companion's ending goes after the new number, which keeps it paired with the moved file.
  EXPECT_EQ(readBytes(file_.string() + ".reset-1-shm"), "shm");
  // This open also creates the fresh file that the second reset below moves away.
  EXPECT_EQ(KeyValueStore::openFile(file_)->getInt("LevelReward"), 0);

  ASSERT_TRUE(KeyValueStore::resetFile(file_).ok());  // the fresh file goes to the next number
  EXPECT_TRUE(fs::exists(file_.string() + ".reset-2"));
  EXPECT_TRUE(readBytes(file_.string() + ".reset-1") == saved) << "the moved file's bytes changed";
  // Resetting a file that does not exist is no error.
  EXPECT_TRUE(KeyValueStore::resetFile(dir_ / "never-created.sqlite3").ok());
}

// Holds an environment variable for one test and puts it back afterwards. The saved value is
// optional so that a variable that was unset is unset again and not left empty. The environment
// belongs to the whole process, so two tests using it must not run at the same time in one
// process.
class EnvVar {
 public:
  explicit EnvVar(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvVar() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  void set(const char* value) {
    if (value)
      ::setenv(name_, value, 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(KeyValueStore, DefaultDataDirFollowsXdgDataHomeThenHome) {
  EnvVar xdg("XDG_DATA_HOME");
  EnvVar home("HOME");
  home.set("/home/kid");
  xdg.set("/data/xdg");
  EXPECT_EQ(KeyValueStore::defaultDataDir(), fs::path("/data/xdg/petcare"));
  EXPECT_EQ(KeyValueStore::defaultFile(), fs::path("/data/xdg/petcare/store.sqlite3"));
  // A relative path is passed over as if the variable were unset, and HOME decides.
  xdg.set("relative/ignored");
  EXPECT_EQ(KeyValueStore::defaultDataDir(), fs::path("/home/kid/.local/share/petcare"));
  xdg.set(nullptr);
  EXPECT_EQ(KeyValueStore::defaultDataDir(), fs::path("/home/kid/.local/share/petcare"));
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

// While alive, no file of this process may grow past `bytes`: a disk that is full for writes.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Must come before the limit is lowered: by default this signal ends the process at the first
    // write past the limit.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    rlimit limit = old_;
    // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft one
    // again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(KeyValueStoreFile, AFullDiskLeavesTheFileAloneAndTheGameReadsWhatItCan) {
  {
    auto store = KeyValueStore::openFile(file_);
    store->setInt("appStartedNumber", 7);
    store->setString("VremeQuit", "2024-06-01");
    ASSERT_TRUE(store->flush().ok());
  }
  ASSERT_FALSE(fs::exists(file_.string() + "-shm")) << "the last close removes the WAL index";
  const std::string before = readBytes(file_);
  {
    LogCapture log;
    // Declared before the store, so it outlives it: the limit still holds while the store closes,
    // and closing cannot write to the file either.
    FullDisk full(1);  // the WAL index cannot be made, nothing can be written
    auto store = KeyValueStore::openFile(file_);
    EXPECT_EQ(store->getInt("appStartedNumber"), 7) << "what the file holds is read";
    EXPECT_EQ(store->getString("VremeQuit"), "2024-06-01");
    EXPECT_TRUE(store->file().empty()) << "runs in memory";
    store->setInt("appStartedNumber", 8);
    // The 8 lives in memory only, which is why the reopened file below still gives 7.
    EXPECT_TRUE(store->flush().ok());
    ASSERT_EQ(log.errors.size(), 1u) << "said once";
    // A lack of space must not be reported as a fault in the file.
    EXPECT_EQ(log.errors[0].find("corrupt"), std::string::npos) << log.errors[0];
    EXPECT_EQ(log.errors[0].find("damaged"), std::string::npos) << log.errors[0];
  }
  EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
  EXPECT_TRUE(readBytes(file_) == before) << "the file was changed";
  auto again = KeyValueStore::openFile(file_);
  EXPECT_EQ(again->getInt("appStartedNumber"), 7) << "with space again, nothing was lost";
  EXPECT_EQ(again->file(), file_);
}

// Two copies of the game starting at once on a fresh data folder: both find a store they can
// use, neither takes the other's for a bad file, and what each writes is kept.
TEST_F(KeyValueStoreFile, TwoFirstStartsAtOnceShareTheNewStore) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // A new folder each round, because the race is over who creates the file and its table, and
    // that happens once for each file.
    const fs::path file = dir_ / ("round" + std::to_string(round)) / "store.sqlite3";
    LogCapture log;
    std::unique_ptr<KeyValueStore> a, b;
    // Each thread sets only its own pointer, and both are read only after the joins.
    std::thread first([&] { a = KeyValueStore::openFile(file); });
    std::thread second([&] { b = KeyValueStore::openFile(file); });
    first.join();
    second.join();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_EQ(a->file(), file);
    ASSERT_EQ(b->file(), file);
    // Different keys, so neither flush overwrites the other and both must be in the file whichever
    // comes first.
    a->setInt("a", 1);
    b->setInt("b", 2);
    ASSERT_TRUE(a->flush().ok());
    ASSERT_TRUE(b->flush().ok());
    a.reset();
    b.reset();
    auto reopened = KeyValueStore::openFile(file);
    EXPECT_EQ(reopened->getInt("a"), 1);
    EXPECT_EQ(reopened->getInt("b"), 2);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
  }
}

// Another program holding the write lock must not freeze the game: a flush gives up within a few
// milliseconds, keeps its changes, and is due again a second later; the last flush waits longer.
TEST_F(KeyValueStoreFile, AFlushThatMeetsABusyFileIsKeptAndTriedAgainLater) {
  auto store = KeyValueStore::openFile(file_);
  ASSERT_EQ(store->file(), file_);
  RawDb other(file_);
  // Takes the write lock straight away; in WAL mode others can still read, so only the store's
  // flush runs into it.
  other.exec("BEGIN IMMEDIATE");  // the write lock, held
  store->setInt("LevelReward", 2);
  const auto start = std::chrono::steady_clock::now();
  const Status busy = store->flush();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  ASSERT_FALSE(busy.ok());
  EXPECT_NE(busy.error().find("kept pending for a later try"), std::string::npos) << busy.error();
  EXPECT_EQ(store->pendingCount(), 1u);
  EXPECT_FALSE(store->retryDue()) << "not at once";
  // Just past the one second after which another try is due.
  std::this_thread::sleep_for(std::chrono::milliseconds(1050));
  EXPECT_TRUE(store->retryDue());

  // The longer wait of 2 s outlasts the 200 ms after which the other thread commits, so this flush
  // must succeed within it.
  store->setBusyWait(std::chrono::seconds(2));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.exec("COMMIT");
  });
  const Status last = store->flush();
  // Joined before the assertion, because leaving the test with a running thread would end the
  // whole program. After the join, `other` is back in this thread's hands.
  release.join();
  ASSERT_TRUE(last.ok()) << last.error();
  EXPECT_FALSE(store->retryDue());
  EXPECT_EQ(other.text("SELECT value FROM kv WHERE key = 'LevelReward'"), "2");
}

// The web page copies the store file elsewhere while the store stays open: after a checkpoint
// the file alone holds every value and the log is empty.
TEST_F(KeyValueStoreFile, ACheckpointLeavesEveryValueInTheFileAlone) {
  auto store = KeyValueStore::openFile(file_);
  for (int i = 0; i < 200; ++i) {
    store->setString("key" + std::to_string(i), std::string(100, 'v'));
    // A flush for each key makes 200 commits, so the log has grown by the time of the checkpoint.
    ASSERT_TRUE(store->flush().ok());
  }
  const fs::path wal = file_.string() + "-wal";
  ASSERT_GT(fs::file_size(wal), 0u);
  ASSERT_TRUE(store->checkpoint().ok());
  // The log must be cut to zero length, not merely marked as reusable.
  EXPECT_EQ(fs::file_size(wal), 0u);
  const fs::path copy = dir_ / "copy" / "store.sqlite3";
  fs::create_directories(copy.parent_path());
  fs::copy_file(file_, copy);  // the file alone, without its companions
  auto copied = KeyValueStore::readFile(copy);
  ASSERT_TRUE(copied.ok()) << copied.error();
  EXPECT_EQ(copied.value().size(), 200u);
  store->setInt("after", 1);
  ASSERT_TRUE(store->flush().ok()) << "the store keeps writing after a checkpoint";
  // A store in memory has nothing to move, and its checkpoint still succeeds.
  EXPECT_TRUE(KeyValueStore::inMemory()->checkpoint().ok());
}

// Two copies of the game counting their launch at once: both counts land.
TEST_F(KeyValueStoreFile, IncrementsFromTwoCopiesBothLand) {
  auto a = KeyValueStore::openFile(file_);
  auto b = KeyValueStore::openFile(file_);
  // Both stores start from 0 and count to 1 in memory. The flush must add each store's step to
  // what the file holds by then: a writes 1, and b finds 1 and writes 2. Writing b's own 1 would
  // lose a launch.
  a->incrementInt("appStartedNumber");
  b->incrementInt("appStartedNumber");
  EXPECT_EQ(a->getInt("appStartedNumber"), 1);
  ASSERT_TRUE(a->flush().ok());
  ASSERT_TRUE(b->flush().ok());
  EXPECT_EQ(b->getInt("appStartedNumber"), 2) << "reads see what the file holds after the flush";
  b->setInt("appStartedNumber", 2);  // equal to the counted value, still no change needed
  EXPECT_EQ(b->pendingCount(), 0u);
  a.reset();
  b.reset();
  EXPECT_EQ(KeyValueStore::openFile(file_)->getInt("appStartedNumber"), 2);

  auto c = KeyValueStore::openFile(file_);
  c->incrementInt("appStartedNumber");
  c->setInt("appStartedNumber", 3);  // equal to the count in memory, but replaces it: written
  // Deleting the key cancels the pending increment, so the flush leaves no row for it.
  c->incrementInt("fresh");
  c->deleteKey("fresh");
  ASSERT_TRUE(c->flush().ok());
  c.reset();
  auto d = KeyValueStore::openFile(file_);
  EXPECT_EQ(d->getInt("appStartedNumber"), 3);
  EXPECT_FALSE(d->hasKey("fresh"));
  d->setInt("top", INT_MAX);
  d->setString("text", "x");
  ASSERT_TRUE(d->flush().ok());
  // Counting stops at INT_MAX and does not wrap round to a negative number.
  d->incrementInt("top");
  // A key that holds text counts as 0, so it becomes the integer 1.
  d->incrementInt("text");
  ASSERT_TRUE(d->flush().ok());
  EXPECT_EQ(d->getInt("top"), INT_MAX);
  EXPECT_EQ(d->getInt("text"), 1);
}

TEST_F(KeyValueStoreFile, ReadingAFileChangesNothingAndNamesADamagedOne) {
  // A missing file is an ok result with no entries, not an error.
  EXPECT_TRUE(KeyValueStore::readFile(file_).value().empty()) << "a missing file has no keys";
  EXPECT_FALSE(fs::exists(file_)) << "and is not created";
  {
    auto store = KeyValueStore::openFile(file_);
    store->setInt("k", 3);
    ASSERT_TRUE(store->flush().ok());
  }
  auto entries = KeyValueStore::readFile(file_);
  ASSERT_TRUE(entries.ok()) << entries.error();
  ASSERT_EQ(entries.value().size(), 1u);
  EXPECT_EQ(entries.value()[0].intValue, 3);
  // The store above was closed first, which removes its companions, so any found here would come
  // from the listing.
  EXPECT_FALSE(fs::exists(file_.string() + "-wal")) << "a listing creates no companion files";
  EXPECT_FALSE(fs::exists(file_.string() + "-shm")) << "a listing creates no companion files";

  writeBytes(file_, "this is not a database, just some garbage bytes\n");
  // Unlike opening, reading only reports the damage: the file keeps its bytes and its place.
  auto bad = KeyValueStore::readFile(file_);
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("damaged"), std::string::npos) << bad.error();
  EXPECT_EQ(readBytes(file_), "this is not a database, just some garbage bytes\n");
  EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
}

}  // namespace
}  // namespace pc
