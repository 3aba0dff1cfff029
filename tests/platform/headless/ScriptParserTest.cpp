#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/ScriptParser.h"
#include "support/TempDir.h"

namespace {

using Kind = pc::ScriptCommand::Kind;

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
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_EQ(parsed->size(), 1u);
    const pc::ScriptCommand& cmd = parsed->front();
    EXPECT_EQ(cmd.kind, expected.kind);
    EXPECT_EQ(cmd.line, 1);
    EXPECT_DOUBLE_EQ(cmd.seconds, expected.seconds);
    EXPECT_EQ(cmd.frames, expected.frames);
    EXPECT_EQ(cmd.point, expected.point);
    EXPECT_EQ(cmd.path, expected.path);
    EXPECT_EQ(cmd.toPath, expected.toPath);
    EXPECT_EQ(cmd.text, expected.text);
  }
}

TEST(ScriptParser, RejectsBadLinesNamingTheLine) {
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
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find(message), std::string::npos) << parsed.error();
  }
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

class ScriptFiles : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  pc::test::TempDir temp_;
  std::filesystem::path dir_ = temp_.path();
};

TEST_F(ScriptFiles, MessageFileIsFoundBesideTheScriptAndKeepsEveryByte) {
  const std::string bytes("{\"type\":7,\n\"msg\":\"1\"}\0\xff", 23);
  write("reward.json", bytes);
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
  EXPECT_NE(parsed.error().find(script.string() + ": line 2: sdk-message-file: cannot read"), std::string::npos)
      << parsed.error();

  auto missing = pc::ScriptParser::parseFile(dir_ / "nope.txt");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("nope.txt"), std::string::npos) << missing.error();
}

}  // namespace
