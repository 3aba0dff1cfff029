/*
 * Drives the sound manager in a simulated world, frame by frame, and checks what its sources do
 * and what it logs, stores and requests. Most tests build a scene as JSON from the source table,
 * with a silent clip in a temporary folder; the last one loads the real template. The usual path
 * is makeWorld, then any stored setting or native flag, then started, which loads the scene and
 * runs the first frame. The manager and its setting live in process statics that outlast a world,
 * so these are reset around each test, and inside a test where a loop needs it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "sdk/ClickObject.h"
#include "sdk/KobReceive.h"
#include "sound/SoundManager.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// Every source the manager holds, as field names; the fixtures name each child after its field.
constexpr std::array<std::string_view, 36> kSources = {"buttonClick",
                                                       "menuMusic",
                                                       "gameplayMusic",
                                                       "Liquid",
                                                       "Cereal",
                                                       "WoundStitchedSound",
                                                       "SuccessSmallSound",
                                                       "SuccessBigSound",
                                                       "ClockSound",
                                                       "SmallParticleSound",
                                                       "PowderSound",
                                                       "MosquitoCream",
                                                       "MosquitoSmack",
                                                       "Ouch",
                                                       "ToothPliers",
                                                       "ToothBrush",
                                                       "Spray",
                                                       "NailFilling",
                                                       "BlueDirtSound",
                                                       "ZanokticaSound",
                                                       "GrickalicaSound",
                                                       "NailPolish",
                                                       "ThermometerSound",
                                                       "StetoscopeSound",
                                                       "RendgenSound",
                                                       "SyrupSound",
                                                       "BreathingMask",
                                                       "MixingFood",
                                                       "NoseClean",
                                                       "PetChew",
                                                       "TowelSound",
                                                       "ShowerSound",
                                                       "SoapSound",
                                                       "bathtubPlugSound",
                                                       "hairDryerSound",
                                                       "PetHappy"};

// The two columns differ where the requested name is not the name of the source: "TubPlug" must
// play bathtubPlugSound. Two names may share a source, as "Brush" and "ToothBrush" do, so a source
// cannot be mapped back to one name.
struct NamedSound {
  std::string_view name;
  std::string_view source;
};

// The template's further sources, listed in its namedSources and played by their own names.
constexpr std::array<std::string_view, 15> kNamedSources = {"PickUp", "Place", "PopUp", "PropSqueak", "PropClink",
                                                            "PropKnock", "PropBoing", "MouthOpen", "Choose", "BookOpen",
                                                            "PageTurn", "BookClose", "StickerIn",
                                                            // the accessory shelf's
                                                            "Coins", "NotEnough"};

// The sound names other components ask for, and the source each one must play.
constexpr std::array<NamedSound, 32> kNames = {{
    {"RendgenSound", "RendgenSound"},
    {"BlueDirtSound", "BlueDirtSound"},
    {"SmallParticle", "SmallParticleSound"},
    {"ToothPliers", "ToothPliers"},
    {"Ouch", "Ouch"},
    {"PetHappy", "PetHappy"},
    {"NailPolish", "NailPolish"},
    {"WoundStichedSound", "WoundStitchedSound"},
    {"MosquitoCream", "MosquitoCream"},
    {"SyrupSound", "SyrupSound"},
    {"BreathingMask", "BreathingMask"},
    {"TubPlug", "bathtubPlugSound"},
    {"HairDryer", "hairDryerSound"},
    {"MosquitoSmack", "MosquitoSmack"},
    {"Shower", "ShowerSound"},
    {"StetoscopeSound", "StetoscopeSound"},
    {"ZanokticaSound", "ZanokticaSound"},
    {"Soap", "SoapSound"},
    {"PowderSound", "PowderSound"},
    {"NoseClean", "NoseClean"},
    {"GrickalicaSound", "GrickalicaSound"},
    {"ThermometerSound", "ThermometerSound"},
    {"ToothBrush", "ToothBrush"},
    {"Brush", "ToothBrush"},
    {"SuccessSmall", "SuccessSmallSound"},
    {"MixingFood", "MixingFood"},
    {"Clock", "ClockSound"},
    {"NailFilling", "NailFilling"},
    {"Spray", "Spray"},
    {"SuccessBig", "SuccessBigSound"},
    {"PetEat", "PetChew"},
    {"Towel", "TowelSound"},
}};

// A silent 16-bit mono PCM WAV file of the given length.
std::string silentWav(double seconds) {
  // A low rate keeps the file small: 2 s gives 16000 frames and 32000 data bytes.
  constexpr std::uint32_t rate = 8000;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * 2;
  std::string out;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the host: 8000 (0x1F40)
  // becomes 40 1F 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of
  // the data chunk's header, then the samples. For 2 s that is 36 + 32000 = 32036.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  // Length of the fmt fields that follow, 16 bytes for plain PCM; adding a field below means
  // changing this and the 36 above.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second, then bytes per frame and bits per sample; with one 16-bit channel a frame is
  // 2 bytes, and the three values must agree with the rate and channel count.
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  // Signed 16-bit samples are silent at zero, so zero bytes are enough.
  out.append(dataBytes, '\0');
  return out;
}

// The defaults give the complete manager; a test changes only the part it is about. Names in
// withoutClip must be spelled as in kSources, since one that matches nothing is ignored without a
// word.
struct ManagerOptions {
  std::vector<std::string_view> withoutClip;  // sources left without a clip
  bool extraChildWithoutSource = false;
};

// The manager object: its own source and one child per source, all playing a 2 s clip; the
// music loops, as the real template has it.
pc::Json managerObject(const ManagerOptions& options = {}) {
  // One pass over kSources fills two things that must agree: the manager's reference fields and
  // the children they point to. A name added to the table therefore gets both, but the expected
  // count of 37 in the tests has to follow.
  pc::Json fields = pc::Json::object();
  pc::Json children = pc::Json::array();
  for (std::string_view name : kSources) {
    fields.set(std::string(name), "SoundManager/" + std::string(name));  // scene paths start at the roots
    pc::Json sourceFields = pc::Json::object();
    // A source left without a clip still has its component, so the manager's reference to it
    // resolves and only the clip is missing.
    if (std::find(options.withoutClip.begin(), options.withoutClip.end(), name) == options.withoutClip.end())
      sourceFields.set("clip", "sounds/tone.wav");
    if (name == "menuMusic" || name == "gameplayMusic") sourceFields.set("loop", true);
    pc::Json source = pc::Json::object();
    source.set("type", "AudioSource");
    source.set("fields", sourceFields);
    pc::Json components = pc::Json::array();
    components.push(source);
    pc::Json child = pc::Json::object();
    child.set("name", name);
    child.set("components", components);
    children.push(child);
  }
  // This child has no components at all and no field refers to it, so the manager meets it only
  // when it walks over its children.
  if (options.extraChildWithoutSource) {
    pc::Json child = pc::Json::object();
    child.set("name", "Decoration");
    children.push(child);
  }
  pc::Json manager = pc::Json::object();
  manager.set("type", "SoundManager");
  manager.set("fields", fields);
  // The manager's own source brings the total to 37: this one and the 36 children.
  pc::Json own = pc::Json::object();
  own.set("type", "AudioSource");
  pc::Json components = pc::Json::array();
  components.push(manager);
  components.push(own);
  pc::Json object = pc::Json::object();
  object.set("name", "SoundManager");
  object.set("components", components);
  object.set("children", children);
  return object;
}

// Scenes are handed to the world as JSON text, so the objects are collected under "objects" in the
// order given and dumped.
std::string sceneOf(std::vector<pc::Json> objects) {
  pc::Json list = pc::Json::array();
  for (auto& o : objects) list.push(std::move(o));
  pc::Json scene = pc::Json::object();
  scene.set("objects", list);
  return scene.dump();
}

// The component gets no "fields", so it runs with its defaults.
pc::Json plainObject(std::string_view name, std::string_view component) {
  pc::Json c = pc::Json::object();
  c.set("type", component);
  pc::Json components = pc::Json::array();
  components.push(c);
  pc::Json o = pc::Json::object();
  o.set("name", name);
  o.set("components", components);
  return o;
}

void resetStatics() { pc::ProcessStatics::resetAll(); }

// Each test gets its own temporary assets folder, but no world until makeWorld or started is
// called, so that a test can set the store or the native flags before the manager starts.
class SoundManagerTest : public ::testing::Test {
 protected:
  // The statics are reset here as well as in the destructor, so a test does not depend on what ran
  // before it in the same process. The clip is written before any world is made that could load
  // it.
  SoundManagerTest() {
    resetStatics();
    pc::Log::setStderrEcho(false);
    assets_.write("sounds/tone.wav", silentWav(2.0));
  }
  // The world is dropped by hand because members are destroyed only after this body: left to
  // itself, it would still be alive while the statics are reset.
  ~SoundManagerTest() override {
    world_.reset();
    resetStatics();
    pc::Log::setStderrEcho(true);
  }

  // A world whose assets folder holds the test clip, with the scenes given (none loaded yet).
  TestWorld& makeWorld() {
    pc::test::TestWorldOptions options;
    options.assetRoot = assets_.path().string();
    // The new world is built before the assignment destroys the old one, so tests that loop call
    // world_.reset() first and two worlds do not overlap. References from an earlier world dangle
    // after this.
    world_ = std::make_unique<TestWorld>(std::move(options));
    world_->addScene("Empty", R"({"objects": []})");
    return *world_;
  }

  // Loads a scene holding only the manager and runs its first frame (start happens there).
  SoundManager& started(const ManagerOptions& options = {}) {
    // An existing world is reused with all that the test has put into it; only without one is a
    // fresh world made.
    TestWorld& t = world_ ? *world_ : makeWorld();
    t.addScene("Sound", sceneOf({managerObject(options)}));
    const pc::Status loaded = t.loadScene("Sound");
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    t.frames(1);
    SoundManager* m = SoundManager::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }

  // Looks the source up from the scene root, so it works only while the manager is a root object
  // of that name; the nested scene cannot use it.
  pc::AudioSource& source(std::string_view name) {
    pc::SceneObject* o = world_->find("SoundManager/" + std::string(name));
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<pc::AudioSource>();
  }

  // The manager's own source and every child's.
  std::vector<pc::AudioSource*> allSources() {
    // Gathered from the scene rather than from the manager's fields, so a source that the manager
    // fails to reach shows up in the counts. Children without a source are left out.
    pc::SceneObject* m = world_->find("SoundManager");
    std::vector<pc::AudioSource*> out{m->getComponent<pc::AudioSource>()};
    for (const auto& c : m->children())
      if (auto* s = c->getComponent<pc::AudioSource>()) out.push_back(s);
    return out;
  }

  int mutedCount() {
    int n = 0;
    for (auto* s : allSources()) n += s->mute() ? 1 : 0;
    return n;
  }

  // Declared before world_ so that it is destroyed after it: the folder exists as long as the
  // world that reads from it.
  pc::test::TempDir assets_;
  std::unique_ptr<TestWorld> world_;
};

// --- the sound-on setting ---

TEST_F(SoundManagerTest, FirstStartTurnsSoundOnUnmutesEverythingAndWritesTheSettingUnflushed) {
  // A fresh store has no "SoundOn" key, and that must count as on; the static starts at the
  // opposite value so that the test cannot pass by leftover state.
  SoundManager::soundOn = 0;  // whatever a previous run left in the process
  started();
  EXPECT_EQ(SoundManager::soundOn, 1);
  // 36 children and the manager's own source.
  EXPECT_EQ(allSources().size(), 37u);
  EXPECT_EQ(mutedCount(), 0);
  EXPECT_TRUE(world_->store().hasKey("SoundOn"));
  EXPECT_EQ(world_->store().getInt("SoundOn"), 1);
  EXPECT_EQ(world_->store().pendingCount(), 1u) << "the manager does not flush the setting itself";
}

// The stored value 7 shows the rule: it is neither 0 nor 1, so sound is off, all 37 sources are
// muted and the store is rewritten to 0.
TEST_F(SoundManagerTest, PersistedSettingDecidesAtStart) {
  struct Case {
    int stored;
    int expectedOn;
  };
  // Anything but 1 is off, so the flag and the sources' mute always agree.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 0}}) {
    SCOPED_TRACE(c.stored);
    TestWorld& t = makeWorld();
    // The setting has to be in the store before started(), because the manager reads it when it
    // starts.
    t.store().setInt("SoundOn", c.stored);
    // soundOn is static and outlives the world of the previous round, so it is cleared before the
    // next manager starts.
    SoundManager::resetForTests();
    started();
    EXPECT_EQ(SoundManager::soundOn, c.expectedOn);
    EXPECT_EQ(mutedCount(), c.expectedOn == 1 ? 0 : 37);
    EXPECT_EQ(t.store().getInt("SoundOn"), c.expectedOn);
    world_.reset();
  }
}

// One call must change three things together: the static flag, the mute of all 37 sources and the
// stored value. The second call shows that the way back is complete too.
TEST_F(SoundManagerTest, MuteUnmuteTogglesTheSettingAndEverySource) {
  SoundManager& m = started();
  m.MuteUnmute();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(mutedCount(), 37);
  EXPECT_EQ(world_->store().getInt("SoundOn"), 0);
  m.MuteUnmute();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(mutedCount(), 0);
  EXPECT_EQ(world_->store().getInt("SoundOn"), 1);
}

TEST_F(SoundManagerTest, ChildWithoutAudioSourceIsSkippedWithAnErrorLineWhenMuting) {
  ManagerOptions options;
  options.extraChildWithoutSource = true;
  SoundManager& m = started(options);
  // Clearing the log after the start ties the error line to the mute call below.
  world_->clearLog();
  m.MuteAllSounds();
  EXPECT_TRUE(world_->hasLog("SoundManager/Decoration' has no audio source", pc::LogLevel::Error));
  EXPECT_EQ(mutedCount(), 37) << "every other source is still muted";
}

// The operations differ in whether they look at the setting. Play_Sound, Play_ButtonClick,
// Play_GameplayMusic and Stop_MenuMusic do nothing while sound is off; PlaySound starts its source
// anyway, which stays inaudible because it is muted; Stop_Sound works in both states.
TEST_F(SoundManagerTest, WithSoundOffOnlyPlaySoundStartsAndStopMenuMusicLeavesTheMusicOn) {
  SoundManager& m = started();
  m.Play_MenuMusic();
  ASSERT_TRUE(source("menuMusic").isPlaying());
  // Muting does not stop a source: the menu music goes on unheard, which is what the next check
  // relies on.
  m.MuteUnmute();

  m.Stop_MenuMusic();
  EXPECT_TRUE(source("menuMusic").isPlaying());
  m.PlaySound("Soap");
  EXPECT_TRUE(source("SoapSound").isPlaying());
  EXPECT_TRUE(source("SoapSound").mute());
  m.Play_Sound(&source("SuccessBigSound"));
  m.Play_ButtonClick();
  m.Play_GameplayMusic();
  EXPECT_FALSE(source("SuccessBigSound").isPlaying());
  EXPECT_FALSE(source("buttonClick").isPlaying());
  EXPECT_FALSE(source("gameplayMusic").isPlaying());

  m.Stop_Sound(&source("menuMusic"));  // stopping works whatever the setting
  EXPECT_FALSE(source("menuMusic").isPlaying());
}

TEST_F(SoundManagerTest, WithSoundOnTheDedicatedOperationsPlayAndStop) {
  SoundManager& m = started();
  m.Play_ButtonClick();
  m.Play_MenuMusic();
  m.Play_GameplayMusic();
  m.Play_Sound(&source("Liquid"));
  for (std::string_view s : {"buttonClick", "menuMusic", "gameplayMusic", "Liquid"})
    EXPECT_TRUE(source(s).isPlaying()) << s;
  m.Stop_MenuMusic();
  m.Stop_Sound(&source("Liquid"));
  EXPECT_FALSE(source("menuMusic").isPlaying());
  EXPECT_FALSE(source("Liquid").isPlaying());
}

TEST_F(SoundManagerTest, MusicAndClickWithoutAClipAreNeitherPlayedNorStopped) {
  ManagerOptions options;
  options.withoutClip = {"buttonClick", "menuMusic"};
  SoundManager& m = started(options);
  world_->clearLog();
  // The event list records plays and stops alike, so an unchanged size proves that neither was
  // asked for.
  const std::size_t before = world_->soundEvents().size();
  m.Play_ButtonClick();
  m.Play_MenuMusic();
  m.Stop_MenuMusic();
  EXPECT_EQ(world_->soundEvents().size(), before);
  EXPECT_FALSE(world_->hasLog("has no clip")) << "nothing asked the sources to play";
}

// --- sounds by name ---

TEST_F(SoundManagerTest, EveryNamePlaysQueriesAndStopsItsSource) {
  SoundManager& m = started();
  for (const NamedSound& n : kNames) {
    SCOPED_TRACE(n.name);
    const std::string name(n.name);
    m.PlaySound(name);
    ASSERT_FALSE(world_->soundEvents().empty());
    // Comparing the last event with the source's own name catches a name wired to the wrong
    // source, which IsPlaying alone would not.
    EXPECT_EQ(world_->soundEvents().back(), (pc::test::SoundEvent{"play", std::string(n.source)}));
    EXPECT_TRUE(world_->hasLog(name, pc::LogLevel::Info)) << "the requested name is logged";
    EXPECT_TRUE(m.IsPlaying(name));
    m.StopSound(name);
    // A stop by name is reported at once although the source itself is still running; the stop
    // event appears only after the gap and the tail have passed.
    EXPECT_FALSE(m.IsPlaying(name));
    world_->seconds(SoundManager::kRestartGap + SoundManager::kSilentTail);  // a stop by name comes later
    EXPECT_EQ(world_->soundEvents().back(), (pc::test::SoundEvent{"stop", std::string(n.source)}));
    EXPECT_FALSE(m.IsPlaying(name));
  }
}

TEST_F(SoundManagerTest, BrushAndToothBrushAreTheSameSource) {
  SoundManager& m = started();
  m.PlaySound("ToothBrush");
  EXPECT_TRUE(m.IsPlaying("Brush"));
  // Effects do not loop, so the clip runs out by itself and the query must notice it without a
  // StopSound.
  world_->seconds(2.1);  // the clip is 2 s long
  EXPECT_FALSE(m.IsPlaying("Brush"));
  m.PlaySound("Brush");
  EXPECT_TRUE(source("ToothBrush").isPlaying());
  m.StopSound("ToothBrush");
  EXPECT_FALSE(m.IsPlaying("Brush"));
}

TEST_F(SoundManagerTest, UnknownNamesPlayNothingAndOnlyPlaySoundLogsThem) {
  SoundManager& m = started();
  const std::size_t eventsBefore = world_->soundEvents().size();
  // Names must match exactly: "brush" fails on its case, and "SmallParticleSound" is the name of a
  // source, while the name to ask for is "SmallParticle".
  for (const char* name : {"Canvas", "brush", "SmallParticleSound", ""}) {
    SCOPED_TRACE(name);
    world_->clearLog();
    m.PlaySound(name);
    EXPECT_TRUE(world_->hasLog(std::string("ERROR!!1 NEMA TAKVOG ZVUKA ") + name, pc::LogLevel::Error));
    EXPECT_FALSE(m.IsPlaying(name));
    // Cleared again so that the empty log below speaks for StopSound alone, which passes over an
    // unknown name silently.
    world_->clearLog();
    m.StopSound(name);
    EXPECT_TRUE(world_->logLines().empty());
  }
  EXPECT_EQ(world_->soundEvents().size(), eventsBefore);
}

// --- a sound stopped and played again at once ---

TEST_F(SoundManagerTest, AStopFollowedByAPlayWithinTheGapKeepsTheSoundGoing) {
  // The cases walk through the phases of a stop by name: first still heard, then silent but
  // running, then really stopped. In the first two a new play only cancels the stop; after the
  // third it has to start the clip again.
  struct Case {
    const char* name;
    int framesBetween;  // between StopSound and PlaySound, at 60 frames a second
    bool goesOn;        // the sound is not stopped and not started again
  };
  for (const Case& c :
       {Case{"played again in the same frame", 0, true}, Case{"after 3 frames (50 ms)", 3, true},
        Case{"after 6 frames (100 ms), still heard", 6, true},
        Case{"after 10 frames (167 ms), in the silent tail", 10, true}, Case{"after 16 frames (267 ms)", 16, false}}) {
    SCOPED_TRACE(c.name);
    world_.reset();
    SoundManager& m = started();
    pc::AudioSource& powder = source("PowderSound");
    // A volume other than the default 1 shows that the silent tail gives back the source's own
    // volume and not a fixed one.
    powder.setVolume(0.9f);
    m.PlaySound("PowderSound");
    // Half a second in, the position is clearly above 0, so going on and starting over can be told
    // apart. Even the longest case ends after 47 frames, well before the 120 of the 2 s clip.
    world_->frames(30);
    const float before = powder.time();
    const std::size_t events = world_->soundEvents().size();
    m.StopSound("PowderSound");
    EXPECT_FALSE(m.IsPlaying("PowderSound")) << "callers see it stopped";
    world_->frames(c.framesBetween);
    m.PlaySound("PowderSound");
    world_->frames(1);
    // Only the events since the stop was asked for; the first play is left out.
    const std::vector<pc::test::SoundEvent> after(world_->soundEvents().begin() + static_cast<long>(events),
                                                  world_->soundEvents().end());
    EXPECT_TRUE(m.IsPlaying("PowderSound"));
    EXPECT_FLOAT_EQ(powder.volume(), 0.9f) << "heard at its own volume";
    if (c.goesOn) {
      EXPECT_EQ(after, std::vector<pc::test::SoundEvent>{});
      EXPECT_GT(powder.time(), before) << "it went on where it was";
    } else {
      // After 16 frames the delayed stop has already happened, so both events are there in this
      // order, and the clip is one frame in, about 0.017 s.
      EXPECT_EQ(after, (std::vector<pc::test::SoundEvent>{{"stop", "PowderSound"}, {"play", "PowderSound"}}));
      EXPECT_LT(powder.time(), 0.1f) << "it started over";
    }
  }
}

// The volume drops to 0 before the source stops and comes back only after it, so the restored
// volume is not heard on a running clip.
TEST_F(SoundManagerTest, AStoppedSoundFallsSilentAfterTheGapAndStopsAfterTheTail) {
  SoundManager& m = started();
  pc::AudioSource& file = source("NailFilling");
  file.setVolume(0.9f);
  m.PlaySound("NailFilling");
  m.StopSound("NailFilling");
  m.StopSound("NailFilling");  // asked twice: one stop
  world_->seconds(SoundManager::kRestartGap + 0.02);
  EXPECT_TRUE(file.isPlaying());
  EXPECT_EQ(file.volume(), 0.0f) << "no longer heard";
  world_->seconds(SoundManager::kSilentTail);
  EXPECT_FALSE(file.isPlaying());
  EXPECT_FLOAT_EQ(file.volume(), 0.9f) << "its volume back for the next play";
  EXPECT_EQ(world_->soundEvents().back(), (pc::test::SoundEvent{"stop", "NailFilling"}));
}

TEST_F(SoundManagerTest, AStopByNameTakesEffectAfterTheGapAndAStoppedClipStartsOver) {
  SoundManager& m = started();
  pc::AudioSource& brush = source("ToothBrush");
  m.PlaySound("Brush");
  m.StopSound("ToothBrush");
  m.StopSound("Brush");  // one stop for the shared source
  world_->seconds(SoundManager::kRestartGap + SoundManager::kSilentTail + 0.02);
  EXPECT_FALSE(brush.isPlaying());
  // A clip that ended on its own during the gap plays again from its start.
  m.PlaySound("Brush");
  // 1.95 s plus the 0.1 s below passes the clip's 2 s while the stop is still pending. A play that
  // merely cancelled the pending stop would leave the sound silent here, so the manager has to see
  // that the source has ended and start it.
  world_->seconds(1.95);
  m.StopSound("Brush");
  world_->seconds(0.1);  // the 2 s clip ends inside the gap
  EXPECT_FALSE(brush.isPlaying());
  m.PlaySound("Brush");
  EXPECT_TRUE(brush.isPlaying());
  EXPECT_LT(brush.time(), 0.05f);
}

// --- fading the gameplay music ---

TEST_F(SoundManagerTest, GameplayMusicFadesOver201FramesStopsOnTheNextAndGetsItsVolumeBack) {
  // The fade lowers the volume by 0.005 a frame, with the first step inside the stop call: 1
  // becomes 0.995. After 199 more frames 200 steps are done, which on paper gives 0, but float
  // rounding leaves a small rest, so a 201st step is needed. The frame after that stops the source
  // and restores the volume.
  SoundManager& m = started();
  pc::AudioSource& music = source("gameplayMusic");
  m.Play_GameplayMusic();
  m.Stop_GameplayMusic();
  EXPECT_FLOAT_EQ(music.volume(), 0.995f) << "the first step happens at once";
  world_->frames(199);
  EXPECT_GT(music.volume(), 0.0f);
  EXPECT_TRUE(music.isPlaying());
  world_->frames(1);
  EXPECT_EQ(music.volume(), 0.0f) << "201 steps of 0.005";
  EXPECT_TRUE(music.isPlaying());
  world_->frames(1);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume(), 1.0f);
  m.Play_GameplayMusic();
  EXPECT_TRUE(music.isPlaying());
}

// With nothing to lower, the fade reaches its end inside the call, without a frame passing, and
// puts back the volume it found, here 0.
TEST_F(SoundManagerTest, FadeOfASilentSourceStopsItAtOnce) {
  SoundManager& m = started();
  pc::AudioSource& music = source("gameplayMusic");
  m.Play_GameplayMusic();
  music.setVolume(0);
  m.Stop_GameplayMusic();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume(), 0.0f);
}

TEST_F(SoundManagerTest, FadeStepIsPerFrameNotADuration) {
  SoundManager& m = started();
  pc::AudioSource& effect = source("ShowerSound");
  // 0.5 and 0.25 are exact in binary, so the steps come out even: 0.5, 0.25, 0, then the stop.
  // Read as a duration, 0.25 s would take 15 frames at 60 a second.
  effect.setVolume(0.5f);
  effect.play();
  // The routine runs up to its first wait as soon as it is started, hence the first step before
  // any frame.
  m.startRoutine(m.FadeOut(effect.handle<pc::AudioSource>(), 0.25f));
  EXPECT_FLOAT_EQ(effect.volume(), 0.25f);
  world_->frames(1);
  EXPECT_EQ(effect.volume(), 0.0f);
  EXPECT_TRUE(effect.isPlaying());
  world_->frames(1);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_FLOAT_EQ(effect.volume(), 0.5f);
}

TEST_F(SoundManagerTest, StoppingTwiceDuringAFadeStillEndsAtFullVolume) {
  SoundManager& m = started();
  pc::AudioSource& music = source("gameplayMusic");
  m.Play_GameplayMusic();
  m.Stop_GameplayMusic();
  world_->frames(100);
  // After 101 steps the volume is about 0.495. A second fade started here would take that as the
  // volume to restore and lower the music twice a frame, so the call must leave the running fade
  // alone.
  m.Stop_GameplayMusic();
  world_->frames(101);  // 201 frames after the first stop: the one fade is over
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.volume(), 1.0f);
  // Longer than a whole fade of 201 frames, so a leftover one would have shown itself.
  world_->frames(300);
  EXPECT_EQ(music.volume(), 1.0f) << "no second fade lowers it later";
}

TEST_F(SoundManagerTest, PlayingAgainDuringAFadeKeepsTheMusicOnAtItsVolume) {
  SoundManager& m = started();
  pc::AudioSource& music = source("gameplayMusic");
  m.Play_GameplayMusic();
  m.Stop_GameplayMusic();
  world_->frames(100);
  // Playing has to end the fade and bring the volume back, not just leave the source running: the
  // remaining steps would silence and stop it within the 300 frames below.
  m.Play_GameplayMusic();
  world_->frames(300);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.volume(), 1.0f);
}

// --- lifetime ---

TEST_F(SoundManagerTest, StaysAcrossLoadsAndASecondCopyDestroysItself) {
  SoundManager& first = started();
  TestWorld& t = *world_;
  ASSERT_TRUE(t.loadScene("Empty").ok());
  t.frames(1);
  EXPECT_EQ(SoundManager::Instance(), &first);

  ASSERT_TRUE(t.loadScene("Sound").ok());  // the scene that holds the manager, again
  // The copy from the reloaded scene needs time to remove itself; the count below is taken after
  // that.
  t.frames(2);
  int managers = 0;
  for (const auto& root : t->roots()) managers += root->getComponent<SoundManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(SoundManager::Instance(), &first);
  EXPECT_TRUE(t.hasLog("a second sound manager", pc::LogLevel::Warning));
  // The survivor must still reach its own sources after the copy and its children are gone.
  first.PlaySound("Soap");
  EXPECT_TRUE(first.IsPlaying("Soap"));
}

TEST_F(SoundManagerTest, InsideAnotherObjectItStillOutlivesTheLoadAloneWithoutItsParent) {
  TestWorld& t = makeWorld();
  pc::Json canvas = pc::Json::object();
  canvas.set("name", "Canvas");
  pc::Json children = pc::Json::array();
  children.push(managerObject());
  canvas.set("children", children);
  // The scene becomes text so that the references can be rewritten: the loop replaces the quote
  // before SoundManager/ by the 8 characters "Canvas/ and moves on by 8, past what it put in. The
  // object's name and the component's type have no slash after them and stay as they are.
  std::string json = sceneOf({canvas});
  // The fixture's references are written from a root "SoundManager"; here it sits under Canvas.
  for (std::size_t at = 0; (at = json.find("\"SoundManager/", at)) != std::string::npos; at += 8)
    json.replace(at, 1, "\"Canvas/");
  t.addScene("Nested", json);
  const pc::Status loaded = t.loadScene("Nested");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  // The test runs no frames between the two loads, so the manager's move out of Canvas must not
  // depend on one.
  ASSERT_TRUE(t.loadScene("Empty").ok());
  ASSERT_NE(SoundManager::Instance(), nullptr);
  // Only the manager moves to the root; its former parent goes with the scene.
  EXPECT_EQ(SoundManager::Instance()->object().parent(), nullptr);
  EXPECT_EQ(t.find("Canvas"), nullptr);
}

TEST_F(SoundManagerTest, InstanceIsNullWithoutAManager) {
  TestWorld& t = makeWorld();
  ASSERT_TRUE(t.loadScene("Empty").ok());
  // Asking for the instance does not create one, so callers have to expect null.
  EXPECT_EQ(SoundManager::Instance(), nullptr);
}

// --- back key and the periodic interstitial ---

TEST_F(SoundManagerTest, BackKeyAsksForTheSdkExitDialogOrQuits) {
  for (const bool exitSupported : {true, false}) {
    SCOPED_TRACE(exitSupported);
    TestWorld& t = makeWorld();
    // Set on the new world's native bridge before the manager starts; a flag from the previous
    // round went with its world.
    t.native().setFlag("isSupportExit", exitSupported);
    resetStatics();
    started();
    t.back();
    EXPECT_TRUE(t.hasLog("KOBSDK EXIT"));
    if (exitSupported) {
      EXPECT_TRUE(t.hasLog("KOBSDK Exit"));
      // Exactly one request with code 8 and no text, and no quit: the two ways out exclude each
      // other, as the other branch shows.
      EXPECT_EQ(t.nativeRequests(), (std::vector<pc::test::RecordingNativeBridge::Request>{{8, ""}}));
      EXPECT_FALSE(t->quitRequested());
    } else {
      EXPECT_TRUE(t.hasLog("KOBSDK Application Quit"));
      EXPECT_TRUE(t.nativeRequests().empty());
      EXPECT_TRUE(t->quitRequested());
    }
    world_.reset();
  }
}

// Counts only requests with code 3, so others in the list, such as the exit request with code 8,
// do not disturb the result.
int interstitialRequests(TestWorld& t) {
  int n = 0;
  for (const auto& r : t.nativeRequests()) n += r.code == 3 ? 1 : 0;
  return n;
}

TEST_F(SoundManagerTest, OnEssChannelTenSecondsOfPlayAcrossALoadRequestOneInterstitial) {
  TestWorld& t = makeWorld();
  // The channel has to be set before the load, because ClickObject has already read it when
  // loadScene returns.
  t.native().setText("reqeustChannelValue", "1238");
  t.native().setFlag("getIntersFlag", true);
  t.addScene("Splash", sceneOf({managerObject(), plainObject("KobReceive", "KobReceive"),
                                plainObject("ClickObject", "ClickObject")}));
  ASSERT_TRUE(t.loadScene("Splash").ok());
  ASSERT_EQ(ClickObject::ChannelName, ClickObject::AndroidChannelName::ESS);
  // 6 s before the load and 3.9 s after it make 9.9 s, just short of ten; the 0.2 s that follow
  // reach 10.1 s. A count that began again with each scene would stand at only 4.1 s.
  t.seconds(6);
  ASSERT_TRUE(t.loadScene("Empty").ok());
  t.seconds(3.9);
  EXPECT_EQ(interstitialRequests(t), 0);
  t.seconds(0.2);
  EXPECT_EQ(interstitialRequests(t), 1);
  EXPECT_LT(SoundManager::Instance()->Interstime, 0.2f) << "the count starts again from 0";
  // At 20.1 s in all the second request is due, which shows that the count repeats and does not
  // fire just once.
  t.seconds(10);
  EXPECT_EQ(interstitialRequests(t), 2);
}

TEST_F(SoundManagerTest, OnOtherChannelsNoPeriodicInterstitialAndTheCountStaysZero) {
  TestWorld& t = makeWorld();
  t.native().setText("reqeustChannelValue", "1007");
  // The flag is on as in the test above, so the channel alone accounts for the missing requests.
  t.native().setFlag("getIntersFlag", true);
  t.addScene("Splash", sceneOf({managerObject(), plainObject("KobReceive", "KobReceive"),
                                plainObject("ClickObject", "ClickObject")}));
  ASSERT_TRUE(t.loadScene("Splash").ok());
  // Long enough for two requests on the other channel; the count itself must stay at 0, not merely
  // go unused.
  t.seconds(25);
  EXPECT_EQ(interstitialRequests(t), 0);
  EXPECT_EQ(SoundManager::Instance()->Interstime, 0.0f);
}

// --- the real template ---

TEST(SoundManagerTemplateTest, HoldsEverySourceWithAClipAndPlaysEveryName) {
  // This test does not use the fixture, so it resets the statics and silences the log itself; the
  // inner block ends the world before the second reset.
  resetStatics();
  pc::Log::setStderrEcho(false);
  {
    TestWorld t;  // the project's assets folder
    t.addScene("Splash", R"({"objects": [{"template": "templates/SoundManager.json"}]})");
    ASSERT_TRUE(t.loadScene("Splash").ok());
    t.frames(1);
    SoundManager* m = SoundManager::Instance();
    ASSERT_NE(m, nullptr);
    pc::SceneObject& o = m->object();
    EXPECT_EQ(o.name(), "SoundManager");
    EXPECT_NE(o.getComponent<pc::AudioSource>(), nullptr);
    // 36 and 15 make 51 children. The exact count also catches a child added to the template but
    // missing from both tables.
    EXPECT_EQ(o.childCount(), kSources.size() + kNamedSources.size());
    std::vector<std::string_view> children(kSources.begin(), kSources.end());
    children.insert(children.end(), kNamedSources.begin(), kNamedSources.end());
    for (std::string_view name : children) {
      pc::SceneObject* child = o.findChild(name);
      ASSERT_NE(child, nullptr) << name;
      auto* s = child->getComponent<pc::AudioSource>();
      ASSERT_NE(s, nullptr) << name;
      EXPECT_TRUE(s->clip) << name;
      // A source at volume 0 would still report that it plays, so the checks by name below would
      // not notice it.
      EXPECT_GT(s->volume(), 0.0f) << name;
      EXPECT_EQ(s->loop, name == "menuMusic" || name == "gameplayMusic") << name;
    }
    for (const NamedSound& n : kNames) {
      m->PlaySound(std::string(n.name));
      EXPECT_TRUE(m->IsPlaying(std::string(n.name))) << n.name;
    }
    for (std::string_view name : kNamedSources) {
      m->PlaySound(std::string(name));
      EXPECT_TRUE(m->IsPlaying(std::string(name))) << name;
      // The query by name could be right about some other source, so the child of that name is
      // checked directly as well.
      EXPECT_TRUE(o.findChild(name)->getComponent<pc::AudioSource>()->isPlaying()) << name;
    }
    // The text PlaySound logs for a name it does not know, looked for at any level after both
    // tables have been played.
    EXPECT_FALSE(t.hasLog("NEMA TAKVOG ZVUKA"));
  }
  resetStatics();
  pc::Log::setStderrEcho(true);
}

}  // namespace
}  // namespace game
