/*
 * Loads small JSON scenes, templates and data assets through the real loader, then checks either
 * the built objects or the error text. Two component and data asset families registered here give
 * the files something to name, and a temporary assets folder holds what the scenes point to. A
 * scene passes through the test world to the loader, which fills the fields, wires the references
 * and then lets the hooks run; the hooks write into one global event list, so tests can check
 * their order. The error half shows that a failed load leaves the running scene as it was. The
 * last tests read scenes from files on disk instead of inline text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/DataAsset.h"
#include "platform/core/Registration.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Graphic.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using ::testing::HasSubstr;

// Null while no EventLog is alive, and hooks that run then leave no trace. This lets a test load
// its starting scene first and record just what follows.
std::vector<std::string>* gEvents = nullptr;

// Declared ahead because LoaderProbe holds a shared pointer to it, while the full class comes
// later and itself needs nothing from LoaderProbe.
class LoaderPets;

// Every field kind a scene sets, and hooks that note what they saw.
class LoaderProbe : public pc::Component {
 public:
  std::string label;
  int count = 0;
  float speed = 0;
  bool flag = false;
  pc::Vec2 offset;
  pc::Vec3 spot;
  pc::Color tint;
  // The four reference kinds start as path texts in the scene and become handles: an object, a
  // component on the object at the path, a list of objects, and the targets inside the callback
  // list.
  pc::Handle<pc::SceneObject> target;
  pc::Handle<LoaderProbe> partner;
  std::vector<pc::Handle<pc::SceneObject>> targets;
  pc::CallbackList onDone;
  pc::SpriteRef sprite;
  // The template itself, not a copy of it: setting this field puts no new object into the scene.
  std::shared_ptr<const pc::ObjectTemplate> prefab;
  std::shared_ptr<const LoaderPets> pets;

  // From here on the members hold what the probe observed. They are not registered as fields, so
  // what a test reads in them came from a hook or an operation, not from the scene text.
  int hits = 0;
  int pings = 0;
  pc::Handle<pc::SceneObject> given;
  bool targetWiredAtAwake = false;

  // The label comes from the scene's fields, so an entry such as "pet:awake" also shows that the
  // fields were set before the hook ran.
  void note(const std::string& what) {
    if (gEvents) gEvents->push_back(label + ":" + what);
  }
  // The handle is sampled here because a later look could not tell a reference wired before awake
  // from one wired just after it.
  void awake() override {
    targetWiredAtAwake = static_cast<bool>(target);
    note("awake");
  }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  // Adds instead of assigning, so a call made twice would show: an argument of 3 would leave 6
  // rather than 3.
  void Hit(int n) { hits += n; }
  void Ping() { ++pings; }
  void Give(pc::Handle<pc::SceneObject> o) { given = o; }
};

class LoaderPets : public pc::DataAsset {
 public:
  // Between them the fields cover a plain number and lists of templates, texts and sprites, plus a
  // link to another asset of the same class, which is what makes a loop of files possible.
  int numOfPets = 0;
  std::vector<std::shared_ptr<const pc::ObjectTemplate>> pets;
  std::vector<std::string> names;
  std::vector<pc::SpriteRef> icons;
  std::shared_ptr<const LoaderPets> next;
  pc::Handle<pc::SceneObject> holder;  // not allowed in a data asset file
};

// A second data asset class, so that a file can be valid in itself and still be the wrong class
// for LoaderProbe's pets field.
class LoaderOther : public pc::DataAsset {
 public:
  int value = 0;
};

// The texts are the keys that scene files use, and error messages repeat them as
// "LoaderProbe.count". Renaming one here breaks the JSON and the expected messages below, even if
// the C++ member keeps its name.
PC_REGISTER_TYPE(LoaderProbe, [](pc::TypeBuilder<LoaderProbe>& t) {
  t.field("label", &LoaderProbe::label)
      .field("count", &LoaderProbe::count)
      .field("speed", &LoaderProbe::speed)
      .field("flag", &LoaderProbe::flag)
      .field("offset", &LoaderProbe::offset)
      .field("spot", &LoaderProbe::spot)
      .field("tint", &LoaderProbe::tint)
      .field("target", &LoaderProbe::target)
      .field("partner", &LoaderProbe::partner)
      .field("targets", &LoaderProbe::targets)
      .field("onDone", &LoaderProbe::onDone)
      .field("sprite", &LoaderProbe::sprite)
      .field("prefab", &LoaderProbe::prefab)
      .field("pets", &LoaderProbe::pets)
      .op("Hit", &LoaderProbe::Hit)
      .op("Ping", &LoaderProbe::Ping)
      .op("Give", &LoaderProbe::Give);
});

// The holder field is registered although a file may not set it. Without the entry,
// data/withref.json would fail for an unknown field and the rule against object references would
// go untested.
PC_REGISTER_TYPE(LoaderPets, [](pc::TypeBuilder<LoaderPets>& t) {
  t.field("numOfPets", &LoaderPets::numOfPets)
      .field("pets", &LoaderPets::pets)
      .field("names", &LoaderPets::names)
      .field("icons", &LoaderPets::icons)
      .field("next", &LoaderPets::next)
      .field("holder", &LoaderPets::holder);
});

PC_REGISTER_TYPE(LoaderOther, [](pc::TypeBuilder<LoaderOther>& t) { t.field("value", &LoaderOther::value); });

// Collects hook events for as long as it lives. Use one at a time: a second one takes over the
// global pointer, and its end sets the pointer to null even if the first is still alive. It points
// into itself, so it must not be copied or moved either.
struct EventLog {
  std::vector<std::string> events;
  EventLog() { gEvents = &events; }
  // Tests declare the log after the fixture's world exists, so it ends first. Clearing the pointer
  // keeps the hooks of the world's teardown from writing into a vector that is gone.
  ~EventLog() { gEvents = nullptr; }
};

// The width and height are what the sprite size checks expect, 120 by 80. The declaration and the
// comment in front mean that the file does not begin with its svg element.
constexpr std::string_view kSvg =
    R"(<?xml version="1.0"?><!-- art --><svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"></svg>)";

// An assets folder with the templates, data assets and sprites the tests name.
struct Assets {
  // The folder is made before the constructor body writes into it and goes away with this object,
  // so anything that reads the assets must not outlive it.
  pc::test::TempDir dir;
  Assets() {
    dir.write("sprites/a.svg", kSvg);
    dir.write("sprites/bad.txt", "just words");
    // A pet: references inside are paths from the copy's root.
    dir.write("templates/pet.json", R"({
      "name": "Pet", "position": [10, 20],
      "components": [{"type": "LoaderProbe", "fields": {
        "label": "pet", "count": 1, "target": "Head/Eye", "partner": ".", "targets": ["Head", "Head/Eye"]}}],
      "children": [{"name": "Head", "position": [0, 100], "children": [{"name": "Eye"}]}]
    })");
    // A variant of the pet: a template whose root is an instance of another.
    dir.write(
        "templates/bigpet.json",
        R"({"template": "templates/pet.json", "name": "BigPet", "scale": 2, "fields": {"LoaderProbe.count": 9}})");
    // The shortest loop: the template lists itself as a child, so the error's chain has two
    // entries, both this file.
    dir.write("templates/self.json", R"({"name": "Self", "children": [{"template": "templates/self.json"}]})");
    // A loop over two files. Starting at ping the chain reads ping, pong, ping, which shows that
    // the check follows the whole path and not just a direct self-include.
    dir.write("templates/ping.json", R"({"name": "Ping", "children": [{"template": "templates/pong.json"}]})");
    dir.write("templates/pong.json", R"({"name": "Pong", "children": [{"template": "templates/ping.json"}]})");
    // The wrong value sits in a child, so the message has to give the path inside the template,
    // 'Bad/Part', as well as the place of the copy in the scene.
    dir.write(
        "templates/badvalue.json",
        R"({"name": "Bad", "children": [{"name": "Part", "components": [{"type": "LoaderProbe", "fields": {"count": "many"}}]}]})");
    // Names and types are right here and just the path leads nowhere. Such a template loads
    // without error and fails when a copy of it is built, which the instantiate test relies on.
    dir.write("templates/badref.json",
              R"({"name": "Lost", "components": [{"type": "LoaderProbe", "fields": {"target": "Nose"}}]})");
    // The second pet is itself a variant of the first, so loading this one asset goes through
    // templates, a template made of a template, and a sprite.
    dir.write("data/pets.json", R"({"type": "LoaderPets", "fields": {
      "numOfPets": 2, "pets": ["templates/pet.json", "templates/bigpet.json"], "names": ["Bunny", "Cat"],
      "icons": ["sprites/a.svg"]}})");
    dir.write("data/other.json", R"({"type": "LoaderOther", "fields": {"value": 3}})");
    // Each of these two files is well formed; the error appears when following "next" leads back
    // to the first.
    dir.write("data/loop.json", R"({"type": "LoaderPets", "fields": {"next": "data/loop2.json"}})");
    dir.write("data/loop2.json", R"({"type": "LoaderPets", "fields": {"next": "data/loop.json"}})");
    dir.write("data/withref.json", R"({"type": "LoaderPets", "fields": {"holder": "Canvas"}})");
    // The type is registered, so this fails for being a component and not for being unknown, which
    // is the job of the next file.
    dir.write("data/component.json", R"({"type": "LoaderProbe", "fields": {}})");
    dir.write("data/unknowntype.json", R"({"type": "NoSuchData"})");
    dir.write("data/unknownfield.json", R"({"type": "LoaderOther", "fields": {"valeu": 1}})");
    dir.write("data/wrongvalue.json", R"({"type": "LoaderOther", "fields": {"value": "three"}})");
  }
};

// The member order matters: assets is built first because the world's options read its path, and
// it is destroyed last, so the folder is still there while the world shuts down.
struct LoaderTest : ::testing::Test {
  Assets assets;
  // The lambda is called on the spot to build the options inside the member initializer. It may
  // use assets since that member is already complete.
  pc::test::TestWorld t{[this] {
    pc::test::TestWorldOptions o;
    o.assetRoot = assets.dir.path().string();
    return o;
  }()};

  // Loads an inline scene and fails the test when it does not load.
  void load(const std::string& name, const std::string& json) {
    // The scene text is registered under its name first, since the world looks scenes up by name.
    // A failed ASSERT leaves this helper but not the calling test, which carries on with its next
    // line.
    t.addScene(name, json);
    auto s = t.loadScene(name);
    ASSERT_TRUE(s.ok()) << s.error();
  }
  template <class C = LoaderProbe>
  C* comp(std::string_view path) {
    // Gives null both for a missing object and for an object without the component, so a null
    // result alone does not tell which of the two went wrong.
    pc::SceneObject* o = t.find(path);
    return o ? o->getComponent<C>() : nullptr;
  }
  // Keeps the world's order of the roots, so comparing the result checks their order as well as
  // their names.
  std::vector<std::string> rootNames() {
    std::vector<std::string> names;
    for (auto& r : t.world().roots()) names.push_back(r->name());
    return names;
  }
};

// --- errors ---

struct BadCase {
  // Shown as the trace of a failing check, to tell which row of the table it was.
  const char* what;
  // A std::string and not a char pointer, because one case has a NUL byte in the middle and a
  // pointer would lose the text from there on.
  std::string scene;
  std::string message;  // a part of the error
};

// The child ends up at the path 'Canvas/' plus its name, which the expected messages spell out.
std::string canvasWith(const std::string& child) {
  return R"({"objects": [{"name": "Canvas", "children": [)" + child + "]}]}";
}
// Takes the whole JSON object of fields, braces included, and puts it on a probe at 'Canvas/P'.
// Callback cases use that same path to aim a call at the probe itself.
std::string probeWith(const std::string& fields) {
  return canvasWith(R"({"name": "P", "components": [{"type": "LoaderProbe", "fields": )" + fields + "}]}");
}

// Goes through the error table with one world, so each row also starts from whatever the failed
// loads before it left behind. A load that damaged the running scene would show up in its own row.
TEST_F(LoaderTest, BadScenesFailWithAMessageAndLeaveTheCurrentSceneAlone) {
  // The numbers sit just past a limit: 3000000000 is over the int maximum of 2147483647, and 70
  // brackets exceed a depth of 64. The large label is 9 * 1048576 = 9437184 characters plus a
  // short wrapper, so the size in the message starts with 9437. The NUL case passes length 17: 15
  // characters of valid JSON, the NUL and a space. Objects without a usable name appear in
  // messages as "(template instance)" or "children[0]".
  const BadCase cases[] = {
      {"unknown component type", canvasWith(R"({"name": "Button", "components": [{"type": "NoSuchThing"}]})"),
       "scene 'Bad': object 'Canvas/Button': component 0: unknown component type 'NoSuchThing'"},
      {"unknown field", probeWith(R"({"cuont": 1})"),
       "object 'Canvas/P': component 0: LoaderProbe has no field 'cuont'"},
      {"text for a number", probeWith(R"({"count": "three"})"),
       "object 'Canvas/P': LoaderProbe.count: expected a whole number"},
      {"fraction for a whole number", probeWith(R"({"count": 2.5})"), "LoaderProbe.count: expected a whole number"},
      {"number out of the field's range", probeWith(R"({"count": 3000000000})"),
       "LoaderProbe.count: expected a whole number"},
      {"wrong vector", probeWith(R"({"offset": [1, 2, 3]})"), "LoaderProbe.offset: expected [x, y]"},
      {"colour out of range", probeWith(R"({"tint": [2, 0, 0]})"),
       "LoaderProbe.tint: colour components must be within 0 and 1"},
      {"reference that is no path", probeWith(R"({"target": 5})"),
       "LoaderProbe.target: expected a hierarchy path text or null"},
      {"unknown operation in a callback",
       probeWith(R"({"onDone": [{"target": "Canvas/P", "component": "LoaderProbe", "operation": "Nope"}]})"),
       "LoaderProbe.onDone: call 0: LoaderProbe has no operation 'Nope'"},
      {"unknown component in a callback",
       probeWith(R"({"onDone": [{"target": "Canvas/P", "component": "Ghost", "operation": "Ping"}]})"),
       "LoaderProbe.onDone: call 0: unknown component type 'Ghost'"},
      {"callback argument of the wrong type",
       probeWith(R"({"onDone": [{"target": "Canvas/P", "component": "LoaderProbe", "operation": "Hit", "arg": "x"}]})"),
       "call 0: LoaderProbe.Hit takes int, not text"},
      {"missing reference", probeWith(R"({"target": "Canvas/Nowhere"})"),
       "object 'Canvas/P': LoaderProbe.target: missing reference: no object at 'Canvas/Nowhere'"},
      {"reference into the scene being replaced", probeWith(R"({"target": "Canvas/OnlyInOld"})"),
       "missing reference: no object at 'Canvas/OnlyInOld'"},
      {"referenced object lacks the component", probeWith(R"({"partner": "Canvas"})"),
       "LoaderProbe.partner: 'Canvas' has no LoaderProbe component"},
      {"callback target missing",
       probeWith(R"({"onDone": [{"target": "Canvas/Ghost", "component": "LoaderProbe", "operation": "Ping"}]})"),
       "LoaderProbe.onDone: missing reference: no object at 'Canvas/Ghost'"},
      {"callback target lacks the component",
       probeWith(R"({"onDone": [{"target": "Canvas", "component": "LoaderProbe", "operation": "Ping"}]})"),
       "'Canvas' has no LoaderProbe component for the call"},
      {"template that includes itself", canvasWith(R"({"template": "templates/self.json"})"),
       "template 'templates/self.json' includes itself (templates/self.json -> templates/self.json)"},
      {"templates that include each other", canvasWith(R"({"template": "templates/ping.json"})"),
       "template 'templates/ping.json' includes itself (templates/ping.json -> templates/pong.json -> "
       "templates/ping.json)"},
      {"template that does not exist", canvasWith(R"({"template": "templates/none.json"})"),
       "object 'Canvas/(template instance)': cannot use template 'templates/none.json': cannot read asset"},
      {"override of an unknown field",
       canvasWith(R"({"template": "templates/pet.json", "fields": {"LoaderProbe.cuont": 1}})"),
       "object 'Canvas/Pet': field override 'LoaderProbe.cuont': LoaderProbe has no field 'cuont'"},
      {"override of a component the root lacks",
       canvasWith(R"({"template": "templates/pet.json", "fields": {"Graphic.color": "#FFFFFF"}})"),
       "the root of template 'templates/pet.json' has no Graphic component"},
      {"override written without a component",
       canvasWith(R"({"template": "templates/pet.json", "fields": {"count": 1}})"),
       "field override 'count' must be written \"ComponentType.field\""},
      {"override of the wrong type",
       canvasWith(R"({"template": "templates/pet.json", "fields": {"LoaderProbe.flag": 1}})"),
       "object 'Canvas/Pet': LoaderProbe.flag: expected true or false"},
      {"components on a template instance", canvasWith(R"({"template": "templates/pet.json", "components": []})"),
       "unknown key 'components' in a template instance"},
      {"bad value inside a template", canvasWith(R"({"template": "templates/badvalue.json", "name": "Sick"})"),
       "templates/badvalue.json: object 'Bad/Part': LoaderProbe.count: expected a whole number in the range of the "
       "field, "
       "got \"many\" (in the copy of 'templates/badvalue.json' at scene 'Bad', object 'Canvas/Sick')"},
      {"missing reference inside a template", canvasWith(R"({"template": "templates/badref.json"})"),
       "templates/badref.json: object 'Lost': LoaderProbe.target: missing reference: no object at 'Nose' (from the "
       "template's root)"},
      {"data asset of another class", probeWith(R"({"pets": "data/other.json"})"),
       "LoaderProbe.pets: asset 'data/other.json' is a LoaderOther, not a LoaderPets"},
      {"sprite that names no file", probeWith(R"({"sprite": "sprites/none.svg"})"),
       "LoaderProbe.sprite: sprite 'sprites/none.svg': no such file"},
      {"asset path out of the assets folder", probeWith(R"({"sprite": "../a.svg"})"), "leaves the assets folder"},
      {"bad JSON", R"({"objects": [)", "scene 'Bad': JSON syntax error at byte"},
      {"NUL byte", std::string("{\"objects\": []}\0 ", 17), "scene 'Bad': JSON text has a NUL byte"},
      {"nested too deep", probeWith(R"({"label": )" + std::string(70, '[') + std::string(70, ']') + "}"),
       "scene 'Bad': JSON nesting is deeper than the limit of 64"},
      {
          "file too large",
          probeWith(R"({"label": ")" + std::string(9u << 20, 'x') + "\"}"),
          "scene 'Bad': file is 9437",
      },
      {"not an object", "[]", "scene 'Bad': a scene file is an object"},
      {"objects not a list", R"({"objects": {}})", "\"objects\" must be a list"},
      {"unknown key in the scene", R"({"objects": [], "lights": []})", "unknown key 'lights' in the scene"},
      {"unknown key in an object", canvasWith(R"({"name": "A", "positon": [1, 2]})"),
       "object 'Canvas/A': unknown key 'positon' in an object"},
      {"object without a name", canvasWith(R"({"position": [1, 2]})"),
       "object 'Canvas/children[0]': needs a \"name\" text"},
      {"bad position", canvasWith(R"({"name": "A", "position": [1]})"),
       "object 'Canvas/A': 'position': expected [x, y, z]"},
      {"bad rotation", canvasWith(R"({"name": "A", "rotation": [1, 2]})"), "'rotation': expected [x, y, z] in degrees"},
      {"bad rect", canvasWith(R"({"name": "A", "rect": {"size": 5}})"),
       "object 'Canvas/A': \"rect\": 'size': expected [x, y]"},
      {"unknown rect key", canvasWith(R"({"name": "A", "rect": {"width": 5}})"), "unknown key 'width' in \"rect\""},
      {"kept child", canvasWith(R"({"name": "A", "keepAcrossLoads": true})"), "object 'Canvas/A': only a root object"},
      {"enabled not a bool", canvasWith(R"({"name": "A", "components": [{"type": "LoaderProbe", "enabled": 1}]})"),
       "component 0: expected \"enabled\" as true or false"},
  };
  // OnlyInOld exists in this scene alone. The case that refers to it must fail, which proves that
  // references are looked up among the new objects and not in the scene being replaced. Its probe
  // would also record an event if a failed load disabled or destroyed it.
  load("Before", R"({"objects": [{"name": "Canvas", "children": [{"name": "OnlyInOld",
                     "components": [{"type": "LoaderProbe", "fields": {"label": "old"}}]}]}]})");
  // An ASSERT that fails in here ends the whole test, so later rows do not run; a failing EXPECT
  // lets them continue.
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh log per row, made after the starting scene has woken, so it begins empty.
    EventLog events;
    // The same name is used for every row: adding it again must replace the previous text, and the
    // expected messages can all say scene 'Bad'.
    t.addScene("Bad", c.scene);
    pc::Status s = t.loadScene("Bad");
    ASSERT_FALSE(s.ok());
    EXPECT_THAT(s.error(), HasSubstr(c.message));
    EXPECT_TRUE(t.hasLog("loading scene 'Bad' failed", pc::LogLevel::Error));
    EXPECT_EQ(t.world().sceneName(), "Before");
    EXPECT_EQ(rootNames(), std::vector<std::string>{"Canvas"});
    EXPECT_NE(t.find("Canvas/OnlyInOld"), nullptr);
    // The streamed text is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(events.events.empty()) << "no hook of the old or the half-built scene runs: " << events.events.front();
    // Without this the error logged for one row would satisfy the log check of the next.
    t.clearLog();
  }
}

// Covers both ways to load. An unknown name is refused at the call itself, unlike a known scene
// with bad content, which the next test shows failing at the end of the frame.
TEST_F(LoaderTest, UnknownSceneNameLogsItAndTheCurrentSceneStays) {
  load("Home", R"({"objects": [{"name": "Canvas"}]})");
  pc::Status now = t.loadScene("Nowhere");
  ASSERT_FALSE(now.ok());
  EXPECT_THAT(now.error(), HasSubstr("'Nowhere'"));
  EXPECT_TRUE(t.hasLog("Nowhere", pc::LogLevel::Error));
  EXPECT_FALSE(t.world().loadScene("Nowhere").ok()) << "a later load fails at once too";
  // Gives a load that had been queued by mistake the chance to run before the scene is checked.
  t.frames(2);
  EXPECT_EQ(t.world().sceneName(), "Home");
  EXPECT_NE(t.find("Canvas"), nullptr);
  // The list counts loads that worked, so the two refused ones leave no entry.
  EXPECT_EQ(t.scenesLoaded(), std::vector<std::string>{"Home"});
}

TEST_F(LoaderTest, AFailingLoadAtTheEndOfAFrameKeepsTheRunningScene) {
  load("Home",
       R"({"objects": [{"name": "Canvas", "components": [{"type": "LoaderProbe", "fields": {"label": "home"}}]}]})");
  // The text is well formed and the failure is a path without an object, so it comes late, when
  // objects have already been built.
  t.addScene("Broken", probeWith(R"({"target": "Canvas/Missing"})"));
  // Accepting the request says that the name is known, not that the scene is good. The content is
  // read at the end of the frame, when no caller is left to take a status.
  ASSERT_TRUE(t.world().loadScene("Broken").ok());
  t.frames(1);
  EXPECT_EQ(t.world().sceneName(), "Home");
  EXPECT_TRUE(t.hasLog("loading scene 'Broken' failed"));
  ASSERT_NE(comp("Canvas"), nullptr);
  // The label tells the running scene's Canvas from the one in the broken scene, which has the
  // same name.
  EXPECT_EQ(comp("Canvas")->label, "home");
  EXPECT_TRUE(comp("Canvas")->isActiveAndEnabled());
  // The runner is told, once, so a headless run can end with the message instead of idling.
  auto failed = t.world().takeFailedSceneLoad();
  ASSERT_TRUE(failed.has_value());
  EXPECT_THAT(*failed, HasSubstr("cannot load the scene 'Broken'"));
  EXPECT_THAT(*failed, HasSubstr("Canvas/Missing"));
  // Taking the message clears it, so a second call finds nothing and one failure is reported once.
  EXPECT_FALSE(t.world().takeFailedSceneLoad().has_value());
  // Moves to another scene first, so that finding 'Home' afterwards proves the queued load really
  // ran.
  load("Other", R"({"objects": [{"name": "Canvas"}]})");
  ASSERT_TRUE(t.world().loadScene("Home").ok());
  t.frames(1);
  EXPECT_EQ(t.world().sceneName(), "Home");
  EXPECT_FALSE(t.world().takeFailedSceneLoad().has_value()) << "a load that worked is no failure";
}

// One damaged sound or picture must not stop a scene: the game is playable without them.
TEST_F(LoaderTest, ASceneWithADamagedSoundAndPictureLoadsWithoutThem) {
  // The length is given because the text contains NUL bytes: built from the literal alone, the
  // string would end after its first five characters.
  std::string wav("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\0\0\0\0\0\0\0\0\x02\0\x10\0data\0\0\0\0", 44);
  assets.dir.write("sounds/zero.wav", wav);  // a sample rate of 0
  // The text stops inside the opening tag, so there is no complete svg element to read a size
  // from.
  assets.dir.write("sprites/cut.svg", "<svg width=");
  // Loading has to succeed here. Compare a sprite path without a file, which is an error in the
  // table above: a missing file stops the scene, a damaged one does not.
  load("Noisy", R"({"objects": [{"name": "Canvas", "rect": {"size": [100, 100]}, "children": [
    {"name": "Sound", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/zero.wav", "playOnAwake": true}}]},
    {"name": "Picture", "rect": {"size": [100, 100]}, "components": [{"type": "Image", "fields": {"sprite": "sprites/cut.svg"}}]}]}]})");
  // Runs some frames with both components in place, so that playing or drawing without their
  // assets is covered too and not just the load.
  t.frames(3);
  EXPECT_EQ(t.world().sceneName(), "Noisy");
  // The level is part of the rule: a damaged asset is a warning, while a scene that cannot load is
  // logged as an error.
  EXPECT_TRUE(t.hasLog("sound 'sounds/zero.wav': sample rate 0", pc::LogLevel::Warning));
  EXPECT_TRUE(t.hasLog("sprite 'sprites/cut.svg'", pc::LogLevel::Warning));
  EXPECT_FALSE(t.world().takeFailedSceneLoad().has_value());
}

// --- good paths ---

TEST_F(LoaderTest, ObjectValuesAndFieldsAreSet) {
  // Uses the short and the long form of values side by side, and five rectangles or plain objects
  // whose expected positions follow from a canvas of 1920 by 1080 centred at (960, 540).
  load("Fields", R"({"objects": [
    {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
      {"name": "Box", "tag": "Tool", "layer": 5, "position": [1, 2, 3], "rotation": 30, "scale": 2,
       "components": [{"type": "LoaderProbe", "enabled": false, "fields": {
         "label": "box", "count": -4, "speed": 2, "flag": true, "offset": [1.5, -2], "spot": [1, 2],
         "tint": "#FF000080", "sprite": "sprites/a.svg", "prefab": "templates/pet.json"}}]},
      {"name": "Tilted", "rotation": [10, 20, 30], "scale": [3, 4], "active": false},
      {"name": "Corner", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [200, 100],
                                  "anchoredPosition": [40, 30]}},
      {"name": "AtAnchor", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "size": [10, 10]}},
      {"name": "Stretch", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -40]}}
    ]}]})");
  pc::SceneObject* box = t.find("Canvas/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tag(), "Tool");
  EXPECT_EQ(box->layer(), 5);
  EXPECT_EQ(box->localPosition(), (pc::Vec3{1, 2, 3}));
  // A single number for rotation turns about z, so 30 becomes (0, 0, 30). Tilted below gives all
  // three angles.
  EXPECT_EQ(box->localEulerAngles(), (pc::Vec3{0, 0, 30}));
  // A single number for scale applies to all three axes, unlike the pair in Tilted, which leaves z
  // at 1.
  EXPECT_EQ(box->localScale(), (pc::Vec3{2, 2, 2}));
  // Without a "rect" key an object stays a plain one, even under a parent that has a rectangle.
  EXPECT_FALSE(box->hasRect());
  LoaderProbe* p = box->getComponent<LoaderProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(p->label, "box");
  EXPECT_EQ(p->count, -4);
  EXPECT_FLOAT_EQ(p->speed, 2);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->offset, (pc::Vec2{1.5f, -2}));
  // A three-part field accepts two numbers and takes 0 for z. The reverse is an error: three
  // numbers for the two-part offset are refused in the table above.
  EXPECT_EQ(p->spot, (pc::Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(p->tint.r, 1);
  EXPECT_FLOAT_EQ(p->tint.g, 0);
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502. The tolerance
  // covers float rounding.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  ASSERT_TRUE(p->sprite);
  EXPECT_EQ(p->sprite->path, "sprites/a.svg");
  EXPECT_EQ(p->sprite->size, (pc::Vec2{120, 80}));
  ASSERT_TRUE(p->prefab);
  EXPECT_EQ(p->prefab->name(), "Pet");

  // Tilted is inactive, so it is taken from its parent's children and not through the path lookup
  // used for the active objects.
  pc::SceneObject* tilted = t.world().roots().front()->findChild("Tilted");
  ASSERT_NE(tilted, nullptr);
  EXPECT_FALSE(tilted->activeSelf());
  EXPECT_EQ(tilted->localEulerAngles(), (pc::Vec3{10, 20, 30}));
  EXPECT_EQ(tilted->localScale(), (pc::Vec3{3, 4, 1}));

  pc::SceneObject* corner = t.find("Canvas/Corner");
  // The canvas spans 960 - 960 = 0 to 1920 across and 540 - 540 = 0 to 1080 up, so its bottom-left
  // is (0, 0). With anchor and pivot both there, the anchored position is also the world corner.
  EXPECT_EQ(corner->anchoredPosition(), (pc::Vec2{40, 30}));
  EXPECT_EQ(corner->worldCorners()[0], (pc::Vec2{40, 30})) << "bottom-left of the canvas plus the anchored position";
  // The anchor (1, 1) is the canvas's top-right: 960 + 960 = 1920 and 540 + 540 = 1080. No
  // position is written, so the offset from the anchor is zero.
  EXPECT_EQ(t.find("Canvas/AtAnchor")->position().xy(), (pc::Vec2{1920, 1080}))
      << "a new rectangle sits at its anchors";
  // With anchors at opposite corners the size is added to the span between them: 1920 - 20 = 1900
  // and 1080 - 40 = 1040.
  EXPECT_EQ(t.find("Canvas/Stretch")->rectSize(), (pc::Vec2{1900, 1040}));
}

// Wiring has to wait until all roots are built, since a path may name a root written further down,
// and has to finish before the first awake.
TEST_F(LoaderTest, SceneReferencesResolveFromTheScenesRootsBeforeAwake) {
  // Partner is written with a leading slash and target without one; both start at the scene's
  // roots.
  load("Refs", R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "A", "components": [{"type": "LoaderProbe", "fields": {
        "label": "a", "target": "Later/Deep", "partner": "/Canvas/B", "targets": ["Canvas", "Canvas/B", null]}}]},
      {"name": "B", "components": [{"type": "LoaderProbe", "fields": {"label": "b", "target": null}}]}
    ]},
    {"name": "Later", "children": [{"name": "Deep"}]}
  ]})");
  LoaderProbe* a = comp("Canvas/A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->target.get(), t.find("Later/Deep")) << "a root written after the referring object";
  EXPECT_TRUE(a->targetWiredAtAwake);
  EXPECT_EQ(a->partner.get(), comp("Canvas/B"));
  // A null in a list keeps its place as an empty handle, so the indexes still match the written
  // list.
  ASSERT_EQ(a->targets.size(), 3u);
  EXPECT_EQ(a->targets[0].get(), t.find("Canvas"));
  EXPECT_EQ(a->targets[1].get(), t.find("Canvas/B"));
  EXPECT_FALSE(a->targets[2]);
  EXPECT_FALSE(comp("Canvas/B")->target);
}

// Two copies of one template in the same scene, so a path looked up from the scene's roots or from
// the wrong copy would give a different object.
TEST_F(LoaderTest, TemplateReferencesPointIntoTheirOwnCopy) {
  load("Pets", R"({"objects": [{"name": "Canvas", "children": [
    {"template": "templates/pet.json", "name": "One"},
    {"template": "templates/pet.json", "name": "Two"}]}]})");
  for (const char* path : {"Canvas/One", "Canvas/Two"}) {
    SCOPED_TRACE(path);
    pc::SceneObject* root = t.find(path);
    ASSERT_NE(root, nullptr);
    LoaderProbe* p = root->getComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    // The expected object is found from the copy's own root, because 'Head/Eye' means nothing from
    // the scene's roots.
    EXPECT_EQ(p->target.get(), root->find("Head/Eye"));
    EXPECT_EQ(p->partner.get(), p) << "\".\" is the copy's root";
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].get(), root->find("Head"));
    EXPECT_EQ(p->targets[1].get(), root->find("Head/Eye"));
    EXPECT_TRUE(p->targetWiredAtAwake);
  }
  // Guards against both copies being wired to the first one's Eye.
  EXPECT_NE(comp("Canvas/One")->target.get(), comp("Canvas/Two")->target.get());
}

TEST_F(LoaderTest, TemplateInstancesTakeTheirOverrides) {
  // The instances differ on purpose: Fed overrides nearly everything, the unnamed pet nothing,
  // Unaimed just its references, and the last one is a template that already overrides another.
  load("Over", R"({"objects": [
    {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
      {"name": "Bowl"},
      {"template": "templates/pet.json", "name": "Fed", "position": [5, 6], "active": false,
       "rect": {"size": [300, 200], "anchoredPosition": [7, 8]},
       "fields": {"LoaderProbe.count": 7, "LoaderProbe.target": "Canvas/Bowl", "LoaderProbe.targets": ["Canvas"]}},
      {"template": "templates/pet.json"},
      {"template": "templates/pet.json", "name": "Unaimed",
       "fields": {"LoaderProbe.target": null, "LoaderProbe.targets": ["Canvas", "Canvas/Bowl", "Canvas"]}},
      {"template": "templates/bigpet.json"}
    ]}]})");
  // Fed is overridden to be inactive, so it is reached through its parent like Tilted above.
  pc::SceneObject* fed = t.world().roots().front()->findChild("Fed");
  ASSERT_NE(fed, nullptr);
  EXPECT_FALSE(fed->activeSelf());
  EXPECT_EQ(fed->sizeDelta(), (pc::Vec2{300, 200}));
  // The instance writes both a position, [5, 6], and an anchored position in its rectangle, [7,
  // 8]; the rectangle's value is the one that holds.
  EXPECT_EQ(fed->anchoredPosition(), (pc::Vec2{7, 8}));
  LoaderProbe* p = fed->getComponent<LoaderProbe>();
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->label, "pet") << "fields the instance does not override keep the template's values";
  EXPECT_EQ(p->target.get(), t.find("Canvas/Bowl")) << "an override's reference is a path of the scene that wrote it";
  ASSERT_EQ(p->targets.size(), 1u) << "the overridden list replaces the template's";
  EXPECT_EQ(p->targets[0].get(), t.find("Canvas"));
  // This reference is not overridden, so it still means the copy's root, next to a target that now
  // points into the scene.
  EXPECT_EQ(p->partner.get(), p);

  // The template's own references for an overridden field must not land after the override.
  LoaderProbe* unaimed = comp("Canvas/Unaimed");
  ASSERT_NE(unaimed, nullptr);
  // The template says 'Head/Eye' here. If its references were wired after the override, the null
  // would be replaced by that object.
  EXPECT_FALSE(unaimed->target);
  ASSERT_EQ(unaimed->targets.size(), 3u);
  // Index 1 tells the two lists apart: the template's second entry is Head/Eye, the override's is
  // the Bowl. The override is also longer, three entries against two, so a late write of the
  // template's list would change part of it.
  EXPECT_EQ(unaimed->targets[1].get(), t.find("Canvas/Bowl"));

  // The instance gives no name, so it takes the template's, which is also the path the error
  // messages use.
  pc::SceneObject* plain = t.find("Canvas/Pet");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->localPosition(), (pc::Vec3{10, 20, 0})) << "the template's own placement";
  EXPECT_EQ(plain->getComponent<LoaderProbe>()->count, 1);

  pc::SceneObject* big = t.find("Canvas/BigPet");
  ASSERT_NE(big, nullptr) << "a template made of another template, renamed";
  // The variant's 9 replaces the base's 1, while the target, which the variant does not mention,
  // still resolves inside the new copy.
  EXPECT_EQ(big->getComponent<LoaderProbe>()->count, 9);
  EXPECT_EQ(big->localScale(), (pc::Vec3{2, 2, 2}));
  EXPECT_EQ(big->getComponent<LoaderProbe>()->target.get(), big->find("Head/Eye"));
}

TEST_F(LoaderTest, CallbackListEntriesAreWiredAndCallable) {
  // The calls cover an int argument, no argument, and an object argument written as a path. The
  // third one aims at the component that owns the list.
  load("Calls", R"({"objects": [{"name": "Canvas", "children": [
    {"name": "A", "components": [{"type": "LoaderProbe", "fields": {"onDone": [
      {"target": "Canvas/B", "component": "LoaderProbe", "operation": "Hit", "arg": 3},
      {"target": "Canvas/B", "component": "LoaderProbe", "operation": "Ping"},
      {"target": "Canvas/A", "component": "LoaderProbe", "operation": "Give", "arg": {"object": "Canvas/B"}}]}}]},
    {"name": "B", "components": [{"type": "LoaderProbe"}]}]}]})");
  LoaderProbe* a = comp("Canvas/A");
  LoaderProbe* b = comp("Canvas/B");
  // The entries keep the written order, so index 0 below is the call to Hit.
  ASSERT_EQ(a->onDone.entries().size(), 3u);
  EXPECT_EQ(a->onDone.entries()[0].target.get(), t.find("Canvas/B"));
  EXPECT_EQ(a->onDone.entries()[0].operation, "Hit");
  // One invoke runs all three entries: B gets hit by 3 and pinged once, and A is given B.
  a->onDone.invoke();
  EXPECT_EQ(b->hits, 3);
  EXPECT_EQ(b->pings, 1);
  EXPECT_EQ(a->given.get(), t.find("Canvas/B"));
}

TEST_F(LoaderTest, DataAssetsLoadOnceWithTheirFields) {
  load("Data", R"({"objects": [
    {"name": "A", "components": [{"type": "LoaderProbe", "fields": {"pets": "data/pets.json"}}]},
    {"name": "B", "components": [{"type": "LoaderProbe", "fields": {"pets": "data/pets.json"}}]}]})");
  auto pets = comp("A")->pets;
  ASSERT_TRUE(pets);
  // Compares the pointers and not the contents: both components share the object that was read
  // first.
  EXPECT_EQ(pets, comp("B")->pets) << "one instance per path";
  EXPECT_EQ(pets->numOfPets, 2);
  EXPECT_EQ(pets->names, (std::vector<std::string>{"Bunny", "Cat"}));
  ASSERT_EQ(pets->pets.size(), 2u);
  EXPECT_EQ(pets->pets[0]->name(), "Pet");
  // The variant's own name, not that of the template it is built on.
  EXPECT_EQ(pets->pets[1]->name(), "BigPet");
  ASSERT_EQ(pets->icons.size(), 1u);
  EXPECT_EQ(pets->icons[0]->size, (pc::Vec2{120, 80}));
}

// Asks the cache directly, without a scene, so the messages begin at the file and have no scene or
// object path in front.
TEST_F(LoaderTest, BadDataAssetsFailWithAMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"data/withref.json", "data/withref.json: LoaderPets.holder: object references are not allowed in data assets"},
      {"data/loop.json",
       "data asset 'data/loop.json' includes itself (data/loop.json -> data/loop2.json -> data/loop.json)"},
      {"data/component.json", "data/component.json: 'LoaderProbe' is not a data asset class"},
      {"data/unknowntype.json", "data/unknowntype.json: unknown data asset type 'NoSuchData'"},
      {"data/unknownfield.json", "data/unknownfield.json: LoaderOther has no field 'valeu'"},
      {"data/wrongvalue.json", "data/wrongvalue.json: LoaderOther.value: expected a whole number"},
      {"data/none.json", "cannot read asset 'data/none.json'"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    // Asks for the common base class, so a file cannot fail for being the wrong kind of data
    // asset, and the error is the one from its content.
    auto r = t.world().assets().get<pc::DataAsset>(path);
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error(), HasSubstr(message));
  }
}

// Copies made at run time follow the same rules as instances in a scene: own references, wired
// before awake, and nothing left behind after a failure.
TEST_F(LoaderTest, InstantiateTemplateMakesAFreshWiredCopyUnderTheParent) {
  load(
      "Holder",
      R"({"objects": [{"name": "Canvas", "children": [{"name": "CharacterHolder", "children": [{"name": "Front"}]}]}]})");
  auto pet = t.world().assets().get<pc::ObjectTemplate>("templates/pet.json");
  ASSERT_TRUE(pet.ok()) << pet.error();
  pc::SceneObject* holder = t.find("Canvas/CharacterHolder");
  // Moves the parent so that local and world positions differ. With the holder at x 0 the check
  // for (10, 20, 0) could pass with either meaning.
  holder->setLocalPosition({500, 0, 0});
  // Starts after the scene and the template are loaded, so what it holds comes from the two
  // copies.
  EventLog events;
  pc::SceneObject* a = pc::instantiateTemplate(t.world(), *pet.value(), holder);
  pc::SceneObject* b = pc::instantiateTemplate(t.world(), *pet.value(), holder);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), holder);
  EXPECT_EQ(a->localPosition(), (pc::Vec3{10, 20, 0})) << "local placement, not world";
  // The child Front that was there before, plus the two copies.
  EXPECT_EQ(holder->childCount(), 3u);
  EXPECT_EQ(a->getComponent<LoaderProbe>()->target.get(), a->find("Head/Eye"));
  EXPECT_TRUE(a->getComponent<LoaderProbe>()->targetWiredAtAwake);
  // No frame has run, so the hooks ran inside the calls, and the first copy was awake and enabled
  // before the second was begun.
  EXPECT_EQ(events.events, (std::vector<std::string>{"pet:awake", "pet:enable", "pet:awake", "pet:enable"}));

  auto broken = t.world().assets().get<pc::ObjectTemplate>("templates/badref.json");
  ASSERT_TRUE(broken.ok()) << "names and types are fine; the reference fails when a copy is built";
  // The failure comes back as a null pointer with a log entry, so callers have to check the result
  // before they use it.
  EXPECT_EQ(pc::instantiateTemplate(t.world(), *broken.value(), holder), nullptr);
  EXPECT_TRUE(t.hasLog("copying template 'templates/badref.json' failed"));
  EXPECT_EQ(holder->childCount(), 3u) << "nothing of the failed copy remains";
}

// Pins the order of a scene change: the old objects are disabled and destroyed before the new ones
// wake, so hooks of the two scenes do not mix.
TEST_F(LoaderTest, KeptObjectsSurviveALoadAndTheOldSceneGoesBeforeTheNewWakes) {
  load("First", R"({"objects": [
    {"name": "Keeper", "keepAcrossLoads": true, "components": [{"type": "LoaderProbe", "fields": {"label": "keeper"}}]},
    {"name": "Plain", "components": [{"type": "LoaderProbe", "fields": {"label": "old"}}]}]})");
  // Handles and not pointers, because one of the objects is about to be destroyed: its handle
  // turns false, where a raw pointer would be left dangling.
  pc::Handle<pc::SceneObject> keeper = t.find("Keeper")->handle();
  pc::Handle<pc::SceneObject> plain = t.find("Plain")->handle();
  t.frames(1);
  // Made after the first scene has woken, so the awake and enable events of Keeper and Plain are
  // not in the list.
  EventLog events;
  load("Second",
       R"({"objects": [{"name": "Fresh", "components": [{"type": "LoaderProbe", "fields": {"label": "new"}}]}]})");
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(plain);
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "Fresh"}));
  // No entry starts with "keeper": the kept object is neither disabled and enabled again nor woken
  // a second time.
  EXPECT_EQ(events.events, (std::vector<std::string>{"old:disable", "old:destroy", "new:awake", "new:enable"}));
  EXPECT_EQ(t.scenesLoaded(), (std::vector<std::string>{"First", "Second"}));
}

TEST(FileSceneSource, ServesSceneFilesByName) {
  pc::test::TempDir dir;
  dir.write("scenes/Level.json", R"({"objects": [{"name": "FromAssets"}]})");
  // Lies outside the scenes folder, so it can be found just because the source was made for this
  // very file.
  const auto loose = dir.write("elsewhere/Loose.json", R"({"objects": [{"name": "FromFile"}]})");
  // The scene's name is the file name without its extension. Other names are still served from the
  // scenes folder of the given root.
  auto source = pc::FileSceneSource::forFile(loose, dir.path());
  EXPECT_EQ(source->fileSceneName(), "Loose");
  EXPECT_TRUE(source->hasScene("Loose"));
  EXPECT_TRUE(source->hasScene("Level"));
  // A name is a bare file name. Two of these spell a route to Level.json, which does exist, and
  // are refused for the path in them and not for a missing file.
  for (const char* bad : {"Missing", "", "../scenes/Level", "scenes/Level", ".hidden"})
    EXPECT_FALSE(source->hasScene(bad)) << bad;

  pc::WorldServices services;
  // The source moves into the world's services and the local pointer is empty from here on, which
  // is why the checks on it come first.
  services.scenes = std::move(source);
  services.assetRoot = dir.path().string();
  pc::World world(std::move(services));
  // Loads at once, so the objects can be looked up on the next line without running a frame.
  ASSERT_TRUE(world.loadSceneNow("Loose").ok());
  EXPECT_NE(world.findPath("FromFile"), nullptr);
  ASSERT_TRUE(world.loadSceneNow("Level").ok());
  EXPECT_NE(world.findPath("FromAssets"), nullptr);
  // The first scene's root is not marked as kept, so the second load removes it.
  EXPECT_EQ(world.findPath("FromFile"), nullptr);
}

TEST(FileSceneSource, TheExampleSceneLoads) {
  pc::test::TestWorld t;
  // Switches to the scene files of the project's assets and has to come before the load, because
  // this test adds no inline scene.
  t.useAssetScenes();
  pc::Status s = t.loadScene("Example");
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_NE(t.find("Canvas"), nullptr);
  pc::SceneObject* image = nullptr;
  // A graphic without a sprite does not count. With several matches the last one stays, which is
  // enough since the check just needs one.
  for (auto& child : t.find("Canvas")->children())
    if (child->getComponent<pc::Graphic>() && child->getComponent<pc::Graphic>()->sprite) image = child.get();
  EXPECT_NE(image, nullptr) << "an image with a sprite";
  // Some frames run before the log is read, so errors from updating the scene count as well as
  // those from loading it.
  t.frames(3);
  EXPECT_FALSE(t.hasLog("", pc::LogLevel::Error));
}

}  // namespace
