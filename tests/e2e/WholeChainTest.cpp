// The real scene files played from the intro with pointer taps, as a child plays them, through
// the same frame loop: the intro, the splash, the home screen, its play button, the selection
// screen, a pet (and with it that slot's mini-game), the mini-game's home button, back to the
// selection screen and home. Then the same with sound turned off, and a second launch on the
// same store file (what a restart keeps: the launch count, the sound setting, the offer).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;
using Offer = std::array<int, 6>;  // pets of slots 1..3, then their mini-games

// A fresh install offers pets 0, 1, 2 with mini-games 0, 1, 2.
constexpr Offer kFreshOffer = {0, 1, 2, 0, 1, 2};
constexpr const char* kOfferKeys[6] = {"FirstPetIndex",         "SecondPetIndex",         "ThirdPetIndex",
                                       "FirstPetMiniGameIndex", "SecondPetMiniGameIndex", "ThirdPetMiniGameIndex"};
constexpr const char* kPets[4] = {"Bunny", "Cat", "Monkey", "Dog"};                                // by pet index
constexpr const char* kGames[6] = {"FirstAid", "Dentist", "Bath", "Nails", "Feeding", "CheckUp"};  // by mini-game index

// Where each mini-game scene puts the chosen pet.
std::string petHolderOf(const std::string& game) {
  if (game == "Dentist" || game == "CheckUp") return "Canvas/MainPanel/CharacterHolder";
  if (game == "Nails") return "Canvas/PawHolder";
  return "Canvas/CharacterHolder";
}

constexpr const char* kHeadOfPet = "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/HeadImage";
constexpr const char* kSoundButton = "Canvas/Menus/ButtonHolder2/ButtonSound";
constexpr const char* kSoundOffMark = "Canvas/Menus/ButtonHolder2/ButtonSound/SoundOffIcon";
// Longer than any transition (0.7 s, or 0.8 s from the selection screen), shorter than a second.
constexpr double kTransition = 0.9;
// Long enough for a scene's loading cover to have gone, so its buttons take taps.
constexpr double kCoverGone = 1.0;

// Launches of the game on one store file, each in a fresh "process".
class WholeChainTest : public ::testing::Test {
 protected:
  WholeChainTest() { pc::Log::setStderrEcho(false); }
  ~WholeChainTest() override {
    t_.reset();
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }

  // Starts the game at its first scene and plays until the home screen takes taps.
  void launch(pc::DateTime now) {
    t_.reset();
    pc::ProcessStatics::resetAll();
    pc::test::TestWorldOptions o;
    o.store = pc::KeyValueStore::openFile(dir_.path() / "store.sqlite3");
    o.now = now;
    t_ = std::make_unique<TestWorld>(std::move(o));
    t().useAssetScenes();
    const pc::Status s = t().loadScene("Intro");
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(waitFor("HomeScene", 10.0)) << "the intro and the splash never led home";
    t().seconds(kCoverGone);
  }
  // As closing the app: quit hooks, the store flushed and closed.
  void quitApp() {
    t().quit();
    errorsOfEarlierLaunches_ = errors();
    t_.reset();
  }

  TestWorld& t() { return *t_; }

  // Plays until `scene` is the current one, at most `seconds` of game time.
  bool waitFor(const std::string& scene, double seconds) {
    const double end = t()->time().time + seconds;
    while (t()->sceneName() != scene && t()->time().time < end) t().frames(1);
    return t()->sceneName() == scene;
  }
  // Taps a button and plays through the transition it starts; false (with a failure) when the
  // scene it should lead to is not there afterwards.
  bool tapAndArrive(const std::string& button, const std::string& scene) {
    if (!t().tapObject(button)) return false;
    if (!waitFor(scene, kTransition)) {
      ADD_FAILURE() << "tapping " << button << " did not lead to " << scene << " (the game is in " << t()->sceneName()
                    << ")";
      return false;
    }
    t().seconds(kCoverGone);
    return true;
  }

