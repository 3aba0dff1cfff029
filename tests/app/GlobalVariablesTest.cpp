/*
 * Covers the list of unlockables, from its comma-separated text form to its life in the store and
 * in memory. The list is a static optional that gets a value when a GlobalVariables holder is
 * created; LoadUnlockables adds the stored entries to it and SaveUnlockables writes it back. The
 * holder outlives scene loads, and a second one replaces the list from the store before it goes.
 * The last test checks how a new World sets the selected pet.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GlobalVariables.h"
#include "platform/core/World.h"

namespace game {
namespace {

using apptest::AppTest;

TEST(UnlockablesText, ParsesEntriesUpToTheLastComma) {
  // bad has no value when the whole text parses; otherwise it holds the first entry that is not an
  // int. Parsing stops there and keeps what came before: "4,x,6," gives {4} and "x", and the 6 is
  // not read.
  struct Case {
    std::string text;
    std::vector<int> list;
    std::optional<std::string> bad;
  };
  const std::vector<Case> cases = {
      {"", {}, std::nullopt},
      {"3,5,", {3, 5}, std::nullopt},
      {"3,5", {3}, std::nullopt},  // what follows the last comma is not an entry
      {"-2,+7,", {-2, 7}, std::nullopt},
      {"4,x,6,", {4}, "x"},
      {"1,,2,", {1}, ""},  // an empty entry ends the load
      {"1, 2,", {1}, " 2"},
      {"99999999999,1,", {}, "99999999999"},  // out of range
  };
  for (const Case& c : cases) {
    std::optional<std::string> bad;
    EXPECT_EQ(GlobalVariables::ParseUnlockables(c.text, &bad), c.list) << '"' << c.text << '"';
    EXPECT_EQ(bad, c.bad) << '"' << c.text << '"';
  }
}

// The comma after the last entry is needed, since the parser ignores whatever follows the last
// comma: "0,8" would come back as {0}.
TEST(UnlockablesText, FormatsEachEntryWithATrailingComma) {
  EXPECT_EQ(GlobalVariables::FormatUnlockables({}), "");
  EXPECT_EQ(GlobalVariables::FormatUnlockables({0, 8}), "0,8,");
  EXPECT_EQ(GlobalVariables::FormatUnlockables({-3}), "-3,");
}

class GlobalVariablesTest : public AppTest {
 protected:
  void SetUp() override {
    t().addScene("Holder", R"({"objects": [{"name": "State", "components": [{"type": "GlobalVariables"}]}]})");
    t().addScene("Other", R"({"objects": [{"name": "Thing"}]})");
  }
};

// Before any holder exists the optional has no value, which differs from an empty list.
TEST_F(GlobalVariablesTest, NoListExistsUntilAHolderIsCreated) {
  EXPECT_FALSE(GlobalVariables::unlockables.has_value());
  ASSERT_TRUE(t().loadScene("Holder").ok());
  ASSERT_TRUE(GlobalVariables::unlockables.has_value());
  EXPECT_TRUE(GlobalVariables::unlockables->empty());
}

TEST_F(GlobalVariablesTest, TheHolderLoadsTheStoredListAndSurvivesSceneLoads) {
  t().store().setString("Unlockables", "2,7,");
  ASSERT_TRUE(t().loadScene("Holder").ok());
  EXPECT_EQ(GlobalVariables::unlockables, (std::vector<int>{2, 7}));
  EXPECT_EQ(GlobalVariables::applicationID, GlobalVariables::kDefaultApplicationID);

  // "Other" contains no holder, so finding "State" after this load means that the first one was
  // carried over.
  ASSERT_TRUE(t().loadScene("Other").ok());
  t().frames(1);
  EXPECT_NE(t().find("State"), nullptr);
  EXPECT_EQ(GlobalVariables::unlockables, (std::vector<int>{2, 7}));
}

TEST_F(GlobalVariablesTest, ABadEntryStopsTheLoadThereWithAnErrorLine) {
  t().store().setString("Unlockables", "1,two,3,");
  ASSERT_TRUE(t().loadScene("Holder").ok());
  EXPECT_EQ(GlobalVariables::unlockables, (std::vector<int>{1}));
  EXPECT_TRUE(t().hasLog("\"two\" in \"Unlockables\"", pc::LogLevel::Error));
}

TEST_F(GlobalVariablesTest, ASecondHolderRefreshesTheListAndRemovesItself) {
  t().store().setString("Unlockables", "1,");
  ASSERT_TRUE(t().loadScene("Holder").ok());
  // The 9 is never saved, so it shows whether the second holder replaces the list or adds to it.
  GlobalVariables::unlockables->push_back(9);  // a change made in memory only
  t().store().setString("Unlockables", "4,5,");

  ASSERT_TRUE(t().loadScene("Holder").ok());
  // The extra holder is gone after this frame; the count below then finds a single live one among
  // the roots.
  t().frames(1);
  EXPECT_EQ(GlobalVariables::unlockables, (std::vector<int>{4, 5}));
  int holders = 0;
  for (const auto& root : t()->roots())
    if (root->alive() && root->getComponent<GlobalVariables>()) ++holders;
  EXPECT_EQ(holders, 1);
}

TEST_F(GlobalVariablesTest, SavingWritesTheTextAndFlushes) {
  ASSERT_TRUE(t().loadScene("Holder").ok());
  GlobalVariables::unlockables = std::vector<int>{0, 8};
  GlobalVariables::SaveUnlockables();
  EXPECT_EQ(t().store().getString("Unlockables"), "0,8,");
  EXPECT_EQ(t().store().pendingCount(), 0u);

  // Saving an empty list still writes the key instead of removing it.
  GlobalVariables::unlockables = std::vector<int>{};
  GlobalVariables::SaveUnlockables();
  EXPECT_TRUE(t().store().hasKey("Unlockables"));
  EXPECT_EQ(t().store().getString("Unlockables"), "");
}

// LoadUnlockables does not clear the list first: with 6 in memory and "3," stored the result is
// {6, 3}. Calling it twice on the same text would therefore double the entries.
TEST_F(GlobalVariablesTest, LoadingAgainAppendsAndAnAbsentKeyChangesNothing) {
  ASSERT_TRUE(t().loadScene("Holder").ok());
  GlobalVariables::unlockables = std::vector<int>{6};
  GlobalVariables::LoadUnlockables();
  EXPECT_EQ(GlobalVariables::unlockables, (std::vector<int>{6}));
  t().store().setString("Unlockables", "3,");
  GlobalVariables::LoadUnlockables();
  EXPECT_EQ(GlobalVariables::unlockables, (std::vector<int>{6, 3}));
}

TEST_F(GlobalVariablesTest, DisableLogSilencesTheLog) {
  ASSERT_TRUE(t().loadScene("Holder").ok());
  ASSERT_TRUE(component<GlobalVariables>("State")->call("DisableLog"));
  t().clearLog();
  pc::Log::info("after DisableLog");
  // The result is taken first and logging switched on again before the check, because the switch
  // is shared by the whole process and would silence later tests.
  const bool silenced = !t().hasLog("after DisableLog");
  pc::Log::setEnabled(true);
  EXPECT_TRUE(silenced);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Constructing a World writes selectedPetIndex only if its services carry a chosenPet. The index
// is static, so it is reset at both ends to keep other tests apart.
TEST(ChosenPet, AWorldMadeWithAChosenPetPlaysWithItAndOneWithoutKeepsTheSelection) {
  GlobalVariables::resetForTests();
  GlobalVariables::selectedPetIndex = 1;  // as the selection screen left it
  {
    pc::World plain;
    EXPECT_EQ(GlobalVariables::selectedPetIndex, 1);
  }
  pc::WorldServices services;
  services.chosenPet = 3;
  pc::World chosen(std::move(services));
  EXPECT_EQ(GlobalVariables::selectedPetIndex, 3);
  GlobalVariables::resetForTests();
}

}  // namespace
}  // namespace game
