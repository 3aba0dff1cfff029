#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/shell/AppRunner.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

// A scene component that uses the services the runner sets up: the store (written without a
// flush, so only the quit flush can save it), the clock, the random source and the native side.
class AppTestProbe : public pc::Component {
 public:
  void start() override {
    world().store().setInt("AppTestStarted", 1);
    pc::Log::info("clock " + world().clock().now().toText());
    // The seed test compares this number with the first draw of a fresh pc::Random(1), so nothing
    // in the scene may draw before it.
    pc::Log::info("random " + std::to_string(world().random().range(0, 1000000)));
  }
  // The result is dropped because the answer does not come back here: it arrives as a message in
  // Receive.
  void AskForVideo() { (void)world().native().request(5, ""); }
  void Receive(std::string text) { pc::Log::info("received " + text); }
  void onApplicationQuit() override { pc::Log::info("quit clock " + world().clock().now().toText()); }
};

// Scenes find operations by these strings. "AskForVideo" must match the Button's onClick entry in
// kScene, and the odd spelling of the other name is part of the key.
PC_REGISTER_TYPE(AppTestProbe, [](pc::TypeBuilder<AppTestProbe>& t) {
  t.op("AskForVideo", &AppTestProbe::AskForVideo).op("recieveMessageFromAndroid", &AppTestProbe::Receive);
});

// Breaks its own scene file and asks for that scene again: a scene that cannot load mid-run.
class AppTestBreaksItsScene : public pc::Component {
 public:
  std::string file;
  void start() override {
    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // the broken text is on disk before the scene is asked for again.
    std::ofstream(file, std::ios::trunc) << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})";
    (void)world().loadScene(world().sceneName());
  }
};

PC_REGISTER_TYPE(AppTestBreaksItsScene,
                 [](pc::TypeBuilder<AppTestBreaksItsScene>& t) { t.field("file", &AppTestBreaksItsScene::file); });

// Copies its template into its own object when it starts, as the selection screen copies pets.
class AppTestCopiesATemplate : public pc::Component {
 public:
  std::shared_ptr<const pc::ObjectTemplate> what;
  void start() override {
    if (what) (void)pc::instantiateTemplate(world(), *what, &object());
  }
};

PC_REGISTER_TYPE(AppTestCopiesATemplate,
                 [](pc::TypeBuilder<AppTestCopiesATemplate>& t) { t.field("what", &AppTestCopiesATemplate::what); });

// A tap on Canvas/Video goes through the Button to AskForVideo on the KobReceive object, so one
// script line exercises the way out to the native side and back.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "position": [960, 540, 0], "rect": {"size": [1920, 1080]}, "children": [
    {"name": "Video", "rect": {"size": [200, 200]}, "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": "KobReceive", "component": "AppTestProbe", "operation": "AskForVideo"}]}}]}]},
  {"name": "KobReceive", "components": [{"type": "AppTestProbe"}]}
]})";

// GoogleTest builds a new fixture for each test, so options do not leak between tests. They do
// carry over between several run() calls within one test, which therefore changes or resets just
// what differs.
class AppRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = dir_.write("scenes/Probe.json", kScene);
    // These options skip the command-line parser and its check that a headless run has an end, so
    // each test must set seconds or a script itself.
    options_.headless = true;
    options_.sceneFile = scene_;
    options_.dataDir = dir_.path() / "data";
    options_.trace = dir_.path() / "trace.jsonl";
  }

  // Empties the error text first, so a message found afterwards belongs to the latest run.
  int run() {
    err_.str("");
    return pc::AppRunner::run(options_, err_);
  }
  // Reads the file anew on each call, so it must follow a run. A line that is not JSON fails the
  // test but is left out, and the reading goes on.
  std::vector<pc::Json> trace() const {
    std::vector<pc::Json> lines;
    std::ifstream in(*options_.trace);
    std::string line;
    while (std::getline(in, line)) {
      auto parsed = pc::Json::parse(line);
      EXPECT_TRUE(parsed.ok()) << line;
      if (parsed) lines.push_back(std::move(parsed).value());
    }
    return lines;
  }
  // Relies on each trace line having a text "event" and each log line a "text"; both are
  // dereferenced unchecked.
  std::vector<std::string> logTexts() const {
    std::vector<std::string> out;
    for (const auto& l : trace())
      if (*l.find("event")->getString() == "log") out.push_back(*l.find("text")->getString());
    return out;
  }
  // Compares whole lines. Tests that know only a part of the text search logTexts() themselves.
  bool logged(std::string_view text) const {
    for (const auto& t : logTexts())
      if (t == text) return true;
    return false;
  }
  // Returns the path because parse errors begin with it.
  std::string script(const std::string& text) {
    options_.script = dir_.write("run.txt", text);
    return options_.script->string();
  }

  pc::test::TempDir dir_;
  std::filesystem::path scene_;
  pc::AppOptions options_;
  std::ostringstream err_;
};

