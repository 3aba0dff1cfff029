/*
 * Runs the trace writer against a headless world and reads its output back: events and log
 * messages go into a string stream, and the tests parse each line of that text as JSON. Setup
 * order matters, because the writer is created before the world to catch early log lines and is
 * attached once the world exists. The remaining tests cover what still reaches the stream after
 * detaching and after destruction, and the error given for a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessAppHost.h"
#include "platform/headless/TraceWriter.h"
#include "platform/scene/InlineSceneSource.h"
#include "platform/shell/ObservedAppHost.h"

namespace {

// A line that does not parse fails the test but is skipped, so the lines after it are still read.
// A raw line break inside a logged text would show up here as two broken lines.
std::vector<pc::Json> readLines(const std::string& text) {
  std::vector<pc::Json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto parsed = pc::Json::parse(line);
    EXPECT_TRUE(parsed.ok()) << line;
    if (parsed) lines.push_back(std::move(parsed).value());
  }
  return lines;
}

// A missing or non-string member gives a marker such as "<missing url>" instead of a null
// dereference, which also keeps it apart from a member holding an empty string.
std::string text(const pc::Json& line, std::string_view key) {
  const pc::Json* v = line.find(key);
  return v && v->getString() ? *v->getString() : "<missing " + std::string(key) + ">";
}

TEST(TraceWriter, WritesEveryKindOfEventAsOneJsonObjectALine) {
  std::ostringstream out;
  auto trace = std::make_unique<pc::TraceWriter>(out);
  pc::Log::info("before the world");

  auto scenes = std::make_unique<pc::InlineSceneSource>();
  scenes->add("Mini", R"({"objects": [{"name": "Thing"}]})");
  auto host = std::make_unique<pc::ObservedAppHost>(std::make_unique<pc::HeadlessAppHost>());
  // Taken before ownership moves into the services. Moving the unique_ptr does not move the host
  // itself, so the reference stays valid while the host lives.
  pc::ObservedAppHost& hostRef = *host;
  pc::WorldServices services;
  services.scenes = std::move(scenes);
  services.host = std::move(host);
  pc::World world(std::move(services));
  hostRef.attach(world);
  trace->attach(world);

  ASSERT_TRUE(world.loadSceneNow("Mini").ok());
  for (int i = 0; i < 6; ++i) world.step(0.25f);
  pc::Log::error("a \"quoted\"\nline\twith\\ escapes");
  world.notify([](pc::WorldObserver& o) { o.sound("play", "Music"); });
  world.notify([](pc::WorldObserver& o) { o.sound("mute", "Music"); });
  world.step(0.25f);
  EXPECT_TRUE(world.native().request(5, "arg \"x\"").ok());
  EXPECT_TRUE(world.native().queryFlag("getVideoFlag").ok());
  EXPECT_TRUE(world.native().queryText("reqeustChannelValue").ok());
  EXPECT_TRUE(world.host().openUrl("https://example.org/?a=1&b=\"2\"").ok());
  world.notify([](pc::WorldObserver& o) { o.hint("show", "Canvas/TutorialHolder"); });
  world.shutdown();
  trace->detach();

  const auto lines = readLines(out.str());
  std::vector<std::string> events;
  for (const auto& l : lines) events.push_back(text(l, "event"));
  const std::vector<std::string> expected = {"log",   "scene", "log",      "sound", "sound", "native",
                                             "query", "query", "open-url", "hint",  "flush", "quit"};
  // Fatal on a mismatch, because the checks below index up to lines[9].
  ASSERT_EQ(events, expected);

  // Every line starts with the clock.
  for (const auto& l : lines) {
    ASSERT_GE(l.members().size(), 3u);
    EXPECT_EQ(l.members()[0].first, "t");
    EXPECT_EQ(l.members()[1].first, "frame");
    EXPECT_EQ(l.members()[2].first, "event");
  }
  EXPECT_EQ(lines[0].find("t")->getNumber(), 0.0);
  EXPECT_EQ(lines[0].find("frame")->getInt<int>(), 0);
  EXPECT_EQ(text(lines[0], "text"), "before the world");
  EXPECT_EQ(text(lines[1], "name"), "Mini");
  EXPECT_EQ(text(lines[2], "level"), "error");
  EXPECT_EQ(text(lines[2], "text"), "a \"quoted\"\nline\twith\\ escapes");
  // Six steps of 0.25 s make 1.5 s, which is exact in binary, so plain equality works.
  EXPECT_EQ(lines[2].find("t")->getNumber(), 1.5);
  EXPECT_EQ(lines[2].find("frame")->getInt<int>(), 6);
  EXPECT_EQ(text(lines[3], "action"), "play");
  EXPECT_EQ(text(lines[3], "source"), "Music");
  EXPECT_EQ(text(lines[4], "action"), "mute");
  EXPECT_EQ(lines[5].find("code")->getInt<int>(), 5);
  EXPECT_EQ(text(lines[5], "arg"), "arg \"x\"");
  EXPECT_EQ(lines[5].find("frame")->getInt<int>(), 7);
  EXPECT_EQ(text(lines[6], "method"), "getVideoFlag");
  EXPECT_EQ(text(lines[6], "result"), "false");
  EXPECT_EQ(text(lines[7], "method"), "reqeustChannelValue");
  EXPECT_EQ(text(lines[7], "result"), "");
  EXPECT_EQ(text(lines[8], "url"), "https://example.org/?a=1&b=\"2\"");
  EXPECT_EQ(text(lines[9], "action"), "show");
  EXPECT_EQ(text(lines[9], "path"), "Canvas/TutorialHolder");
}

TEST(TraceWriter, StopsObservingWhenDetachedAndItsLogSinkGoesWithIt) {
  std::ostringstream out;
  pc::World world;
  {
    // The writer lives in an inner scope while the stream outlives it, so the last warning shows
    // whether the log sink went away with the writer.
    pc::TraceWriter trace(out);
    trace.attach(world);
    world.step(0.25f);
    world.step(0.25f);
    // Detaching ends the world events only: the flush notification below leaves no line, but the
    // warning after it does.
    trace.detach();
    world.notify([](pc::WorldObserver& o) { o.flushed(); });
    pc::Log::warning("after detach");
  }
  pc::Log::warning("after the writer is gone");
  const auto lines = readLines(out.str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(text(lines[0], "text"), "after detach");
  // Lines after detaching keep the last clock they saw.
  EXPECT_EQ(lines[0].find("t")->getNumber(), 0.5);
  EXPECT_EQ(lines[0].find("frame")->getInt<int>(), 2);
}

TEST(TraceWriter, OpenRefusesAFileItCannotWrite) {
  auto t = pc::TraceWriter::open("/no/such/folder/trace.jsonl");
  ASSERT_FALSE(t.ok());
  EXPECT_NE(t.error().find("/no/such/folder/trace.jsonl"), std::string::npos);
}

}  // namespace
