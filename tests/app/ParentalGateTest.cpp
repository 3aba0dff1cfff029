// The parental gate on its own: what it asks, what passes it, what closes it, and that a
// child's random taps do not get through.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GateAnswer.h"
#include "app/ParentalGate.h"
#include "platform/base/Random.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using gatetest::answerGate;
using gatetest::kKeys;
using gatetest::openGate;

// Each test gets an empty room with only a Canvas, so whatever gate appears comes from ask() or a
// direct call to Ask. The seed fixes which digits are asked for.
class ParentalGateTest : public ::testing::Test {
 protected:
  explicit ParentalGateTest(std::uint64_t seed = 1) { start(seed); }
  ~ParentalGateTest() override { pc::ProcessStatics::resetAll(); }

  // Can be called again within a test for a fresh start. The old world is dropped before the new
  // one is made; a plain assignment would keep both alive while the new one is being built.
  void start(std::uint64_t seed) {
    pc::ProcessStatics::resetAll();
    t_.reset();
    pc::test::TestWorldOptions options;
    options.seed = seed;
    t_ = std::make_unique<pc::test::TestWorld>(std::move(options));
    t_->addScene("Room",
                 R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}}]})");
    ASSERT_TRUE(t_->loadScene("Room").ok());
    t_->frames(1);
    passed_ = 0;
  }
  // The action only counts, so passed_ tells both whether it ran and whether it ran more than
  // once.
  ParentalGate* ask() {
    return ParentalGate::Ask(t_->world(), [this] { ++passed_; });
  }
  // The path is relative to the gate's panel, and a missing object fails the test but still
  // returns an empty string.
  std::string text(const char* path) {
    pc::SceneObject* o = t().find(std::string("ParentalGate/Panel/") + path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<pc::Text>()->text : "";
  }
  pc::test::TestWorld& t() { return *t_; }

  std::unique_ptr<pc::test::TestWorld> t_;
  int passed_ = 0;
};

TEST_F(ParentalGateTest, AsksThreeDigitsInWordsAndShowsEachKeyTaken) {
  ParentalGate* gate = ask();
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->answer().size(), 3u);
  for (int d : gate->answer()) {
    EXPECT_GE(d, 1);
    EXPECT_LE(d, 9);
  }
  EXPECT_EQ(text("Question"), "For grown-ups: tap " + ParentalGate::Words(gate->answer()));
  EXPECT_EQ(ParentalGate::Words({7, 2, 5}), "seven, two, five");
  EXPECT_EQ(text("Typed"), "_ _ _");
  // Copied before tapping, so the digits stay at hand whatever the taps do to the gate.
  const std::vector<int> answer = gate->answer();
  t().tapObject(kKeys + std::to_string(answer[0]));
  EXPECT_EQ(text("Typed"), std::to_string(answer[0]) + " _ _");
  EXPECT_EQ(passed_, 0);
}

// Open() already returns null after the last tap, while the object itself may remain until the end
// of the frame.
TEST_F(ParentalGateTest, TheRightAnswerRunsTheActionOnceAndCloses) {
  ask();
  ASSERT_TRUE(answerGate(t()));
  EXPECT_EQ(passed_, 1);
  EXPECT_EQ(ParentalGate::Open(t().world()), nullptr);
  t().frames(1);
  EXPECT_EQ(t().find("ParentalGate"), nullptr) << "the gate is gone after the frame";
  EXPECT_TRUE(t().hasLog("ParentalGate: passed"));
}