TEST_F(AppRunnerTest, ScriptRunEndsAtQuitWithTheStoreFlushedAndTheTraceWritten) {
  options_.sdk.reward = "0";
  // At 60 frames per second the waits take 30 and 6 frames and the tap 2, which gives the 38
  // checked below. The second tap stands after quit to show that the rest of the script is
  // dropped.
  script("wait 0.5\ntap-object Canvas/Video\nwait 0.1\nquit\ntap-object Canvas/Video\n");
  EXPECT_EQ(run(), 0) << err_.str();

  const auto lines = trace();
  // Guards front(), back() and the access to the second line from the end.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(*lines.front().find("event")->getString(), "scene");
  EXPECT_EQ(*lines.front().find("name")->getString(), "Probe");
  int videos = 0;
  for (const auto& l : lines)
    if (*l.find("event")->getString() == "native") {
      ++videos;
      EXPECT_EQ(l.find("code")->getInt<int>(), 5);
    }
  EXPECT_EQ(videos, 1);  // the tap after quit never ran
  // The "0" in the message is the reward set above, so the setting travelled through the simulated
  // answer.
  EXPECT_TRUE(logged(R"(received {"type":7,"msg":"0"})"));
  EXPECT_EQ(*lines[lines.size() - 2].find("event")->getString(), "flush");
  EXPECT_EQ(*lines.back().find("event")->getString(), "quit");
  // 0.5 s, a two-frame tap and 0.1 s more at 60 frames per second.
  EXPECT_EQ(lines.back().find("frame")->getInt<int>(), 38);

  // Only the flush at quit wrote the key.
  EXPECT_EQ(pc::KeyValueStore::openFile(options_.storeFile())->getInt("AppTestStarted"), 1);
}

// The start scene and everything it loads by name come from the --assets folder, wherever the
// program and the working folder are; a folder that is not there stops the run before it starts.
TEST_F(AppRunnerTest, AssetsFolderOptionHoldsTheStartScene) {
  dir_.write("assets/scenes/Intro.json", kScene);
  // With no scene file given, the run starts with Intro from the scenes folder inside the assets
  // folder.
  options_.sceneFile.reset();
  options_.assetDir = dir_.path() / "assets";
  options_.seconds = 0.1;
  EXPECT_EQ(run(), 0) << err_.str();
  ASSERT_FALSE(trace().empty());
  EXPECT_EQ(*trace().front().find("name")->getString(), "Intro");

  options_.assetDir = dir_.path() / "no-such-folder";
  EXPECT_EQ(run(), 1);
  EXPECT_NE(err_.str().find("no assets folder at '" + options_.assetDir->string() + "'"), std::string::npos)
      << err_.str();
}