  // The pet shown in a slot (1..3) of the selection screen; null, with a failure, when none.
  pc::SceneObject* petOfSlot(int slot) {
    static constexpr const char* kHolders[3] = {
        "Canvas/Slots/Slot1/FirstPetHolder", "Canvas/Slots/Slot2/SecondPetHolder", "Canvas/Slots/Slot3/ThirdPetHolder"};
    pc::SceneObject* holder = t().find(kHolders[slot - 1]);
    if (!holder || holder->childCount() != 1) {
      ADD_FAILURE() << "slot " << slot << " shows no pet";
      return nullptr;
    }
    return holder->child(0);
  }
  // A tap on the head of a slot's pet (where a child taps, well away from the slot's centre),
  // then the transition to the mini-game.
  bool tapPetAndArrive(int slot, const std::string& game) {
    pc::SceneObject* pet = petOfSlot(slot);
    if (!pet) return false;
    pc::SceneObject* head = pet->find(kHeadOfPet);
    if (!head) {
      ADD_FAILURE() << pet->name() << " has no " << kHeadOfPet;
      return false;
    }
    t().tap(head->position().xy());
    if (!waitFor(game, kTransition)) {
      ADD_FAILURE() << "tapping the pet of slot " << slot << " did not lead to " << game << " (the game is in "
                    << t()->sceneName() << ")";
      return false;
    }
    t().seconds(2.5);  // the cover has gone and the game has loaded its first phase
    return true;
  }
  std::string petInGame(const std::string& game) {
    pc::SceneObject* holder = t().find(petHolderOf(game));
    if (!holder || holder->childCount() == 0) return "(none)";
    return pc::test::requireChild(holder, 0).name();
  }
  bool active(const std::string& path) {
    pc::SceneObject* o = t().find(path);
    return o && o->activeInHierarchy();
  }

  Offer storedOffer() {
    Offer o{};
    for (int i = 0; i < 6; ++i) o[i] = t().store().hasKey(kOfferKeys[i]) ? t().store().getInt(kOfferKeys[i]) : -1;
    return o;
  }
  // What the selection screen shows: the pets' names and the icons' sprites, slot by slot.
  std::vector<std::string> shownOffer() {
    static constexpr const char* kIcons[3] = {"Canvas/Slots/Slot1/FirstPetIcon", "Canvas/Slots/Slot2/SecondPetIcon",
                                              "Canvas/Slots/Slot3/ThirdPetIcon"};
    std::vector<std::string> out;
    for (int slot = 1; slot <= 3; ++slot) {
      pc::SceneObject* pet = petOfSlot(slot);
      out.push_back(pet ? pet->name() : "(none)");
      pc::SceneObject* icon = t().find(kIcons[slot - 1]);
      const pc::Image* image = icon ? icon->getComponent<pc::Image>() : nullptr;
      out.push_back(image && image->sprite ? image->sprite->path : "(none)");
    }
    return out;
  }
  static std::vector<std::string> offerAsShown(const Offer& o) {
    static constexpr const char* kIcons[6] = {"sprites/ui/icon_first_aid.svg", "sprites/ui/icon_dentist.svg",
                                              "sprites/ui/icon_bath.svg",      "sprites/ui/icon_nails.svg",
                                              "sprites/ui/icon_feeding.svg",   "sprites/ui/icon_checkup.svg"};
    std::vector<std::string> out;
    for (int slot = 0; slot < 3; ++slot) {
      out.push_back(kPets[o[slot]]);
      out.push_back(kIcons[o[3 + slot]]);
    }
    return out;
  }

  std::vector<std::string> errors() const {
    std::vector<std::string> out = errorsOfEarlierLaunches_;
    if (t_)
      for (const auto& l : t_->logLines())
        if (l.level == pc::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  // Sources that started playing since sound event `from`.
  std::vector<std::string> playedSince(std::size_t from) {
    std::vector<std::string> out;
    const auto& events = t().soundEvents();
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].action == "play") out.push_back(events[i].source);
    return out;
  }
  // Heard: playing above silence (a tune another scene does not want rests at volume 0).
  bool musicPlaying(pc::Handle<pc::AudioSource> SoundManager::*track) {
    SoundManager* m = SoundManager::Instance();
    return m && m->MusicHeard(m->*track);
  }

