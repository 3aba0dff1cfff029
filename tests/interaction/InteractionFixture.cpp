/*
 * Builds the drag tests' scene as JSON text and registers the two probe components so that such
 * text can name them. A test hands `dragScene` the pieces that vary, the world loads the result,
 * and bindings or the dragged tool then drive the probes. `errorCount` reads the harness's log
 * afterwards.
 */
#include "InteractionFixture.h"

namespace game::test {

PC_REGISTER_TYPE(InteractionProbe, [](pc::TypeBuilder<InteractionProbe>& t) { t.op("Note", &InteractionProbe::Note); });

// The base brings in the inherited fields, which is how a scene can set `effectTriggerEnum` or
// `event_TargetDone` on a probe.
PC_REGISTER_TYPE(ProbeCondition, [](pc::TypeBuilder<ProbeCondition>& t) {
  t.base<TargetConditionBase>().field("doneAtCall", &ProbeCondition::doneAtCall);
});

namespace {
// `x` is relative to the canvas centre at 960: 200 puts a target at world x 1160, spanning 1060 to
// 1260.
std::string target(std::string_view name, float x, std::string_view condition) {
  std::string s = R"({"name": ")" + std::string(name) + R"(", "rect": {"size": [200, 200], "anchoredPosition": [)" +
                  std::to_string(x) +
                  R"(, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"useRectSize": true}})";
  // The comma is written together with the condition, since a trailing one would make the JSON
  // invalid.
  if (!condition.empty()) s += ", " + std::string(condition);
  return s + "]}";
}
}  // namespace

std::string dragScene(std::string_view item, std::string_view a, std::string_view b, std::string_view stranger,
                      bool withTopLimit) {
  std::string s =
      R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [)";
  if (withTopLimit) s += R"({"name": "TopLimit", "rect": {"size": [10, 10], "anchoredPosition": [0, 400]}},)";
  s += R"({"name": "Shelf", "rect": {"size": [300, 300], "anchoredPosition": [-600, -300]}, "children": [
          {"name": "Tool", "rect": {"size": [160, 160]}, "components": [
            {"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}}, {"type": "Rigidbody2D"},
            {"type": "ItemDrag", "fields": {)" +
       std::string(item) + "}}]}]},";
  s += target("TargetA", 200, a) + "," + target("TargetB", 400, b) + "," + target("Stranger", -200, stranger) + ",";
  s += R"({"name": "Probe", "components": [{"type": "InteractionProbe"}]}]}]})";
  return s;
}

pc::test::TestWorldOptions fiftyFps() {
  pc::test::TestWorldOptions o;
  o.fps = 50;
  return o;
}

int errorCount(const pc::test::TestWorld& t, std::string_view text) {
  int n = 0;
  for (const auto& line : t.logLines())
    if (line.level == pc::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace game::test
