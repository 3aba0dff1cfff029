/*
 * Checks how pc::ScriptParser turns replay script text into ScriptCommand values, and how it words
 * its errors. Most tests are tables: a loop parses one script per row, then compares the command's
 * fields or looks for a piece of the error text. Small builder functions make the expected
 * commands for the first table. Other tests use scripts of several lines to pin down order, line
 * numbers, guards and the cutting of long errors. The fixture at the end writes real files,
 * because parseFile also has to resolve message files and name the script in its errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/ScriptParser.h"
#include "support/TempDir.h"

namespace {

using Kind = pc::ScriptCommand::Kind;

// Fields other than kind keep ScriptCommand's defaults. The comparison in ReadsEveryCommand
// therefore also catches a parser that fills in a field the command does not use.
pc::ScriptCommand make(Kind kind) {
  pc::ScriptCommand c;
  c.kind = kind;
  return c;
}
pc::ScriptCommand wait(double s) {
  auto c = make(Kind::Wait);
  c.seconds = s;
  return c;
}
pc::ScriptCommand frames(std::int64_t n) {
  auto c = make(Kind::Frames);
  c.frames = n;
  return c;
}
// Serves the commands that carry a point: press, move and tap directly, drag-object through
// dragObject().
pc::ScriptCommand at(Kind kind, float x, float y) {
  auto c = make(kind);
  c.point = {x, y};
  return c;
}
pc::ScriptCommand object(std::string path) {
  auto c = make(Kind::TapObject);
  c.path = std::move(path);
  return c;
}
// The point is where the drag ends; the path names the object it starts from, and seconds is the
// length of the drag.
pc::ScriptCommand dragObject(std::string path, float x, float y, double s) {
  auto c = at(Kind::DragObject, x, y);
  c.path = std::move(path);
  c.seconds = s;
  return c;
}
pc::ScriptCommand dragTo(std::string from, std::string to, double s) {
  auto c = make(Kind::DragTo);
  c.path = std::move(from);
  c.toPath = std::move(to);
  c.seconds = s;
  return c;
}
pc::ScriptCommand message(std::string text) {
  auto c = make(Kind::SdkMessage);
  c.text = std::move(text);
  return c;
}

TEST(ScriptParser, ReadsEveryCommand) {
  const std::vector<std::pair<std::string, pc::ScriptCommand>> cases = {
      {"wait 0.5", wait(0.5)},
      {"wait 0", wait(0)},
      {"wait 2", wait(2)},
      {"frames 3", frames(3)},
      {"frames 0", frames(0)},
      {"press 100 200.5", at(Kind::Press, 100, 200.5f)},
      {"move -10 1e3", at(Kind::Move, -10, 1000)},
      {"release", make(Kind::Release)},
      {"tap 960 540", at(Kind::Tap, 960, 540)},
      {"tap-object Canvas/Menus/ButtonPlay", object("Canvas/Menus/ButtonPlay")},
      {"tap-object ButtonPlay", object("ButtonPlay")},
      {"tap-object \"Play Button\"", object("Play Button")},
      {"tap-object \"say \\\"hi\\\" \\\\ now\"", object("say \"hi\" \\ now")},
      {"drag-object Canvas/Soap 800 300 1.5", dragObject("Canvas/Soap", 800, 300, 1.5)},
      {"drag-to Soap Canvas/Pet 0.25", dragTo("Soap", "Canvas/Pet", 0.25)},
      {"back", make(Kind::Back)},
      {"pause", make(Kind::Pause)},
      {"resume", make(Kind::Resume)},
      {"quit", make(Kind::Quit)},
      // The message is the rest of the line exactly: quotes, '#' and inner blanks included.
      {"sdk-message {\"type\":7, \"msg\":\"#1 a  b\"}", message("{\"type\":7, \"msg\":\"#1 a  b\"}")},
      {"sdk-message not json at all ", message("not json at all ")},
      // Blanks around, trailing comments and Windows line ends.
      {"   wait 1   # one second", wait(1)},
      {"tap 1 2\r", at(Kind::Tap, 1, 2)},
      {"sdk-message {}\r", message("{}")},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    auto parsed = pc::ScriptParser::parse(line);
    // Both assertions must come before front(): a failed parse has no commands to look at. ASSERT
    // leaves the whole test, so the rows after a failing one are not run.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_EQ(parsed->size(), 1u);
    const pc::ScriptCommand& cmd = parsed->front();
    EXPECT_EQ(cmd.kind, expected.kind);
    // Line numbers start at 1. The builders leave line unset, so it is compared with a literal
    // here.
    EXPECT_EQ(cmd.line, 1);
    EXPECT_DOUBLE_EQ(cmd.seconds, expected.seconds);
    EXPECT_EQ(cmd.frames, expected.frames);
    // Exact float comparison works because the points in the table, such as 200.5 and 1e3, have
    // exact float values. A row with a value like 0.1 would need the f suffix on the expected side
    // and the same rounding in the parser.
    EXPECT_EQ(cmd.point, expected.point);
    EXPECT_EQ(cmd.path, expected.path);
    EXPECT_EQ(cmd.toPath, expected.toPath);
    EXPECT_EQ(cmd.text, expected.text);
  }
}

TEST(ScriptParser, RejectsBadLinesNamingTheLine) {
  // The right-hand text has to occur somewhere in the error, so a row may give just its beginning.
  // The argument count is judged before the values: "tap 1 2 3" complains of 3 arguments. The NUL
  // row passes the length 7 (six characters and the NUL), since a std::string built from the bare
  // literal would stop before the NUL and hold a valid "wait 1".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tapp 1 2", "line 1: unknown command 'tapp' (commands: wait, frames,"},
      {"Wait 1", "line 1: unknown command 'Wait'"},
      {"wait", "line 1: wait takes 1 argument (SECONDS), got 0"},
      {"wait 1 2", "line 1: wait takes 1 argument (SECONDS), got 2"},
      {"wait -1", "line 1: wait must be a number of seconds >= 0, got '-1'"},
      {"wait soon", "line 1: wait must be a number of seconds >= 0, got 'soon'"},
      {"wait nan", "line 1: wait must be a number of seconds >= 0, got 'nan'"},
      {"wait inf", "line 1: wait must be a number of seconds >= 0, got 'inf'"},
      {"wait 1s", "line 1: wait must be a number of seconds >= 0, got '1s'"},
      {"frames 1.5", "line 1: frames must be a whole number >= 0, got '1.5'"},
      {"frames -2", "line 1: frames must be a whole number >= 0, got '-2'"},
      {"press 10", "line 1: press takes 2 arguments (X Y), got 1"},
      {"press x 10", "line 1: press X must be a number, got 'x'"},
      {"move 10 y", "line 1: move Y must be a number, got 'y'"},
      {"tap 1 2 3", "line 1: tap takes 2 arguments (X Y), got 3"},
      {"release now", "line 1: release takes no arguments, got 1"},
      {"back 1", "line 1: back takes no arguments, got 1"},
      {"quit please", "line 1: quit takes no arguments, got 1"},
      {"tap-object", "line 1: tap-object takes 1 argument (PATH), got 0"},
      {"tap-object Play Button", "line 1: tap-object takes 1 argument (PATH), got 2"},
      {"tap-object \"\"", "line 1: tap-object needs an object path, got an empty one"},
      {"tap-object \"Play", "line 1: a quoted word is not closed"},
      {"tap-object \"Play\"x", "line 1: a quoted word must be followed by a space"},
      {"drag-object Soap 1 2", "line 1: drag-object takes 4 arguments (PATH X Y SECONDS), got 3"},
      {"drag-object Soap 1 2 -1", "line 1: drag-object SECONDS must be a number of seconds >= 0, got '-1'"},
      {"drag-to Soap 1", "line 1: drag-to takes 3 arguments (PATH PATH SECONDS), got 2"},
      {"sdk-message", "line 1: sdk-message needs the message text"},
      {"sdk-message   ", "line 1: sdk-message needs the message text"},
      {"sdk-message-file", "line 1: sdk-message-file takes 1 argument (FILE), got 0"},
      {"sdk-message-file /no/such/file.json", "line 1: sdk-message-file: cannot read '/no/such/file.json'"},
      {std::string("wait 1\0", 7), "line 1: the line holds a NUL byte"},
      // The line number counts comments and blank lines too.
      {"# start\n\nwait 1\n  # more\ntap 1 2\nfly", "line 6: unknown command 'fly'"},
  };
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    auto parsed = pc::ScriptParser::parse(script);
    // One bad line fails the whole script: the last row has valid wait and tap lines before "fly",
    // and still no commands are returned.
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find(message), std::string::npos) << parsed.error();
  }
}

// A guard is stored in the condition field of the command it precedes and does not become a
// command itself, so two script lines give two commands. The guarded command keeps its own kind,
// paths and times.
TEST(ScriptParser, AGuardedLineKeepsItsCommandAndNamesTheGuard) {
  auto parsed =
      pc::ScriptParser::parse("tap-object Play\nif-active \"Canvas/Tool A\" drag-hold \"Canvas/Tool A\" Spot 0.5 1");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  ASSERT_EQ(parsed->size(), 2u);
  // An empty condition marks a command without a guard. That is unambiguous because the parser
  // refuses if-active with an empty path.
  EXPECT_EQ(parsed.value()[0].condition, "");
  const pc::ScriptCommand& guarded = parsed.value()[1];
  EXPECT_EQ(guarded.condition, "Canvas/Tool A");
  EXPECT_EQ(guarded.kind, Kind::DragHold);
  EXPECT_EQ(guarded.path, "Canvas/Tool A");
  EXPECT_EQ(guarded.toPath, "Spot");
  // Of the two numbers in "0.5 1", the second is the hold time; the first is the drag time.
  EXPECT_DOUBLE_EQ(guarded.holdSeconds, 1);
  EXPECT_EQ(guarded.line, 2);
}

TEST(ScriptParser, KeepsOrderAndLineNumbersAndSkipsComments) {
  auto parsed =
      pc::ScriptParser::parse("# a replay\nwait 1\n\n   \n# tap the play button\ntap-object Play # go\nquit\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  ASSERT_EQ(parsed->size(), 3u);
  EXPECT_EQ(parsed.value()[0].kind, Kind::Wait);
  EXPECT_EQ(parsed.value()[0].line, 2);
  EXPECT_EQ(parsed.value()[1].kind, Kind::TapObject);
  EXPECT_EQ(parsed.value()[1].path, "Play");
  EXPECT_EQ(parsed.value()[1].line, 6);
  EXPECT_EQ(parsed.value()[2].kind, Kind::Quit);
  EXPECT_EQ(parsed.value()[2].line, 7);
}

TEST(ScriptParser, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
  // The three bytes are the UTF-8 byte order mark. A hex escape in C++ takes in as many hex digits
  // as follow it, so a command starting with a letter from a to f would need the literal split
  // after \xBF; "wait" and "quit" are fine as they stand.
  auto parsed = pc::ScriptParser::parse("\xEF\xBB\xBFwait 1\nquit\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  ASSERT_EQ(parsed->size(), 2u);
  EXPECT_EQ(parsed.value()[0].kind, Kind::Wait);
  EXPECT_FALSE(pc::ScriptParser::parse("wait 1\n\xEF\xBB\xBFquit\n").ok()) << "only at the start of the file";
}

// A bad line of megabytes is named, and its text shown cut short.
TEST(ScriptParser, ALongBadLineIsCutInTheError) {
  // 10u << 20 is 10,485,760 digits.
  const std::string huge(10u << 20, '7');
  // The four shapes reach different errors: an unknown command, a word that is not a number, a
  // coordinate out of range and a frame count too large. Each of these messages quotes the
  // offending text, so each has to shorten it.
  for (const std::string& line : {huge, "wait " + huge + "x", "tap 1 " + huge, "frames " + huge}) {
    auto parsed = pc::ScriptParser::parse("wait 1\n" + line + "\n");
    ASSERT_FALSE(parsed.ok());
    // The limit leaves room for the message itself and the list of commands. On failure just the
    // first 200 characters are printed, so that a broken cut does not flood the test log with
    // megabytes.
    EXPECT_LT(parsed.error().size(), 700u) << parsed.error().substr(0, 200);
    // rfind with position 0 can match at the very start alone, which makes this a "starts with"
    // check.
    EXPECT_EQ(parsed.error().rfind("line 2: ", 0), 0u) << parsed.error().substr(0, 200);
    EXPECT_NE(parsed.error().find("7777..."), std::string::npos) << parsed.error().substr(0, 200);
  }
  auto unknown = pc::ScriptParser::parse("jump\n");
  ASSERT_FALSE(unknown.ok());
  EXPECT_NE(unknown.error().find("(commands: wait"), std::string::npos) << "a short line is shown whole";
  // "quit" is not in the input, so finding it shows that the command list in the message has not
  // been cut.
  EXPECT_NE(unknown.error().find("quit"), std::string::npos) << unknown.error();
}

TEST(ScriptParser, ReadsThePlaythroughCommands) {
  // The same field means different things by command. For drag-hold and drag-rub, seconds is the
  // drag and holdSeconds the part after it. For wait-for, wait-scene and tap-until-gone, seconds
  // is the timeout, 10 when left out. A stroke of 0 means that none was given.
  struct Case {
    std::string line;
    Kind kind;
    std::string path, toPath, text;
    double seconds, holdSeconds, stroke;
  };
  // Mind the order for tap-until-gone: in "tap-until-gone Canvas/Fly 0.25 15" the first number,
  // the pause between taps, goes to holdSeconds and the second, the timeout, to seconds. In
  // "drag-hold Dryer Pet 0.5 3" the first number goes to seconds. A scene name is kept in text,
  // not in path.
  const std::vector<Case> cases = {
      {"rub Canvas/Dirt 2", Kind::Rub, "Canvas/Dirt", "", "", 2, 0, 0},
      {"rub Dirt 1.5 120", Kind::Rub, "Dirt", "", "", 1.5, 0, 120},
      {"hold \"Flea Powder\" 0.75", Kind::Hold, "Flea Powder", "", "", 0.75, 0, 0},
      {"drag-hold Dryer Pet 0.5 3", Kind::DragHold, "Dryer", "Pet", "", 0.5, 3, 0},
      {"drag-rub Sponge Canvas/Pet/Body 0.4 2.5", Kind::DragRub, "Sponge", "Canvas/Pet/Body", "", 0.4, 2.5, 0},
      {"wait-for Canvas/Phase2", Kind::WaitFor, "Canvas/Phase2", "", "", 10, 0, 0},
      {"wait-for Fly 3", Kind::WaitFor, "Fly", "", "", 3, 0, 0},
      {"wait-scene SelectMinigame", Kind::WaitScene, "", "", "SelectMinigame", 10, 0, 0},
      {"wait-scene Bath 0", Kind::WaitScene, "", "", "Bath", 0, 0, 0},
      // The bounds themselves are allowed.
      {"wait-for Fly 86400", Kind::WaitFor, "Fly", "", "", 86400, 0, 0},
      {"rub Dirt 86400 100000", Kind::Rub, "Dirt", "", "", 86400, 0, 100000},
      {"tap-until-gone Flying 0.6", Kind::TapUntilGone, "Flying", "", "", 10, 0.6, 0},
      {"tap-until-gone Canvas/Fly 0.25 15", Kind::TapUntilGone, "Canvas/Fly", "", "", 15, 0.25, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto parsed = pc::ScriptParser::parse(c.line);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_EQ(parsed->size(), 1u);
    const pc::ScriptCommand& cmd = parsed->front();
    EXPECT_EQ(cmd.kind, c.kind);
    // toString must give back the exact word used in the script, here taken as the text before the
    // first blank.
    EXPECT_EQ(pc::toString(cmd.kind), c.line.substr(0, c.line.find(' ')));
    EXPECT_EQ(cmd.path, c.path);
    EXPECT_EQ(cmd.toPath, c.toPath);
    EXPECT_EQ(cmd.text, c.text);
    EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
    EXPECT_DOUBLE_EQ(cmd.holdSeconds, c.holdSeconds);
    EXPECT_DOUBLE_EQ(cmd.stroke, c.stroke);
  }
}

TEST(ScriptParser, RejectsBadPlaythroughLinesAndNumbersBeyondTheirBounds) {
  // Zero is a valid time but not a valid stroke. A frame count too long for 64 bits must be
  // reported as above the maximum, not as something other than a whole number. Behind a guard, the
  // count covers the guarded command's own arguments: "if-active Pad tap 1" got 1. The upper
  // limits pair with the rows in ReadsThePlaythroughCommands that accept 86400 and 100000
  // themselves.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"rub Dirt", "line 1: rub takes 2 to 3 arguments (PATH SECONDS [STROKE]), got 1"},
      {"rub Dirt 1 2 3", "line 1: rub takes 2 to 3 arguments (PATH SECONDS [STROKE]), got 4"},
      {"rub Dirt 1 0", "line 1: rub STROKE must be a length in reference pixels above 0 and at most 100000, got '0'"},
      {"rub Dirt 1 -5", "rub STROKE must be a length"},
      {"rub Dirt 1 1e6", "rub STROKE must be a length"},
      {"rub \"\" 1", "line 1: rub needs an object path, got an empty one"},
      {"hold Dirt", "line 1: hold takes 2 arguments (PATH SECONDS), got 1"},
      {"hold Dirt long", "line 1: hold SECONDS must be a number of seconds >= 0, got 'long'"},
      {"drag-hold A B 1", "line 1: drag-hold takes 4 arguments (PATH PATH SECONDS HOLD), got 3"},
      {"drag-hold A B 1 -1", "line 1: drag-hold HOLD must be a number of seconds >= 0, got '-1'"},
      {"drag-rub A B -1 1", "line 1: drag-rub SECONDS must be a number of seconds >= 0, got '-1'"},
      {"drag-rub A B 1 x", "line 1: drag-rub RUB must be a number of seconds >= 0, got 'x'"},
      {"wait-for", "line 1: wait-for takes 1 to 2 arguments (PATH [TIMEOUT]), got 0"},
      {"wait-for A 1 2", "line 1: wait-for takes 1 to 2 arguments (PATH [TIMEOUT]), got 3"},
      {"wait-for A soon", "line 1: wait-for TIMEOUT must be a number of seconds >= 0, got 'soon'"},
      {"wait-scene \"\"", "line 1: wait-scene needs a scene name, got an empty one"},
      {"tap-until-gone Fly", "line 1: tap-until-gone takes 2 to 3 arguments (PATH EVERY [TIMEOUT]), got 1"},
      {"tap-until-gone Fly -1", "line 1: tap-until-gone EVERY must be a number of seconds >= 0, got '-1'"},
      {"tap-until-gone Fly 1 1e9", "line 1: tap-until-gone TIMEOUT must be at most 86400 seconds"},
      {"if-active Pad", "line 1: if-active takes an object path and the command it guards"},
      {"if-active \"\" tap 1 2", "line 1: if-active needs an object path, got an empty one"},
      {"if-active Pad if-active Pad tap 1 2", "line 1: if-active cannot guard another if-active"},
      {"if-active Pad sdk-message {}", "line 1: if-active cannot guard sdk-message"},
      {"if-active Pad tapp 1 2", "line 1: unknown command 'tapp'"},
      {"if-active Pad tap 1", "line 1: tap takes 2 arguments (X Y), got 1"},
      // Bounds: nothing a line asks for may overflow the runner's counts.
      {"drag-object PATH 1 2 1e300", "line 1: drag-object SECONDS must be at most 86400 seconds (24 h), got '1e300'"},
      {"wait 86400.5", "line 1: wait must be at most 86400 seconds (24 h), got '86400.5'"},
      {"rub Dirt 1e9", "line 1: rub SECONDS must be at most 86400 seconds"},
      {"drag-hold A B 1 1e300", "line 1: drag-hold HOLD must be at most 86400 seconds"},
      {"wait-scene Bath 1e20", "line 1: wait-scene TIMEOUT must be at most 86400 seconds"},
      {"frames 10000001", "line 1: frames must be at most 10000000, got '10000001'"},
      {"frames 99999999999999999999999", "line 1: frames must be at most 10000000"},
      {"tap 1e300 5", "line 1: tap X must be from -100000 to 100000 reference pixels, got '1e300'"},
      {"drag-object Soap 5 -1e6 1", "line 1: drag-object Y must be from -100000 to 100000 reference pixels"},
  };
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    auto parsed = pc::ScriptParser::parse(script);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find(message), std::string::npos) << parsed.error();
  }
}

// GoogleTest builds a new fixture object for each test, so the tests do not see each other's
// files.
class ScriptFiles : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the path is returned. Binary mode keeps newlines from being translated on Windows,
  // which would break the byte-for-byte comparison.
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  // Must stay declared before dir_, whose initialiser calls temp_.path(); members are initialised
  // in the order of their declaration.
  pc::test::TempDir temp_;
  std::filesystem::path dir_ = temp_.path();
};

TEST_F(ScriptFiles, MessageFileIsFoundBesideTheScriptAndKeepsEveryByte) {
  // The length is given because the text holds a NUL: 21 bytes of JSON including the newline, then
  // the NUL and 0xff, make 23. Without it the string would end at the NUL and the last two bytes
  // would go untested.
  const std::string bytes("{\"type\":7,\n\"msg\":\"1\"}\0\xff", 23);
  write("reward.json", bytes);
  // The script gives a bare file name, so the parser has to look in the script's own directory to
  // find it.
  const auto script = write("run.txt", "sdk-message-file reward.json\n");
  auto parsed = pc::ScriptParser::parseFile(script);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  ASSERT_EQ(parsed->size(), 1u);
  EXPECT_EQ(parsed->front().kind, Kind::SdkMessage);
  EXPECT_EQ(parsed->front().text, bytes);
}

TEST_F(ScriptFiles, FileErrorsNameTheScriptAndTheLine) {
  const auto script = write("bad.txt", "wait 1\nsdk-message-file missing.json\n");
  auto parsed = pc::ScriptParser::parseFile(script);
  ASSERT_FALSE(parsed.ok());
  // parseFile puts the script's path in front of the same "line N:" text that parse produces.
  EXPECT_NE(parsed.error().find(script.string() + ": line 2: sdk-message-file: cannot read"), std::string::npos)
      << parsed.error();

  // Here the script itself cannot be read, so there is no line to name and the file name is
  // enough.
  auto missing = pc::ScriptParser::parseFile(dir_ / "nope.txt");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("nope.txt"), std::string::npos) << missing.error();
}

}  // namespace
