/*
 * Checks how a command line, given as separate words, plus an optional settings text from the
 * environment, becomes one options value or an error message. The tests go through a small helper
 * that calls the parser directly, so no window opens and no store file is touched. Each of them
 * asserts that the result is ok, or not, before it reads the options or the error. Accepted
 * command lines are checked field by field; rejected ones by the wording of the message, which
 * names the option or action at fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/AppOptions.h"

namespace {

// A null env stands for an environment without SDK settings, so a test that passes only arguments
// doesn't depend on the machine it runs on. The arguments leave out the program name: the first
// word is already an option or a command.
pc::Result<pc::AppOptions> parse(std::vector<std::string_view> args, const char* env = nullptr) {
  return pc::AppOptions::parse(args, env);
}

TEST(AppOptions, NoArgumentsPlaysInTheWindow) {
  auto o = parse({});
  ASSERT_TRUE(o.ok()) << o.error();
  EXPECT_EQ(o->command, pc::AppOptions::Command::Run);
  EXPECT_FALSE(o->headless);
  EXPECT_FALSE(o->sceneFile);
  EXPECT_EQ(o->fps, 60);
}

// Mixes the two spellings, "--name value" and "--name=value", in one command line, so both forms
// must work side by side. Only --screenshot appears twice: it adds to a list, while options such
// as --fps are refused the second time.
TEST(AppOptions, ReadsEveryOption) {
  auto o = parse({"--headless",
                  "--scene",
                  "a.json",
                  "--data-dir=/tmp/d",
                  "--assets",
                  "/tmp/a",
                  "--script",
                  "s.txt",
                  "--seconds",
                  "2.5",
                  "--fps=30",
                  "--seed",
                  "18446744073709551615",
                  "--now",
                  "2024-02-29 23:59:58",
                  "--sdk",
                  "video=1,reward=0",
                  "--trace",
                  "t.jsonl",
                  "--screenshot",
                  "1.5:a.png",
                  "--screenshot=0:B.PNG"});
  ASSERT_TRUE(o.ok()) << o.error();
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->sceneFile, std::filesystem::path("a.json"));
  EXPECT_EQ(o->dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o->assetDir, std::filesystem::path("/tmp/a"));
  // The store's path is derived from the data folder, not given by an option of its own.
  EXPECT_EQ(o->storeFile(), std::filesystem::path("/tmp/d/store.sqlite3"));
  EXPECT_EQ(o->script, std::filesystem::path("s.txt"));
  EXPECT_EQ(o->seconds, 2.5);
  EXPECT_EQ(o->fps, 30);
  // This is 2^64 - 1, the largest unsigned 64-bit value. Reading the seed through a signed integer
  // or a double would not bring it back exactly.
  EXPECT_EQ(o->seed, 18446744073709551615ull);
  ASSERT_TRUE(o->now);
  // 2024 is a leap year, so 29 February is accepted here, while the bad command lines below
  // include 30 February of the same year.
  EXPECT_EQ(o->now->toText(), "2024-02-29 23:59:58");
  EXPECT_TRUE(o->sdk.video);
  EXPECT_EQ(o->sdk.reward, "0");
  EXPECT_EQ(o->trace, std::filesystem::path("t.jsonl"));
  // The time and the file name are split at the colon: "1.5:a.png" gives 1.5 and a.png. The
  // entries keep the order of the command line, not the order of their times, and the ending .png
  // may be in capitals.
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[0].seconds, 1.5);
  EXPECT_EQ(o->screenshots[0].file, std::filesystem::path("a.png"));
  EXPECT_EQ(o->screenshots[1].seconds, 0);
  EXPECT_EQ(o->screenshots[1].file, std::filesystem::path("B.PNG"));
}

// The two sources are merged setting by setting: channel is in both and takes the command line's
// 1007, while exit is only in the environment and stays.
TEST(AppOptions, SdkSettingsComeFromTheEnvironmentWithTheCommandLineWinning) {
  auto o = parse({"--sdk", "channel=1007"}, "channel=1005,exit=1");
  ASSERT_TRUE(o.ok()) << o.error();
  EXPECT_EQ(o->sdk.channel, "1007");
  EXPECT_TRUE(o->sdk.exit);

  auto bad = parse({}, "exit=maybe");
  ASSERT_FALSE(bad.ok());
  // The message begins with the variable's name, so the user can tell a bad environment from a bad
  // --sdk argument.
  EXPECT_EQ(bad.error(), "PETCARE_SDK: exit must be 0 or 1, got 'maybe'");
}

TEST(AppOptions, TheWindowOffersTheExitDialogByDefaultHeadlessRunsQuitDirectly) {
  struct Case {
    std::vector<std::string_view> args;
    const char* environment;
    bool exit;
  };
  // An exit setting that is given, from either source, beats the default, which depends on
  // --headless. In the last row --sdk sets only channel and stands before --headless, yet exit
  // must still come out false: the default can't be fixed at the moment --sdk is read.
  const Case cases[] = {
      {{}, nullptr, true},
      {{"--sdk", "exit=0"}, nullptr, false},
      {{}, "exit=0", false},
      {{"--headless", "--seconds", "1"}, nullptr, false},
      {{"--headless", "--seconds", "1", "--sdk", "exit=1"}, nullptr, true},
      {{"--sdk", "channel=1007", "--headless", "--seconds", "1"}, nullptr, false},
  };
  for (const Case& c : cases) {
    auto o = parse(c.args, c.environment);
    ASSERT_TRUE(o.ok()) << o.error();
    // The first argument labels a failure; an empty list has no args[0], hence the "(none)".
    EXPECT_EQ(o->sdk.exit, c.exit) << (c.args.empty() ? std::string("(none)") : std::string(c.args[0])) << " env "
                                   << (c.environment ? c.environment : "-");
  }
}

TEST(AppOptions, TheParentsOptionsAreFlagsGivenOnce) {
  struct Case {
    std::vector<std::string_view> args;
    bool fullscreen, mute, touch, kiosk;
  };
  // The flags are independent of each other: --kiosk alone leaves fullscreen, mute and touch off,
  // and it is accepted in a headless run too.
  const Case cases[] = {
      {{}, false, false, false, false},
      {{"--fullscreen"}, true, false, false, false},
      {{"--mute", "--touch"}, false, true, true, false},
      {{"--kiosk", "--fullscreen", "--touch", "--mute"}, true, true, true, true},
      {{"--kiosk", "--headless", "--seconds", "1"}, false, false, false, true},
  };
  for (const Case& c : cases) {
    auto o = parse(c.args);
    ASSERT_TRUE(o.ok()) << o.error();
    EXPECT_EQ(o->fullscreen, c.fullscreen);
    EXPECT_EQ(o->mute, c.mute);
    EXPECT_EQ(o->touch, c.touch);
    EXPECT_EQ(o->kiosk, c.kiosk);
  }
  auto twice = parse({"--kiosk", "--kiosk"});
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.error(), "--kiosk is given more than once");
  auto asValue = parse({"--scene", "--mute"});
  ASSERT_FALSE(asValue.ok());
  EXPECT_EQ(asValue.error(), "--scene needs a value") << "a flag is not taken as the value before it";
  auto withValue = parse({"--mute=1"});
  EXPECT_FALSE(withValue.ok()) << "flags take no value";
}

TEST(AppOptions, HelpWinsOverEverythingElse) {
  // The last two lists would be errors without the help option: a frame rate of 0 is out of range,
  // and "store" lacks its action. Help must therefore be found before such errors are reported,
  // wherever it stands.
  for (auto args : {std::vector<std::string_view>{"--help"}, {"-h"}, {"--fps", "0", "--help"}, {"store", "-h"}}) {
    auto o = parse(args);
    ASSERT_TRUE(o.ok()) << o.error();
    EXPECT_EQ(o->command, pc::AppOptions::Command::Help);
  }
}

TEST(AppOptions, HelpNamesEveryOptionAndCommand) {
  const std::string help = pc::AppOptions::helpText();
  for (std::string_view word :
       {"--headless",   "--scene",     "--assets",   "--data-dir",  "--script",  "--seconds",        "--fps",
        "--seed",       "--now",       "--sdk",      "PETCARE_SDK", "--trace",   "--screenshot",     "--record",
        "store list",   "store reset", "tap-object", "drag-object", "drag-to",   "sdk-message-file", "Exit status",
        "--fullscreen", "--mute",      "--touch",    "--kiosk",     "banner=0|1"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(AppOptions, StoreCommands) {
  auto list = parse({"store", "list", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(list.ok()) << list.error();
  EXPECT_EQ(list->command, pc::AppOptions::Command::StoreList);
  EXPECT_EQ(list->storeFile(), std::filesystem::path("/tmp/x/store.sqlite3"));

  auto reset = parse({"store", "reset"});
  ASSERT_TRUE(reset.ok()) << reset.error();
  EXPECT_EQ(reset->command, pc::AppOptions::Command::StoreReset);
  // Without --data-dir the folder is the parser's default, so only the file name is checked.
  EXPECT_EQ(reset->storeFile().filename(), "store.sqlite3");
}

TEST(AppOptions, StoreSetAndDeleteReadKeyTypeAndValue) {
  // "-4" must be read as the value although it starts with a dash, and --data-dir may follow the
  // three words or, as below, come before them.
  auto setInt = parse({"store", "set", "FirstPetMiniGameIndex", "int", "-4", "--data-dir", "/tmp/d"});
  ASSERT_TRUE(setInt.ok()) << setInt.error();
  EXPECT_EQ(setInt->command, pc::AppOptions::Command::StoreSet);
  EXPECT_EQ(setInt->storeWrite.key, "FirstPetMiniGameIndex");
  EXPECT_TRUE(setInt->storeWrite.isInt);
  EXPECT_EQ(setInt->storeWrite.intValue, -4);
  EXPECT_EQ(setInt->storeFile(), std::filesystem::path("/tmp/d/store.sqlite3"));

  // A text is taken as it stands, blanks and leading dashes included.
  auto setText = parse({"store", "set", "--data-dir=/tmp/d", "Name", "text", "--a b"});
  ASSERT_TRUE(setText.ok()) << setText.error();
  EXPECT_FALSE(setText->storeWrite.isInt);
  EXPECT_EQ(setText->storeWrite.text, "--a b");

  auto del = parse({"store", "delete", "Unlockables"});
  ASSERT_TRUE(del.ok()) << del.error();
  EXPECT_EQ(del->command, pc::AppOptions::Command::StoreDelete);
  EXPECT_EQ(del->storeWrite.key, "Unlockables");

  auto pet = parse({"--scene", "assets/scenes/Bath.json", "--pet", "3"});
  ASSERT_TRUE(pet.ok()) << pet.error();
  // 3 is the highest index allowed; 4 and -1 are among the bad command lines below.
  EXPECT_EQ(pet->pet, 3);
}

TEST(AppOptions, BadCommandLinesSayWhatIsWrong) {
  // Each row pairs a command line with text that its error must contain. Several rows sit just
  // past a limit: 2147483648 is one more than the largest 32-bit int. The word counts in the store
  // messages start after the action, so "store set Key int" has 2 words.
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"--fly"}, "unknown option '--fly' (see petcare --help)"},
      {{"scene.json"}, "unexpected argument 'scene.json' (see petcare --help)"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", "--headless"}, "--scene needs a value"},
      {{"--script", "--seconds=1"}, "--script needs a value"},
      {{"--scene="}, "--scene needs a value, got ''"},
      {{"--fps", "0"}, "--fps needs a whole number of frames per second from 1 to 1000, got '0'"},
      {{"--fps", "60.5"}, "--fps needs a whole number of frames per second from 1 to 1000, got '60.5'"},
      {{"--seconds", "-1"}, "--seconds needs a number of seconds >= 0, got '-1'"},
      {{"--seconds", "inf"}, "--seconds needs a number of seconds >= 0, got 'inf'"},
      {{"--seed", "-3"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-3'"},
      {{"--now", "2024-02-30 10:00:00"}, "--now needs a local time \"YYYY-MM-DD HH:MM:SS\", got '2024-02-30 10:00:00'"},
      {{"--now", "today"}, "--now needs a local time"},
      {{"--sdk", "ads=1"}, "--sdk: unknown setting 'ads'"},
      {{"--screenshot", "shot.png"}, "--screenshot needs SECONDS:FILE.png, got 'shot.png'"},
      {{"--screenshot", "x:shot.png"}, "--screenshot needs SECONDS:FILE.png with SECONDS a number >= 0"},
      {{"--screenshot", "1:shot.jpg"}, "--screenshot needs SECONDS:FILE.png with a file name ending in .png"},
      {{"--fps", "30", "--fps", "60"}, "--fps is given more than once"},
      {{"--headless", "--headless", "--seconds", "1"}, "--headless is given more than once"},
      {{"--headless"}, "--headless needs --script FILE or --seconds N"},
      {{"--headless", "--seconds", "1", "--record", "r.txt"}, "--record works in the window only"},
      {{"store"}, "store needs an action: 'store list', 'store reset', 'store set' or 'store delete'"},
      {{"store", "show"}, "unknown store action 'show' (actions: list, reset, set, delete)"},
      {{"store", "set", "Key", "int"}, "'store set' takes KEY int|text VALUE, got 2 words"},
      {{"store", "set", "Key", "int", "1", "2"}, "'store set' takes KEY int|text VALUE, got 4 words"},
      {{"store", "set", "Key", "float", "1.5"}, "store set: the type must be int or text, got 'float'"},
      {{"store", "set", "Key", "int", "4.5"},
       "store set: an int value must be a whole number from -2147483648 to 2147483647, got '4.5'"},
      {{"store", "set", "Key", "int", "2147483648"}, "store set: an int value must be a whole number"},
      {{"store", "set", "Key", "int", ""}, "store set: an int value must be a whole number"},
      {{"store", "delete"}, "'store delete' takes one KEY, got 0 words"},
      {{"store", "delete", "A", "B"}, "'store delete' takes one KEY, got 2 words"},
      {{"--scene", "s.json", "--pet", "4"}, "--pet needs a pet index from 0 to 3, got '4'"},
      {{"--scene", "s.json", "--pet", "-1"}, "--pet needs a pet index from 0 to 3, got '-1'"},
      {{"--scene", "s.json", "--pet", "one"}, "--pet needs a pet index from 0 to 3, got 'one'"},
      {{"--pet", "1"}, "--pet needs --scene FILE"},
      {{"store", "list", "--headless"}, "'store list' takes only --data-dir DIR, got '--headless'"},
      {{"store", "list", "--data-dir"}, "--data-dir needs a value"},
      {{"store", "reset", "--data-dir", "a", "--data-dir", "b"}, "--data-dir is given more than once"},
  };
  for (const auto& [args, message] : cases) {
    std::string joined;
    for (auto a : args) joined += std::string(a) + " ";
    // Puts the whole command line into any failure message. It matters because the ASSERT below
    // leaves the test at the first command line that is wrongly accepted, and the rows after it
    // are not tried.
    SCOPED_TRACE(joined);
    auto o = parse(args);
    ASSERT_FALSE(o.ok());
    // A substring is enough, so a row may give only the start of a long message, as the one for
    // "--now today" does.
    EXPECT_NE(o.error().find(message), std::string::npos) << o.error();
  }
}

}  // namespace