  pc::test::TempDir dir_;
  std::unique_ptr<TestWorld> t_;
  std::vector<std::string> errorsOfEarlierLaunches_;
};

const pc::DateTime kMorning{2024, 6, 1, 10, 0, 0};
const pc::DateTime kNoon{2024, 6, 1, 12, 0, 0};  // the same day: no daily reward

// --- the first launch, into each slot's game and back ------------------------------------------

class FirstLaunchTest : public WholeChainTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstLaunchTest, FromTheIntroIntoTheSlotsGameWithItsPetAndBackHome) {
  const int slot = GetParam();
  const std::string game = kGames[kFreshOffer[3 + slot - 1]];
  const std::string pet = kPets[kFreshOffer[slot - 1]];

  launch(kMorning);
  EXPECT_EQ(t().store().getInt("appStartedNumber"), 1);
  EXPECT_TRUE(musicPlaying(&SoundManager::menuMusic));

  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonPlay", "SelectMinigame"));
  EXPECT_EQ(storedOffer(), kFreshOffer) << "the first visit writes the fresh offer";
  EXPECT_EQ(shownOffer(), offerAsShown(kFreshOffer));
  EXPECT_FALSE(t().store().hasKey("PetOnSelectScene"));

  ASSERT_TRUE(tapPetAndArrive(slot, game));
  EXPECT_EQ(t().store().getInt("PetOnSelectScene"), slot);
  EXPECT_EQ(GlobalVariables::selectedPetIndex, kFreshOffer[slot - 1]);
  EXPECT_EQ(petInGame(game), pet);
  EXPECT_TRUE(musicPlaying(&SoundManager::gameplayMusic));
  EXPECT_FALSE(musicPlaying(&SoundManager::menuMusic));

  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonHome", "SelectMinigame"));
  EXPECT_EQ(storedOffer(), kFreshOffer) << "leaving a game unfinished does not move the offer";
  EXPECT_EQ(shownOffer(), offerAsShown(kFreshOffer));
  EXPECT_TRUE(musicPlaying(&SoundManager::gameplayMusic)) << "the game tune carries on on the selection screen";
  const auto& sounds = t().soundEvents();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), pc::test::SoundEvent{"play", "gameplayMusic"}), 1)
      << "started once, on the first visit of the selection screen, never again";

  ASSERT_TRUE(tapAndArrive("Canvas/ButtonHome", "HomeScene"));
  EXPECT_EQ(t().scenesLoaded(), (std::vector<std::string>{"Intro", "Splash", "HomeScene", "SelectMinigame", game,
                                                          "SelectMinigame", "HomeScene"}));
  for (const char* name : {"SoundManager", "KobReceive", "ClickObject", "GlobalVariables", "SystemBack"}) {
    int count = 0;
    for (const auto& root : t()->roots())
      if (root->alive() && root->name() == name) ++count;
    EXPECT_EQ(count, 1) << name << " after six scene loads";
  }
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Slots, FirstLaunchTest, ::testing::Values(1, 2, 3),
                         [](const auto& testInfo) { return "Slot" + std::to_string(testInfo.param); });

// --- every button clicks ----------------------------------------------------------------------