// In each case the action must not run, whether the gate closes on the first key, on the last one
// or by the backdrop.
TEST_F(ParentalGateTest, AWrongKeyOrATapOutsideClosesWithNothingDone) {
  struct Case {
    const char* what;
    std::function<void(pc::test::TestWorld&, const ParentalGate&)> act;
  };
  const std::vector<Case> cases = {
      {"a wrong first key",
       [](pc::test::TestWorld& w, const ParentalGate& g) {
         w.tapObject(kKeys + std::to_string(gatetest::wrongFirstKey(g)));
       }},
      {"a wrong last key",
       [](pc::test::TestWorld& w, const ParentalGate& g) {
         const std::vector<int> a = g.answer();
         w.tapObject(kKeys + std::to_string(a[0]));
         w.tapObject(kKeys + std::to_string(a[1]));
         // Gives another valid key every time: 4 becomes 5, and 9 wraps round to 1.
         w.tapObject(kKeys + std::to_string(a[2] % 9 + 1));
       }},
      {"a tap on the backdrop", [](pc::test::TestWorld& w, const ParentalGate&) { w.tap(80, 80); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so no gate and no count carries over from the one before.
    start(1);
    ParentalGate* gate = ask();
    ASSERT_NE(gate, nullptr);
    c.act(t(), *gate);
    EXPECT_EQ(ParentalGate::Open(t().world()), nullptr) << "closed";
    EXPECT_EQ(passed_, 0);
    // Nothing is left to answer afterwards: the right keys now reach the room, not the gate.
    t().frames(1);
    EXPECT_EQ(t().find("ParentalGate"), nullptr);
    EXPECT_EQ(passed_, 0);
  }
}

// The panel must catch this tap; if it fell through to the backdrop, the gate would close.
// Answering afterwards shows it still works.
TEST_F(ParentalGateTest, ATapOnThePanelBesideTheKeysKeepsItOpen) {
  ParentalGate* gate = ask();
  ASSERT_NE(gate, nullptr);
  t().tap(960, 540 + 470);  // the panel's top edge, above the question
  EXPECT_EQ(ParentalGate::Open(t().world()), gate);
  ASSERT_TRUE(answerGate(t()));
  EXPECT_EQ(passed_, 1);
}

// The answer goes to the second gate, and the first action stays unrun even then.
TEST_F(ParentalGateTest, AskingAgainReplacesTheOpenGateAndDropsItsAction) {
  int first = 0;
  ParentalGate::Ask(t().world(), [&] { ++first; });
  ask();
  ASSERT_TRUE(answerGate(t()));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(passed_, 1);
}

TEST_F(ParentalGateTest, KeysAreBigEnoughForAnAdultsFinger) {
  ask();
  for (int k = 1; k <= 9; ++k) {
    pc::SceneObject* key = t().find(kKeys + std::to_string(k));
    ASSERT_NE(key, nullptr) << k;
    // Corners 0 and 2 are opposite each other, so their differences are the key's width and
    // height.
    const auto c = key->worldCorners();
    EXPECT_GE(c[2].x - c[0].x, 150.0f) << k;
    EXPECT_GE(c[2].y - c[0].y, 150.0f) << k;
  }
}

TEST_F(ParentalGateTest, TheQuestionChangesWithTheRandomSource) {
  // A set keeps equal answers once, so its size is the number of different questions.
  std::set<std::vector<int>> answers;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    start(seed);
    ParentalGate* gate = ask();
    ASSERT_NE(gate, nullptr);
    answers.insert(gate->answer());
  }
  // 729 possible questions: twenty seeds hardly ever give fewer than fifteen different ones.
  EXPECT_GE(answers.size(), 15u);
  // One world asks something new each time.
  start(1);
  std::set<std::vector<int>> inOneWorld;
  for (int i = 0; i < 5; ++i) {
    // Five questions with at least four different allow one chance repeat. Each gate is closed
    // before the next is asked for.
    inOneWorld.insert(ask()->answer());
    ParentalGate::Open(t().world())->Close();
  }
  EXPECT_GE(inOneWorld.size(), 4u);
  // The same seed asks the same again, so a test repeats.
  start(3);
  // Has to be a copy, because the next start() destroys the world this gate lives in.
  const std::vector<int> once = ask()->answer();
  start(3);
  EXPECT_EQ(ask()->answer(), once);
}

// A pass would close the gate as well, so the closed count alone proves nothing; passed_ staying 0
// over all 300 gates does. Both random sources have fixed seeds, so the run repeats exactly.
TEST_F(ParentalGateTest, AChildsRandomTapsDoNotPass) {
  // Taps anywhere on the screen, as a child at a bright panel would, until the gate closes.
  pc::Random taps(99);
  int closedByTaps = 0;
  for (int trial = 0; trial < 300; ++trial) {
    ask();
    for (int n = 0; n < 60 && ParentalGate::Open(t().world()); ++n)
      t().tap(taps.range(0.0f, 1920.0f), taps.range(0.0f, 1080.0f));
    // Counted before the leftover gate is closed by hand, or that one would count as closed by
    // taps.
    if (!ParentalGate::Open(t().world())) ++closedByTaps;
    if (ParentalGate* still = ParentalGate::Open(t().world())) still->Close();
    t().frames(1);
  }
  EXPECT_EQ(passed_, 0);
  EXPECT_EQ(closedByTaps, 300) << "every gate was closed by the taps themselves";
}

}  // namespace
}  // namespace game
