// The accessory a pet wears shows on it in every scene the pet is in (home, selection, the six
// games), for every pet, on its head; and nothing shows while nothing is worn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "book/AccessoryShop.h"
#include "book/BookFixture.h"
#include "book/PetAccessory.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

constexpr std::array<const char*, 8> kScenes = {"HomeScene", "SelectMinigame", "FirstAid", "Dentist",
                                                "Bath",      "Nails",          "Feeding",  "CheckUp"};
constexpr const char* kHead = "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/HeadImage";

void collect(pc::SceneObject& o, std::vector<pc::SceneObject*>& accessories, std::vector<PetAccessory*>& wearers) {
  for (const AccessoryShop::Item& item : AccessoryShop::kItems)
    if (o.name() == "Accessory" + std::string(item.name)) accessories.push_back(&o);
  if (auto* w = o.getComponent<PetAccessory>(); w && o.activeInHierarchy()) wearers.push_back(w);
  for (const auto& child : o.children()) collect(*child, accessories, wearers);
}

struct Box {
  float x0, y0, x1, y1;
};

Box boxOf(const pc::SceneObject& o) {
  const auto corners = o.worldCorners();
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const pc::Vec2& c : corners) {
    b.x0 = std::min(b.x0, c.x), b.x1 = std::max(b.x1, c.x);
    b.y0 = std::min(b.y0, c.y), b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

// Whether the two pictures overlap (a carousel cell scaled to nothing is a point, so touching
// counts).
bool overlap(const pc::SceneObject& a, const pc::SceneObject& b) {
  const Box p = boxOf(a), q = boxOf(b);
  return p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1;
}

class PetAccessoryScenes : public booktest::BookTest, public ::testing::WithParamInterface<int> {
 protected:
  // Loads the scene with `pet` chosen (and offered first on the selection screen) and the four
  // pets dressed as `wears` says (by pet index: 0 nothing, else AccessoryShop::Kind), lets it
  // settle and checks every pet in it, `pet` among them.
  void check(int pet, const std::array<int, 4>& wears) {
    const std::string scene = kScenes[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(scene + ", pet " + std::to_string(pet));
    auto store = pc::KeyValueStore::inMemory();
    const char* slots[] = {"FirstPetIndex", "SecondPetIndex", "ThirdPetIndex"};
    for (int p = 0; p < 4; ++p) {
      store->setInt(AccessoryShop::kWearKeys[static_cast<std::size_t>(p)], wears[static_cast<std::size_t>(p)]);
      if (p < 3) store->setInt(slots[p], (pet + p) % 4);
    }
    launch(scene, std::move(store), pet);
    if (HasFatalFailure()) return;
    t().seconds(1.5);  // the games' pets are in once the loading cover has gone
    ASSERT_EQ(t()->sceneName(), scene);

    std::vector<pc::SceneObject*> accessories;
    std::vector<PetAccessory*> wearers;
    for (const auto& root : t()->roots()) collect(*root, accessories, wearers);
    EXPECT_FALSE(accessories.empty());
    bool chosenSeen = false;
    for (PetAccessory* w : wearers) {
      const int index = AccessoryShop::petIndex(w->pet);
      ASSERT_GE(index, 0) << w->object().path();
      chosenSeen |= index == pet;
      const int worn = wears[static_cast<std::size_t>(index)];
      for (const AccessoryShop::Item& item : AccessoryShop::kItems) {
        pc::SceneObject* a = nullptr;
        for (pc::SceneObject* candidate : accessories)
          if (candidate->name() == "Accessory" + std::string(item.name) && candidate->isDescendantOf(w->object()))
            a = candidate;
        ASSERT_NE(a, nullptr) << w->object().path() << " has no Accessory" << item.name;
        const bool on = static_cast<int>(item.kind) == worn;
        EXPECT_EQ(a->activeInHierarchy(), on) << a->path();
        if (!on) continue;
        // On the head: in a pet, over its head's picture; over a pet picture, over the picture.
        pc::SceneObject* head = w->object().find(kHead);
        const pc::SceneObject* area = head ? head : w->object().parent();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(overlap(*a, *area)) << a->path() << " is not on " << area->path();
      }
    }
    EXPECT_TRUE(chosenSeen) << "no dressed pet " << pet << " in the scene";
  }
};

TEST_P(PetAccessoryScenes, EveryPetShowsWhatItWearsAndNothingElse) {
  for (int pet = 0; pet < 4; ++pet) {
    std::array<int, 4> wears{};
    for (int p = 0; p < 4; ++p) wears[static_cast<std::size_t>(p)] = 1 + (p + pet + GetParam()) % 3;
    check(pet, wears);
    if (HasFatalFailure()) return;
  }
}

TEST_P(PetAccessoryScenes, NothingShowsWhileNothingIsWorn) {
  for (int pet = 0; pet < 4; ++pet) {
    check(pet, {0, 0, 0, 0});
    if (HasFatalFailure()) return;
  }
}

// The grown-ups' page erases the store over the home screen: the pets behind it undress at once.
class PetAccessoryHome : public booktest::BookTest {};

TEST_F(PetAccessoryHome, ErasingTheStoreUndressesThePetsOnScreen) {
  auto store = pc::KeyValueStore::inMemory();
  store->setInt("StickerOwnBow", 1);
  store->setInt("StickerWearCat", static_cast<int>(AccessoryShop::Kind::Bow));
  launch("HomeScene", std::move(store));
  ASSERT_TRUE(active("Canvas/Menus/PetCat/Accessory/AccessoryBow"));
  pc::SceneObject* page = t().find("Canvas/PopUps/PopUpGrownUps");
  ASSERT_NE(page, nullptr);
  page->setActive(true);
  t().frames(1);
  ASSERT_TRUE(page->sendMessage("EraseEverything"));
  EXPECT_FALSE(active("Canvas/Menus/PetCat/Accessory/AccessoryBow"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, PetAccessoryScenes, ::testing::Range(0, static_cast<int>(kScenes.size())),
                         [](const auto& testInfo) {
                           return std::string(kScenes[static_cast<std::size_t>(testInfo.param)]);
                         });

}  // namespace
}  // namespace game
