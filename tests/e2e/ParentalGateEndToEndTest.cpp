// Every way out of the home screen waits behind the parental gate, played through the real
// runner: a child's taps (the button, then wrong keys and taps anywhere) never open an address
// or send the gated request and write nothing; a grown-up's answer does exactly what the button
// did before the gate.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Random.h"
#include "platform/core/ProcessStatics.h"
#include "support/Playthrough.h"

namespace game {
namespace {

constexpr const char* kStars = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG";
constexpr const char* kKeys = "ParentalGate/Panel/Keys/Key";
constexpr const char* kAsking = "ParentalGate: open, asking ";
constexpr int kNoRequest = -1;

struct Gated {
  std::string button;
  bool ratePrompt;  // the sixth launch: the rate prompt is open over the home screen
  int request;      // the native request the button sends, or kNoRequest
  bool opensUrl;
  std::string logged;  // a log line the passed action writes, or ""
};

const std::vector<Gated>& gatedButtons() {
  static const std::vector<Gated> all = {
      {std::string(kStars) + "1", true, kNoRequest, true, ""},
      {std::string(kStars) + "5", true, kNoRequest, true, ""},
      {"Canvas/HuTui/OppoGameBtn", false, 18, false, ""},
      {"Canvas/HuTui/YinSi", false, 25, false, ""},
      {"Canvas/HuTui/VideoBtn", false, 17, false, ""},
      {"Canvas/HuTui/LianXi", false, kNoRequest, false, "PopUpMessage"},
      {"Canvas/Menus/ButtonGrownUps", false, kNoRequest, false, "PopUpGrownUps"},
  };
  return all;
}

// A fresh install on channel 1007 with a native ad; each run needs its own, since a run moves
// the launch count on.
void homeOnChannel1007(pc::test::Playthrough& p, bool ratePrompt) {
  p.beforeEachRun(pc::ProcessStatics::resetAll);
  EXPECT_TRUE(p.options().sdk.apply("channel=1007,native=1", "test").ok());
  if (ratePrompt) p.storeInt("appStartedNumber", 5);  // the splash counts the sixth launch
}

std::string reachButton(const std::string& button) {
  return "wait-scene HomeScene\nwait 1.5\ntap-object " + button + "\nwait 0.2\n";
}

std::vector<int> requestsAfterHome(const pc::test::PlaythroughResult& r) {
  std::vector<int> codes;
  bool home = false;
  for (const auto& line : r.trace) {
    if (line.event == "scene") home = line.text("name") == "HomeScene";
    if (home && line.event == "native")
      if (const pc::Json* code = line.json.find("code"); code && code->getNumber())
        codes.push_back(static_cast<int>(*code->getNumber()));
  }
  return codes;
}

bool hasCode(const std::vector<int>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The digits the gate asked for in that run, from its log line.
std::optional<std::vector<int>> askedDigits(const pc::test::PlaythroughResult& r) {
  static const std::vector<std::string> words = {"zero", "one", "two",   "three", "four",
                                                 "five", "six", "seven", "eight", "nine"};
  for (const std::string& text : r.logTexts()) {
    if (text.rfind(kAsking, 0) != 0) continue;
    std::vector<int> digits;
    std::string rest = text.substr(std::string(kAsking).size()) + ",";
    for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest = rest.substr(comma + 1)) {
      std::string word = rest.substr(0, comma);
      word.erase(0, word.find_first_not_of(' '));
      const auto it = std::find(words.begin(), words.end(), word);
      if (it == words.end()) return std::nullopt;
      digits.push_back(static_cast<int>(it - words.begin()));
    }
    return digits;
  }
  return std::nullopt;
}

TEST(ParentalGateEndToEnd, AChildsTapsNeverGetPastTheGate) {
  pc::Random random(7);
  for (const Gated& g : gatedButtons()) {
    SCOPED_TRACE(g.button);
    // The button, a wrong key (the gate closes), the button again, then taps anywhere.
    std::string script = reachButton(g.button);
    script += "tap-object " + std::string(kKeys) + "1\ntap-object " + kKeys + "1\ntap-object " + kKeys + "1\n";
    script += "tap-object " + g.button + "\nwait 0.2\n";
    for (int i = 0; i < 40; ++i)
      script += "tap " + std::to_string(random.range(0, 1920)) + " " + std::to_string(random.range(0, 1080)) + "\n";
    script += "wait 1\n";
    pc::test::Playthrough first;
    homeOnChannel1007(first, g.ratePrompt);
    const auto asked = askedDigits(first.runText(reachButton(g.button)));
    ASSERT_TRUE(asked) << "the button opens the gate";
    if (*asked == std::vector<int>{1, 1, 1}) continue;  // this run's child would have typed the answer
    pc::test::Playthrough p;
    homeOnChannel1007(p, g.ratePrompt);
    const auto r = p.runText(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.logged("ParentalGate: closed"));
    EXPECT_FALSE(r.logged("ParentalGate: passed"));
    for (const auto& line : r.trace) EXPECT_NE(line.event, "open-url") << line.json.dump();
    const std::vector<int> codes = requestsAfterHome(r);
    for (int gatedCode : {17, 18, 25, 5}) EXPECT_FALSE(hasCode(codes, gatedCode)) << gatedCode;
    EXPECT_FALSE(p.openStore()->hasKey("alreadyRated")) << "a closed gate writes nothing";
    if (!g.logged.empty()) {
      EXPECT_FALSE(r.logged(g.logged));
    }
  }
}

TEST(ParentalGateEndToEnd, AGrownUpsAnswerDoesWhatTheButtonDid) {
  for (const Gated& g : gatedButtons()) {
    SCOPED_TRACE(g.button);
    pc::test::Playthrough p;
    homeOnChannel1007(p, g.ratePrompt);
    const auto asking = p.runText(reachButton(g.button));
    const auto digits = askedDigits(asking);
    ASSERT_TRUE(digits);
    EXPECT_FALSE(hasCode(requestsAfterHome(asking), g.request)) << "nothing before the answer";

    // The same run again (same seed, same taps), now answered.
    pc::test::Playthrough q;
    homeOnChannel1007(q, g.ratePrompt);
    std::string script = reachButton(g.button);
    for (int d : *digits) script += "tap-object " + std::string(kKeys) + std::to_string(d) + "\n";
    script += "wait 1.5\n";
    const auto r = q.runText(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.logged("ParentalGate: passed"));
    const std::vector<int> codes = requestsAfterHome(r);
    if (g.request != kNoRequest) {
      EXPECT_EQ(std::count(codes.begin(), codes.end(), g.request), 1);
    }
    int urls = 0;
    for (const auto& line : r.trace) urls += line.event == "open-url" ? 1 : 0;
    EXPECT_EQ(urls, g.opensUrl ? 1 : 0);
    if (g.opensUrl) {
      EXPECT_EQ(q.openStore()->getInt("alreadyRated"), 1);
    }
    if (!g.logged.empty()) {
      EXPECT_TRUE(r.logged(g.logged));
    }
    EXPECT_EQ(r.errors(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace game
