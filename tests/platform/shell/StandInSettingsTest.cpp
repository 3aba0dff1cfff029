#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/StandInSettings.h"

namespace {

TEST(StandInSettings, DefaultsAreNoAdsNoExitDialogAndRewardOne) {
  const pc::StandInSettings s;
  EXPECT_EQ(s.toText(), "channel=,inters=0,video=0,native=0,exit=0,banner=0,reward=1");
}

TEST(StandInSettings, AppliesKeysOverTheCurrentValues) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Spaces around keys and values are dropped, a trailing comma is ignored, and a repeated key
  // takes its last value. Channel and reward may be empty, which the 0 or 1 settings may not.
  const std::vector<Case> cases = {
      {"", "channel=,inters=0,video=0,native=0,exit=0,banner=0,reward=1"},
      {"channel=1007", "channel=1007,inters=0,video=0,native=0,exit=0,banner=0,reward=1"},
      {"inters=1,video=1,native=1,exit=1", "channel=,inters=1,video=1,native=1,exit=1,banner=0,reward=1"},
      {"reward=0", "channel=,inters=0,video=0,native=0,exit=0,banner=0,reward=0"},
      {" video = 1 , channel = 1005 ,", "channel=1005,inters=0,video=1,native=0,exit=0,banner=0,reward=1"},
      {"channel=,reward=", "channel=,inters=0,video=0,native=0,exit=0,banner=0,reward="},
      {"video=1,video=0", "channel=,inters=0,video=0,native=0,exit=0,banner=0,reward=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pc::StandInSettings s;
    ASSERT_TRUE(s.apply(c.text, "--sdk").ok());
    EXPECT_EQ(s.toText(), c.expected);
  }
}

TEST(StandInSettings, LaterTextWinsKeyByKey) {
  pc::StandInSettings s;
  ASSERT_TRUE(s.apply("channel=1005,video=1", "PETCARE_SDK").ok());
  ASSERT_TRUE(s.apply("channel=1238", "--sdk").ok());
  EXPECT_EQ(s.channel, "1238");
  EXPECT_TRUE(s.video);
}

TEST(StandInSettings, BadTextIsAnErrorNamingItsSourceAndChangesNothing) {
  // The last case puts a good pair before a bad one: channel=1007 must not stick when native=true
  // is refused, so the whole text is checked before any of it counts.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"colour=red", "--sdk: unknown setting 'colour' (keys: channel, inters, video, native, exit, banner, reward)"},
      {"video", "--sdk: 'video' is not KEY=VALUE"},
      {"video=yes", "--sdk: video must be 0 or 1, got 'yes'"},
      {"exit=2", "--sdk: exit must be 0 or 1, got '2'"},
      {"inters=", "--sdk: inters must be 0 or 1, got ''"},
      {"channel=1007,native=true", "--sdk: native must be 0 or 1, got 'true'"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    pc::StandInSettings s;
    auto status = s.apply(text, "--sdk");
    ASSERT_FALSE(status.ok());
    // Compares only the start, so the message may go on after the expected part.
    EXPECT_EQ(status.error().substr(0, message.size()), message);
    EXPECT_EQ(s.toText(), pc::StandInSettings().toText());
  }
}

}  // namespace