TEST_F(AppRunnerTest, SecondsAndFpsSetHowManyFramesRun) {
  struct Case {
    double seconds;
    int fps;
    int frames;
  };
  // Frames are seconds times rate, so 0.5 s at 30 gives 15. Zero seconds runs no frame, yet the
  // trace must still have a last line with a frame number.
  for (const Case c : {Case{0.5, 60, 30}, Case{0.5, 30, 15}, Case{1, 24, 24}, Case{0, 60, 0}}) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.fps));
    options_.seconds = c.seconds;
    options_.fps = c.fps;
    EXPECT_EQ(run(), 0) << err_.str();
    EXPECT_EQ(trace().back().find("frame")->getInt<int>(), c.frames);
  }
}

TEST_F(AppRunnerTest, TheLocalClockStartsAtNowAndFollowsGameTime) {
  // The run passes midnight at New Year: 23:59:58 plus 2.5 s is half a second into 2025, printed
  // as whole seconds.
  options_.now = pc::DateTime{2024, 12, 31, 23, 59, 58};
  options_.seconds = 2.5;
  EXPECT_EQ(run(), 0) << err_.str();
  EXPECT_TRUE(logged("clock 2024-12-31 23:59:58"));
  EXPECT_TRUE(logged("quit clock 2025-01-01 00:00:00"));
}

TEST_F(AppRunnerTest, TheSeedMakesRunsRepeatable) {
  options_.seconds = 0.1;
  auto randomLine = [&] {
    for (const auto& t : logTexts())
      if (t.starts_with("random ")) return t;
    // If the line were missing, both runs with seed 7 would agree on "none", but the comparison
    // with seed 8 would then fail.
    return std::string("none");
  };
  options_.seed = 7;
  ASSERT_EQ(run(), 0);
  const std::string first = randomLine();
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(randomLine(), first);
  options_.seed = 8;
  ASSERT_EQ(run(), 0);
  EXPECT_NE(randomLine(), first);
  // Headless runs without --seed use seed 1.
  options_.seed.reset();
  ASSERT_EQ(run(), 0);
  pc::Random one(1);
  EXPECT_EQ(randomLine(), "random " + std::to_string(one.range(0, 1000000)));
}

TEST_F(AppRunnerTest, ABadScriptLineStopsBeforeAnythingRuns) {
  const std::string file = script("wait 1\ntap-object\n");
  EXPECT_EQ(run(), 2);
  EXPECT_NE(err_.str().find(file + ": line 2: tap-object takes 1 argument"), std::string::npos) << err_.str();
  // Neither file may exist, because the script is checked before the trace or the store is opened.
  EXPECT_FALSE(std::filesystem::exists(*options_.trace));
  EXPECT_FALSE(std::filesystem::exists(options_.storeFile()));
}

