/*
 * Runs the list, set, remove and reset commands on a SQLite store file in a temporary folder and
 * checks their exit codes, their output and what is left on disk. The commands take the file path
 * and two streams, so results are read from string streams, while a KeyValueStore opened on the
 * same file prepares or verifies the contents. A store that prepares a file is closed by the end
 * of its scope before a command runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/shell/StoreCommands.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

class StoreCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named but not created, so tests can check that a command on a missing store
    // leaves no folder behind.
    dir_ = temp_.path() / "data";
    file_ = dir_ / "store.sqlite3";
  }
  pc::test::TempDir temp_;
  std::filesystem::path dir_, file_;
};

TEST_F(StoreCommandsTest, ListPrintsEveryKeySortedWithTypeAndValue) {
  {
    auto store = pc::KeyValueStore::openFile(file_);
    store->setInt("SoundOn", 1);
    // The tab, newline and backslash would break or blur the tab-separated lines, so they are
    // printed as \t, \n and \\; the comma stays as it is.
    store->setString("Unlockables", "0,1\t2\nend\\");
    store->setInt("LaunchCount", -3);
    store->setString("Empty", "");
    ASSERT_TRUE(store->flush().ok());
  }
  std::ostringstream out, err;
  EXPECT_EQ(pc::StoreCommands::list(file_, out, err), 0);
  EXPECT_EQ(out.str(),
            "Empty\ttext\t\n"
            "LaunchCount\tint\t-3\n"
            "SoundOn\tint\t1\n"
            "Unlockables\ttext\t0,1\\t2\\nend\\\\\n");
}

TEST_F(StoreCommandsTest, ListOfAMissingStoreSaysSoAndCreatesNothing) {
  std::ostringstream out, err;
  EXPECT_EQ(pc::StoreCommands::list(file_, out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("no store at " + file_.string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_));
}

TEST_F(StoreCommandsTest, ResetKeepsTheOldFileAndTheNextOpenStartsFromDefaults) {
  {
    auto store = pc::KeyValueStore::openFile(file_);
    store->setInt("LaunchCount", 7);
    ASSERT_TRUE(store->flush().ok());
  }
  std::ostringstream out, err;
  EXPECT_EQ(pc::StoreCommands::reset(file_, out, err), 0);
  EXPECT_NE(out.str().find("moved aside"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file_));
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().filename().string().starts_with("store.sqlite3.reset-")) ++kept;
  // Companion files moved along would share the prefix, so more than one match is accepted.
  EXPECT_GE(kept, 1);
  EXPECT_EQ(pc::KeyValueStore::openFile(file_)->getInt("LaunchCount"), 0);

  std::ostringstream again;
  // The open just above created a new store, which has to go before the second reset can find
  // nothing.
  std::filesystem::remove(file_);
  EXPECT_EQ(pc::StoreCommands::reset(file_, again, err), 0);
  EXPECT_NE(again.str().find("nothing to reset"), std::string::npos);
}

TEST_F(StoreCommandsTest, ListOfADamagedStoreSaysSoAndMovesNothing) {
  std::filesystem::create_directories(dir_);
  std::ofstream(file_, std::ios::binary) << "not a database at all";
  std::ostringstream out, err;
  EXPECT_EQ(pc::StoreCommands::list(file_, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("damaged"), std::string::npos) << err.str();
  EXPECT_TRUE(std::filesystem::exists(file_));
  // This is the name openFile would move a damaged file to; list has to leave it in place.
  EXPECT_FALSE(std::filesystem::exists(file_.string() + ".corrupt-1"));
}

TEST(StoreCommands, EscapeKeepsEveryEntryOnOneLine) {
  // The backslash is doubled too, so a real tab stays distinct from a backslash followed by the
  // letter t.
  EXPECT_EQ(pc::StoreCommands::escape("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
  EXPECT_EQ(pc::StoreCommands::escape("plain text"), "plain text");
}

TEST_F(StoreCommandsTest, SetWritesThroughTheStoreAndDeleteRemovesTheKey) {
  std::ostringstream out, err;
  // The fields are the key, whether the value is an int, the int and the text; the value not in
  // use is left 0 or empty.
  pc::AppOptions::StoreWrite offer{"FirstPetMiniGameIndex", true, 4, ""};
  EXPECT_EQ(pc::StoreCommands::set(file_, offer, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "FirstPetMiniGameIndex\tint\t4\n");
  pc::AppOptions::StoreWrite name{"Name", false, 0, "a\tb"};
  EXPECT_EQ(pc::StoreCommands::set(file_, name, out, err), 0) << err.str();
  // A key that held a text can be set to an int: the type goes with the value, as in the game.
  pc::AppOptions::StoreWrite retyped{"Name", true, -7, ""};
  EXPECT_EQ(pc::StoreCommands::set(file_, retyped, out, err), 0) << err.str();
  {
    auto store = pc::KeyValueStore::openFile(file_);
    EXPECT_EQ(store->getInt("FirstPetMiniGameIndex"), 4);
    EXPECT_EQ(store->getInt("Name"), -7);
  }

  out.str("");
  EXPECT_EQ(pc::StoreCommands::remove(file_, "Name", out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "deleted Name\n");
  out.str("");
  // Deleting a key that is already gone is a success with a note, so the command can be repeated.
  EXPECT_EQ(pc::StoreCommands::remove(file_, "Name", out, err), 0);
  EXPECT_NE(out.str().find("no key Name in"), std::string::npos) << out.str();
  auto store = pc::KeyValueStore::openFile(file_);
  EXPECT_FALSE(store->hasKey("Name"));
  EXPECT_EQ(store->getInt("FirstPetMiniGameIndex"), 4);
}

TEST_F(StoreCommandsTest, DeleteOnAMissingStoreCreatesNothing) {
  std::ostringstream out, err;
  EXPECT_EQ(pc::StoreCommands::remove(file_, "Any", out, err), 0);
  EXPECT_NE(out.str().find("nothing to delete"), std::string::npos) << out.str();
  EXPECT_FALSE(std::filesystem::exists(dir_));
}

}  // namespace
