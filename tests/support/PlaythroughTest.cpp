// The playthrough helper drives the real runner: the scene file, the pet, the store before and
// after, the trace and its log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "support/Playthrough.h"

namespace {

// Says which pet the run was given and counts the taps on its button in the store.
class PlaythroughProbe : public pc::Component {
 public:
  void start() override {
    pc::Log::info("pet " + std::to_string(world().chosenPet().value_or(-1)));
    pc::Log::info("offer " + std::to_string(world().store().getInt("FirstPetMiniGameIndex", -1)));
  }
  void Tapped() {
    world().store().setInt("Taps", world().store().getInt("Taps") + 1);
    pc::Log::info("tapped");
  }
};

PC_REGISTER_TYPE(PlaythroughProbe,
                 [](pc::TypeBuilder<PlaythroughProbe>& t) { t.op("Tapped", &PlaythroughProbe::Tapped); });

constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "position": [960, 540, 0], "rect": {"size": [1920, 1080]}, "children": [
    {"name": "Button", "rect": {"size": [300, 300]}, "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": "Probe", "component": "PlaythroughProbe", "operation": "Tapped"}]}}]}]},
  {"name": "Probe", "components": [{"type": "PlaythroughProbe"}]}
]})";

TEST(Playthrough, RunsAScriptThroughTheHeadlessRunnerAndReturnsTheTrace) {
  pc::test::Playthrough p;
  p.sceneFile(p.folder().write("scenes/Probe.json", kScene)).pet(2).storeInt("FirstPetMiniGameIndex", 4);
  int resets = 0;
  p.beforeEachRun([&] { ++resets; });

  const auto r = p.runText("wait-for Canvas/Button\ntap-object Button\nhold Button 0.2\nwait 0.1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.scenes(), std::vector<std::string>{"Probe"});
  EXPECT_TRUE(r.logged("pet 2"));
  EXPECT_TRUE(r.logged("offer 4")) << "the store was set before the run";
  EXPECT_EQ(r.logTexts("info").size(), 4u) << "pet, offer and two taps";
  EXPECT_EQ(r.errors(), std::vector<std::string>{});
  ASSERT_FALSE(r.trace.empty());
  EXPECT_EQ(r.trace.back().event, "quit");
  // Two taps' frames, a hold of 1 + 12 + 1 frames and 0.1 s more.
  EXPECT_EQ(r.trace.back().frame, 2 + 14 + 6);
  EXPECT_EQ(p.openStore()->getInt("Taps"), 2) << "the run flushed the store at its end";
  EXPECT_EQ(resets, 2) << "before and after the run";

  // A bad line is status 2 with the message, and nothing runs.
  const auto bad = p.runText("rub Button 1e300\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("line 1: rub SECONDS must be at most 86400 seconds"), std::string::npos) << bad.err;

  // A wait that times out is an error line of the trace, and the run goes on to its end.
  const auto late = p.runText("wait-for Nowhere 0.2\ntap-object Button\n");
  EXPECT_EQ(late.status, 0) << late.err;
  EXPECT_EQ(late.errors(), std::vector<std::string>{
                               "script line 1: wait-for 'Nowhere': no active object there after 0.2 s; going on"});
  EXPECT_TRUE(late.logged("tapped"));
}

}  // namespace
