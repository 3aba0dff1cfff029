// Messages from the native SDK. Each input is read the way the receiver reads it (the outer
// message, then its text as each inner kind), and is also delivered to the game's real receiver
// object in a long-lived world, which acts on it within one frame. Outside input: it may be
// refused, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/host/WireProtocol.h"
#include "platform/scene/InlineSceneSource.h"
#include "sdk/AndroidMessage.h"

namespace {

struct Harness {
  std::unique_ptr<pc::World> world;
  Harness() {
    pc::Log::setEnabled(false);
    auto scenes = std::make_unique<pc::InlineSceneSource>();
    scenes->add("Bridge", R"({"objects": [{"template": "templates/KobReceive.json"}]})");
    pc::WorldServices services;
    services.scenes = std::move(scenes);
    services.assetRoot = PETCARE_ASSET_DIR;
    world = std::make_unique<pc::World>(std::move(services));
    if (!world->loadSceneNow("Bridge").ok()) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto message = game::AndroidMessage::parse(text);
  const std::string_view inner = message.ok() ? std::string_view(message.value().msg) : text;
  (void)game::AndroidMessage::parsePayResult(inner);
  (void)game::AndroidMessage::parseRedeem(inner);
  h.world->postNativeMessage(std::string(pc::wire::kReceiverObject), std::string(pc::wire::kReceiveOperation),
                             std::string(text));
  h.world->step(1.0f / 60.0f);
  return 0;
}