TEST_F(AppRunnerTest, AMissingSceneFileOrStartSceneIsStatusOne) {
  options_.seconds = 1;
  options_.sceneFile = dir_.path() / "nope.json";
  EXPECT_EQ(run(), 1);
  EXPECT_NE(err_.str().find("nope.json"), std::string::npos) << err_.str();

  // This file can be read but names an unknown component type. The message must give the scene,
  // named after the file without its ending, and the type.
  options_.sceneFile =
      dir_.write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
  EXPECT_EQ(run(), 1);
  EXPECT_NE(err_.str().find("cannot load the scene 'Broken'"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("NoSuchType"), std::string::npos) << err_.str();
}

// Headless, a scene load that fails mid-run ends the run with its message and status 1 instead
// of idling on the old scene and reporting success.
TEST_F(AppRunnerTest, ASceneThatCannotLoadMidRunIsStatusOneWithTheMessage) {
  options_.seconds = 5;
  // Must be the very file the scene is written to, since the component overwrites it by this path.
  // dump() adds the quotes and escapes the path needs inside JSON. The first version has no
  // NoSuchType, so finding that name in the error proves the second load was the one that failed.
  const auto file = dir_.path() / "scenes/Breaks.json";
  options_.sceneFile = dir_.write("scenes/Breaks.json", R"({"objects": [{"name": "B", "components": [
    {"type": "AppTestBreaksItsScene", "fields": {"file": )" +
                                                            pc::Json(file.string()).dump() + "}}]}]}");
  EXPECT_EQ(run(), 1);
  EXPECT_NE(err_.str().find("cannot load the scene 'Breaks'"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("NoSuchType"), std::string::npos) << err_.str();
}

TEST_F(AppRunnerTest, AnUnwritableTraceIsStatusOne) {
  options_.seconds = 1;
  // The folder is never created, so the trace file cannot be opened.
  options_.trace = dir_.path() / "missing-folder" / "trace.jsonl";
  EXPECT_EQ(run(), 1);
  EXPECT_NE(err_.str().find("cannot write the trace file"), std::string::npos) << err_.str();
}

TEST_F(AppRunnerTest, ScreenshotsAreTakenHeadlessAndOnesNeverReachedFailTheRun) {
  options_.seconds = 0.2;
  options_.screenshots = {{0.1, dir_.path() / "a.png"}};
  EXPECT_EQ(run(), 0) << err_.str();
  EXPECT_GT(std::filesystem::file_size(dir_.path() / "a.png"), 0u);

  // The run lasts 0.2 s, so the shot at 5 s is never due. The one at 0.1 s must still be written
  // although the status is 1.
  options_.screenshots = {{0.1, dir_.path() / "b.png"}, {5, dir_.path() / "late.png"}};
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "b.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "late.png"));
  bool reported = false;
  for (const auto& t : logTexts()) reported = reported || t.find("late.png at 5 s not taken") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(AppRunnerTest, ATraceOrScreenshotOnAFullDiskIsStatusOneWithAMessage) {
  // Linux lets /dev/full be opened but fails writes to it with "no space left", so this reaches
  // errors that appear only after a successful open.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  options_.seconds = 0.2;
  options_.trace = "/dev/full";
  EXPECT_EQ(run(), 1);
  EXPECT_NE(err_.str().find("the trace file '/dev/full' could not be written completely"), std::string::npos)
      << err_.str();

  // Back to a real file, because the screenshot failure is read from the log lines in the trace.
  options_.trace = dir_.path() / "trace.jsonl";
  options_.screenshots = {{0.1, "/dev/full"}};
  // The file name must end in .png for the options; the runner takes what it is given.
  EXPECT_EQ(run(), 1);
  bool reported = false;
  for (const auto& t : logTexts()) reported = reported || t.find("screenshot /dev/full failed") != std::string::npos;
  EXPECT_TRUE(reported);
}

// A file-size limit (ulimit -f) must not kill the run: the screenshot that passes it fails like
// any other write (status 1) and the store plays on in memory.
TEST_F(AppRunnerTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheRun) {
  options_.trace.reset();
  options_.seconds = 0.3;
  options_.screenshots = {{0.1, dir_.path() / "shot.png"}};
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pc::Log::setStderrEcho(false);
    std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts the game
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 2048;  // smaller than a screenshot or a store page
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(run());
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// A template whose state machine is damaged cannot be copied where the scene needs it: the run
// fails like a scene that cannot load, naming both files, instead of playing on without it.
TEST_F(AppRunnerTest, ATemplateThatCannotBeCopiedFailsTheHeadlessRun) {
  dir_.write("assets/animations/pet.json", R"({"states": [)");
  dir_.write("assets/templates/Pet.json", R"({"name": "Pet", "components": [
    {"type": "Animator", "fields": {"controller": "animations/pet.json"}}]})");
  dir_.write("assets/scenes/Intro.json", R"({"objects": [{"name": "Holder", "components": [
    {"type": "AppTestCopiesATemplate", "fields": {"what": "templates/Pet.json"}}]}]})");
  options_.sceneFile.reset();
  options_.assetDir = dir_.path() / "assets";
  options_.seconds = 1;
  EXPECT_EQ(run(), 1);
  EXPECT_NE(err_.str().find("the scene 'Intro' cannot be played"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("templates/Pet.json"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("animations/pet.json"), std::string::npos) << err_.str();

  dir_.write("assets/animations/pet.json", R"({"states": [{"name": "Idle"}]})");
  EXPECT_EQ(run(), 0) << err_.str();
}

}  // namespace
