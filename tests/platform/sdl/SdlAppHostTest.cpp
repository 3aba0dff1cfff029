/*
 * Checks which addresses the host accepts for opening and when its screen-awake wish reaches SDL.
 * The address table goes through the static checkUrl, which opens nothing, while openUrl is called
 * only with an address that must be refused. The screen test reads SDL's global screen saver
 * state, so it needs a front end before the first check.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/sdl/SdlAppHost.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace {

TEST(SdlAppHost, OnlyWebStoreAndMailAddressesAreHandedToTheSystem) {
  struct Case {
    std::string url;
    bool ok;
    std::string messagePart;
  };
  // The last entry passes its length, 22, because a plain C string would stop at the zero byte and
  // drop it together with the x.
  const Case cases[] = {
      {"https://example.org/app?id=1", true, ""},
      {"HTTP://example.org", true, ""},
      {"market://details?id=org.example.pets", true, ""},
      {"mailto:help@example.org", true, ""},
      {"", false, "no scheme"},
      {"example.org", false, "no scheme"},
      {":nothing", false, "no scheme"},
      {"-psn_0_1", false, "no scheme"},
      {"file:///etc/passwd", false, "only http"},
      {"javascript:alert(1)", false, "only http"},
      {"https:", false, "nothing after"},
      {"https://example.org/a b", false, "space or control"},
      {"https://example.org/\n--help", false, "space or control"},
      {std::string("https://example.org/\0x", 22), false, "space or control"},
  };
  for (const Case& c : cases) {
    const pc::Status s = pc::SdlAppHost::checkUrl(c.url);
    EXPECT_EQ(s.ok(), c.ok) << c.url;
    // The error text is read only when a refusal was both expected and received; a wrong verdict
    // has already failed above.
    if (!c.ok && !s.ok()) {
      EXPECT_NE(s.error().find(c.messagePart), std::string::npos) << c.url << ": " << s.error();
    }
  }
}

TEST(SdlAppHost, RefusedAddressIsNeverOpened) {
  pc::SdlAppHost host;
  const pc::Status s = host.openUrl("file:///etc/passwd");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("only http"), std::string::npos) << s.error();
}

TEST(SdlAppHost, ScreenAwakeWishIsAppliedNowOrWhenTheWindowOpens) {
  pc::SdlAppHost host;
  host.keepScreenAwake(false);  // before any window: remembered
  pc::World world;
  pc::FrontEndOptions o;
  o.headless = true;
  auto fe = pc::SdlFrontEnd::create(world, o);
  ASSERT_TRUE(fe.ok()) << fe.error();
  // The screen saver being on here agrees with the wish for false made before the window existed.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  host.keepScreenAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  host.keepScreenAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  host.keepScreenAwake(true);  // the game's wish for the rest of the run
}

}  // namespace