TEST_F(WholeChainTest, TheShowcaseArrowsAndTheMiniGameHomeButtonClickLikeEveryButton) {
  launch(kMorning);
  auto clicks = [this] {
    int n = 0;
    for (const auto& e : t().soundEvents()) n += e.action == "play" && e.source.ends_with("buttonClick") ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonPlay", "SelectMinigame"));
  const int afterPlay = clicks();
  ASSERT_GT(afterPlay, 0) << "the play button clicks";
  for (const char* arrow : {"Canvas/PetShowcase/ShowcaseForward", "Canvas/PetShowcase/ShowcaseBack"}) {
    SCOPED_TRACE(arrow);
    const int before = clicks();
    ASSERT_TRUE(t().tapObject(arrow));
    t().seconds(0.5);
    EXPECT_EQ(clicks(), before + 1);
  }
  const std::string game = kGames[kFreshOffer[3]];
  ASSERT_TRUE(tapPetAndArrive(1, game));
  const int inGame = clicks();
  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonHome", "SelectMinigame"));
  EXPECT_EQ(clicks(), inGame + 1) << "the mini-game's Home button";
}

// --- sound off ---------------------------------------------------------------------------------

TEST_F(WholeChainTest, SoundTurnedOffStaysSilentThroughTheChainAndTheNextLaunch) {
  launch(kMorning);
  ASSERT_TRUE(t().tapObject(kSoundButton));
  EXPECT_TRUE(active(kSoundOffMark));
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(t().store().getInt("SoundOn"), 0);
  const std::size_t muted = t().soundEvents().size();

  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonPlay", "SelectMinigame"));
  ASSERT_TRUE(tapPetAndArrive(2, "Dentist"));
  EXPECT_EQ(petInGame("Dentist"), "Cat");
  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonHome", "SelectMinigame"));
  ASSERT_TRUE(tapAndArrive("Canvas/ButtonHome", "HomeScene"));
  EXPECT_EQ(playedSince(muted), std::vector<std::string>{}) << "nothing starts playing once sound is off";
  EXPECT_TRUE(active(kSoundOffMark));
  quitApp();

  launch(kNoon);
  EXPECT_EQ(t().store().getInt("appStartedNumber"), 2);
  EXPECT_EQ(SoundManager::soundOn, 0) << "the setting reached the store file at quit";
  EXPECT_TRUE(active(kSoundOffMark));
  EXPECT_EQ(playedSince(0), std::vector<std::string>{});

  const std::size_t silent = t().soundEvents().size();
  ASSERT_TRUE(t().tapObject(kSoundButton));
  EXPECT_FALSE(active(kSoundOffMark));
  EXPECT_EQ(t().store().getInt("SoundOn"), 1);
  EXPECT_TRUE(musicPlaying(&SoundManager::menuMusic)) << "turning sound on starts the home music";
  EXPECT_THAT(playedSince(silent), ::testing::Contains("menuMusic"));
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

// --- a finished game, and what the next launch keeps -------------------------------------------

TEST_F(WholeChainTest, TheNextLaunchCountsTwoAndOffersWhatTheFinishedGameMovedOn) {
  launch(kMorning);
  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonPlay", "SelectMinigame"));
  ASSERT_TRUE(tapPetAndArrive(3, "Bath"));
  EXPECT_EQ(petInGame("Bath"), "Monkey");
  // The bath's own phases are played in its own tests; here each is reported done as its
  // tools do, with "NextPhase" to the manager, and the child taps the finale's Next control.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(t().object("MiniGameManager").sendMessage("NextPhase"));
  t().seconds(1.2);  // the Next control has come in
  ASSERT_TRUE(active("Canvas/Menus/ButtonNextHolder/ButtonNext"));
  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonNextHolder/ButtonNext", "SelectMinigame"));
  // Slot 3 gets the pet that was not on offer (3, Dog) and the next game no other slot offers.
  const Offer movedOn = {0, 1, 3, 0, 1, 3};
  EXPECT_EQ(storedOffer(), movedOn);
  EXPECT_EQ(shownOffer(), offerAsShown(movedOn));
  quitApp();

  launch(kNoon);
  EXPECT_EQ(t().store().getInt("appStartedNumber"), 2);
  EXPECT_EQ(t().scenesLoaded(), (std::vector<std::string>{"Intro", "Splash", "HomeScene"}));
  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonPlay", "SelectMinigame"));
  EXPECT_EQ(storedOffer(), movedOn);
  EXPECT_EQ(shownOffer(), offerAsShown(movedOn));
  EXPECT_EQ(t().store().getInt("PetOnSelectScene"), 3) << "the last choice is kept";

  ASSERT_TRUE(tapPetAndArrive(3, "Nails"));
  EXPECT_EQ(petInGame("Nails"), "Dog");
  EXPECT_EQ(GlobalVariables::selectedPetIndex, 3);
  ASSERT_TRUE(tapAndArrive("Canvas/Menus/ButtonHome", "SelectMinigame"));
  EXPECT_EQ(storedOffer(), movedOn);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game
