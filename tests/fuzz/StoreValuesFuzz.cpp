// The stored values the home screen, the selection screen and the rotation read: each input
// decides, key by key, whether the key is absent, holds an integer (any, or one of the edges)
// or a text. The game's own scenes then play on it: home, the selection screen, a tap on one
// slot and the transition into its mini-game, a few frames of that game, the rotation step
// that finishing it runs, and the selection screen again. What the selection screen shows must
// be in range whatever the store held; a pet or game index out of range aborts.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/DailyRewards.h"
#include "app/GlobalVariables.h"
#include "app/Rate.h"
#include "app/SplashScene.h"
#include "book/AccessoryShop.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/FileSceneSource.h"
#include "platform/store/KeyValueStore.h"
#include "selection/PetRotation.h"
#include "selection/SelectMiniGameManager.h"

namespace {

constexpr std::string_view kKeys[] = {
    game::PetRotation::kChosenSlotKey,
    "FirstPetIndex",
    "SecondPetIndex",
    "ThirdPetIndex",
    "FirstPetMiniGameIndex",
    "SecondPetMiniGameIndex",
    "ThirdPetMiniGameIndex",
    game::SplashScene::kLaunchCountKey,
    game::Rate::kAlreadyRatedKey,
    game::DailyRewards::kLevelRewardKey,
    game::DailyRewards::kQuitTimeKey,
    game::DailyRewards::kSixDayCountKey,
    game::GlobalVariables::kUnlockablesKey,
    "SoundOn",
};

constexpr int kEdges[] = {-1, 0, 1, 2, 3, 4, 5, 6, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};

// Reads the input front to back; past its end every read gives 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int integer() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return static_cast<int>(v);
  }
  std::string text() {
    std::string out;
    for (std::uint8_t n = byte(); n > 0 && at_ < size_; --n) out += static_cast<char>(byte());
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Harness {
  std::unique_ptr<pc::World> world;
  Harness() {
    pc::Log::setEnabled(false);
    pc::WorldServices services;
    services.scenes = std::make_unique<pc::FileSceneSource>(PETCARE_ASSET_DIR);
    services.assetRoot = PETCARE_ASSET_DIR;
    world = std::make_unique<pc::World>(std::move(services));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0f / 30.0f);
  }
};

void check(bool ok) {
  if (!ok) std::abort();
}

game::SelectMiniGameManager* selectionManager(pc::World& world) {
  pc::SceneObject* o = world.find("SelectMiniGameManager");
  return o ? o->getComponent<game::SelectMiniGameManager>() : nullptr;
}

// Whatever the store held, the selection screen offers pets and games that exist.
void checkOffer(const game::SelectMiniGameManager& m) {
  for (int pet : {m.firstPetIndex, m.secondPetIndex, m.thirdPetIndex})
    check(pet >= 0 && pet < game::PetRotation::kPetCount);
  const int games = static_cast<int>(m.orderOfMiniGames.size());
  for (int g : {m.firstPetMiniGameIndex, m.secondPetMiniGameIndex, m.thirdPetMiniGameIndex}) check(g >= 0 && g < games);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  pc::World& world = *h.world;
  pc::KeyValueStore& store = world.store();
  for (const auto& e : store.entries()) store.deleteKey(e.key);
  Input in(data, size);
  auto fill = [&](std::string_view key) {
    switch (in.byte() % 4) {
      case 0: break;  // absent
      case 1: store.setInt(key, in.integer()); break;
      case 2: store.setInt(key, kEdges[in.byte() % std::size(kEdges)]); break;
      default: store.setString(key, in.text()); break;
    }
  };
  for (std::string_view key : kKeys) fill(key);
  const int slot = 1 + in.byte() % 3;
  // The purse, what it bought and what each pet wears, read by every pet of every scene; after
  // the slot, so the older seeds keep their meaning.
  fill(game::AccessoryShop::kCoinsKey);
  for (const auto& item : game::AccessoryShop::kItems) fill(item.ownKey);
  for (std::string_view key : game::AccessoryShop::kWearKeys) fill(key);

  if (!world.loadSceneNow("HomeScene").ok()) std::abort();  // the game's own scene must load
  h.frames(3);
  if (!world.loadSceneNow("SelectMinigame").ok()) std::abort();
  h.frames(2);
  game::SelectMiniGameManager* manager = selectionManager(world);
  check(manager != nullptr);
  checkOffer(*manager);

  const pc::Handle<pc::SceneObject> holders[] = {manager->firstPetHolder, manager->secondPetHolder,
                                                 manager->thirdPetHolder};
  manager->SelectPetAndLoadMiniGame(holders[slot - 1]);
  for (int i = 0; i < 60 && world.sceneName() == "SelectMinigame"; ++i) h.frames(1);
  check(world.sceneName() != "SelectMinigame");  // an offered slot always opens its game
  h.frames(10);

  // What finishing the game runs, then the screen that shows the new offer.
  game::PetRotation::NextPet(world);
  game::PetRotation::NextMiniGame(world);
  if (!world.loadSceneNow("SelectMinigame").ok()) std::abort();
  h.frames(2);
  manager = selectionManager(world);
  check(manager != nullptr);
  checkOffer(*manager);
  (void)world.takeFailedSceneLoad();
  return 0;
}
