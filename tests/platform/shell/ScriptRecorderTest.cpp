/*
 * Checks that pointer actions recorded with their times become a script that pc::ScriptParser
 * reads back. Time is written as waits between actions, so the tests look at the exact text and at
 * the sum of the waits. Actions go in by rising time, and finish() closes the script.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless/ScriptParser.h"
#include "platform/shell/ScriptRecorder.h"

namespace {

using Type = pc::PointerAction::Type;

TEST(ScriptRecorder, WritesTheTimelineAsAScriptTheParserReads) {
  std::ostringstream out;
  pc::ScriptRecorder rec(out, "recorded in a test\nreplay: petcare --headless --script FILE");
  rec.record(Type::Move, {10, 20}, 0.0);
  rec.record(Type::Move, {11, 21}, 0.0);  // same frame: merged into the last
  rec.record(Type::Press, {12.34f, 56.78f}, 0.5);
  rec.record(Type::Move, {100, 100}, 0.6);
  // A release line has no position, so a move must come first; a press carries its own.
  rec.record(Type::Release, {150, 120}, 0.7);  // moved after the last move: a move first
  rec.record(Type::Back, {150, 120}, 0.7);
  rec.record(Type::Press, {150, 120}, 1.0);
  rec.record(Type::Release, {150, 120}, 1.25);
  // Writes the time left since the last action: 2.0 - 1.25 = 0.75.
  rec.finish(2.0);
  rec.record(Type::Press, {1, 1}, 3.0);  // after finishing: ignored

  EXPECT_EQ(out.str(),
            "# recorded in a test\n"
            "# replay: petcare --headless --script FILE\n"
            "move 11 21\n"
            "wait 0.5\n"
            "press 12.3 56.8\n"
            "wait 0.1\n"
            "move 100 100\n"
            "wait 0.1\n"
            "move 150 120\n"
            "release\n"
            "back\n"
            "wait 0.3\n"
            "press 150 120\n"
            "wait 0.25\n"
            "release\n"
            "wait 0.75\n");
  auto parsed = pc::ScriptParser::parse(out.str());
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed->size(), 14u);
}

TEST(ScriptRecorder, RoundedWaitsAddUpToTheRecordedTimes) {
  std::ostringstream out;
  pc::ScriptRecorder rec(out);
  double t = 0;
  for (int i = 0; i < 300; ++i) {
    // Rounding each step of 0.0163132 s to 0.0163 on its own would lose about 0.004 s over 300
    // steps, far beyond the tolerance below.
    t += 1.0 / 61.3;  // a window frame rate that does not divide the rounding step
    rec.record(i % 2 ? Type::Release : Type::Press, {5, 5}, t);
  }
  rec.finish(t);
  auto parsed = pc::ScriptParser::parse(out.str());
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  double sum = 0;
  for (const auto& c : parsed.value())
    if (c.kind == pc::ScriptCommand::Kind::Wait) sum += c.seconds;
  EXPECT_NEAR(sum, t, 0.5e-4);
}

TEST(ScriptRecorder, OpenRefusesAFileItCannotWrite) {
  EXPECT_FALSE(pc::ScriptRecorder::open("/no/such/folder/r.txt", "").ok());
}

}  // namespace
