/*
 * Renders a world headlessly through the SDL front end and compares pixels read back from the
 * frame before and after placeholders are requested. The SDK is handed to the world as its native
 * service and then attached to that world. Each request is followed by one step before the next
 * frame is read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/World.h"
#include "platform/host/WireProtocol.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/shell/StandInOverlay.h"
#include "platform/shell/StandInSdk.h"

namespace {

// The placeholders are ordinary scene objects: the normal renderer draws them over the scene.
TEST(StandInOverlayDraw, PlaceholdersAreDrawnOverTheScene) {
  pc::StandInSettings settings;
  settings.banner = true;
  auto sdk = std::make_unique<pc::StandInSdk>(settings, pc::StandInSdk::Mode::Window);
  // Taken before the move below, which leaves `sdk` null; the world's services own the object from
  // then on.
  pc::StandInSdk& sdkRef = *sdk;
  pc::WorldServices services;
  services.native = std::move(sdk);
  pc::World world(std::move(services));
  sdkRef.attach(world);
  pc::FrontEndOptions options;
  options.headless = true;
  options.width = 1920;
  options.height = 1080;
  auto frontEnd = pc::SdlFrontEnd::create(world, options);
  ASSERT_TRUE(frontEnd.ok()) << frontEnd.error();

  auto pixel = [&](int x, int yUp) {
    auto frame = frontEnd.value()->readFrame();
    EXPECT_TRUE(frame.ok());
    // Frame rows count down from the top while yUp counts from the bottom: in a 1080-row frame,
    // yUp 45 reads row 1034.
    const std::uint8_t* p = frame->at(x, frame->height - 1 - yUp);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };

  world.step(1.0f / 60.0f);
  const auto empty = pixel(960, 45);
  ASSERT_TRUE(world.native().request(pc::wire::code(pc::wire::Request::BannerAD), "0").ok());
  world.step(1.0f / 60.0f);
  const auto banner = pixel(960 - 300, 45);
  EXPECT_NE(banner, empty);
  EXPECT_GT(banner[0], banner[1]);  // the placeholder magenta, not a game colour

  ASSERT_TRUE(world.native().request(pc::wire::code(pc::wire::Request::ShowInterVideo), "").ok());
  world.step(1.0f / 60.0f);
  const auto backdrop = pixel(200, 900);
  EXPECT_NE(backdrop, empty);
}

}  // namespace
