#pragma once
// Small scene pieces and a fixture shared by the tests of the SDK bridge and the ad components:
// a fresh headless world per test, with the process-wide state of those components reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "sdk/ClickObject.h"
#include "sdk/HuTui.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"
#include "support/TestWorld.h"

namespace game::sdktest {

using Request = pc::test::RecordingNativeBridge::Request;
using Requests = std::vector<Request>;

inline void resetStatics() { pc::ProcessStatics::resetAll(); }

// {"name": name, "components": [{"type": type}...]}
inline pc::Json object(std::string_view name, std::vector<std::string_view> types = {}) {
  pc::Json components = pc::Json::array();
  for (std::string_view t : types) {
    pc::Json c = pc::Json::object();
    c.set("type", t);
    components.push(c);
  }
  pc::Json o = pc::Json::object();
  o.set("name", name);
  if (!types.empty()) o.set("components", components);
  return o;
}

inline pc::Json withChildren(pc::Json o, std::vector<pc::Json> children) {
  pc::Json list = pc::Json::array();
  for (auto& c : children) list.push(std::move(c));
  o.set("children", list);
  return o;
}

// A lockable item: a pop-up item component and a child "LockImage" with an image.
inline pc::Json lockableItem(std::string_view name, bool locked, bool lockImageEnabled, int lockIndex = 0) {
  pc::Json itemFields = pc::Json::object();
  itemFields.set("locked", locked);
  itemFields.set("lockIndex", lockIndex);
  pc::Json item = pc::Json::object();
  item.set("type", "PopupItem");
  item.set("fields", itemFields);
  pc::Json components = pc::Json::array();
  components.push(item);
  pc::Json image = pc::Json::object();
  image.set("type", "Image");
  image.set("enabled", lockImageEnabled);
  pc::Json imageComponents = pc::Json::array();
  imageComponents.push(image);
  pc::Json lockImage = pc::Json::object();
  lockImage.set("name", "LockImage");
  lockImage.set("components", imageComponents);
  pc::Json o = pc::Json::object();
  o.set("name", name);
  o.set("components", components);
  return withChildren(std::move(o), {std::move(lockImage)});
}

inline std::string scene(std::vector<pc::Json> objects) {
  pc::Json list = pc::Json::array();
  for (auto& o : objects) list.push(std::move(o));
  pc::Json s = pc::Json::object();
  s.set("objects", list);
  return s.dump();
}

class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    resetStatics();
    pc::Log::setStderrEcho(false);
    fresh();
  }
  ~SdkTest() override {
    world_.reset();
    resetStatics();
    pc::Log::setStderrEcho(true);
  }

  // A new world (dropping the previous one) with an empty scene "Empty" known.
  pc::test::TestWorld& fresh() {
    world_.reset();
    resetStatics();
    world_ = std::make_unique<pc::test::TestWorld>();
    world_->addScene("Empty", R"({"objects": []})");
    return *world_;
  }

  // Adds the scene and loads it; the first frame has not run yet.
  void load(const std::string& name, const std::string& json) {
    world_->addScene(name, json);
    const pc::Status s = world_->loadScene(name);
    ASSERT_TRUE(s.ok()) << s.error();
  }

  pc::test::TestWorld& t() { return *world_; }
  const Requests& requests() { return world_->nativeRequests(); }

  std::unique_ptr<pc::test::TestWorld> world_;
};

}  // namespace game::sdktest
