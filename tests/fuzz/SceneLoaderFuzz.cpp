// Scene and template descriptions. Each input is loaded as a scene into one long-lived world
// (the project's assets behind it, an in-memory store), stepped for a few frames, then replaced
// by an empty scene; the same text is also read as a template.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/scene/InlineSceneSource.h"
#include "platform/scene/ObjectTemplate.h"

namespace {

struct Harness {
  pc::InlineSceneSource* scenes = nullptr;
  std::unique_ptr<pc::World> world;
  Harness() {
    pc::Log::setEnabled(false);
    auto source = std::make_unique<pc::InlineSceneSource>();
    scenes = source.get();
    scenes->add("Empty", R"({"objects": []})");
    pc::WorldServices services;
    services.scenes = std::move(source);
    services.assetRoot = PETCARE_ASSET_DIR;  // the seeds name our templates and sprites
    world = std::make_unique<pc::World>(std::move(services));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)pc::ObjectTemplate::parse("templates/Fuzz.json", text, h.world->assets());
  h.scenes->add("Fuzz", text);
  if (h.world->loadSceneNow("Fuzz").ok()) {
    for (int i = 0; i < 3; ++i) h.world->step(1.0f / 60.0f);
  }
  (void)h.world->loadSceneNow("Empty");
  (void)h.world->takeFailedSceneLoad();
  return 0;
}
