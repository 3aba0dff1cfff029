/*
 * Runs the screen that offers three pets, each with a mini-game. awake reconciles each slot's pet
 * and mini-game index with the store, start builds the pets and icons from those indices and
 * uncovers the screen, and a tap on a pet leads to its mini-game's scene. The tap stores the
 * chosen slot before the scene changes, because the rotation reads it once the mini-game is
 * finished. transitionStarted_ lets only the first request to leave through.
 */
#include "selection/SelectMiniGameManager.h"

#include <string>
#include <string_view>

#include "app/GlobalVariables.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/Image.h"
#include "selection/PetRotation.h"
#include "selection/SceneTransition.h"
#include "sound/SoundManager.h"

namespace game {

// The entries point at this object's own members, so writing through them in awake changes the
// fields that later calls read. The number is 1-based; number - 1 is the place in pets_.
std::array<SelectMiniGameManager::Slot, 3> SelectMiniGameManager::slots() {
  return {{{1, &firstPetHolder, &firstPetIcon, &firstPetMiniGameIndex, &firstPetIndex},
           {2, &secondPetHolder, &secondPetIcon, &secondPetMiniGameIndex, &secondPetIndex},
           {3, &thirdPetHolder, &thirdPetIcon, &thirdPetMiniGameIndex, &thirdPetIndex}}};
}

void SelectMiniGameManager::awake() {
  pc::KeyValueStore& store = world().store();
  const int games = static_cast<int>(orderOfMiniGames.size());
  for (const Slot& s : slots()) {
    const std::string_view gameKey = PetRotation::MiniGameIndexKey(s.number);
    // An absent key takes the field's value, while a stored one replaces the field. Against 6
    // games a stored 8 becomes 2 and a stored -1 becomes 5, and the corrected value is written
    // back.
    if (!store.hasKey(gameKey))
      store.setInt(gameKey, *s.miniGameIndex);
    else if (games == 0)
      *s.miniGameIndex = store.getInt(gameKey);  // no list to bring it into: no game at all
    else
      *s.miniGameIndex = PetRotation::StoredMiniGameIndex(store, s.number, games).value_or(0);
    const std::string_view petKey = PetRotation::PetIndexKey(s.number);
    // Empty only when the key is absent, as an out-of-range value is repaired against the other
    // slots: with 1 and 3 there, a stored 9 becomes 2.
    if (auto stored = PetRotation::StoredPetIndex(store, s.number))
      *s.petIndex = *stored;
    else
      store.setInt(petKey, *s.petIndex);
  }
  (void)world().flushStore();
}

// The pets are in place before the cover starts to move out. A missing cover is no obstacle, as
// the result is ignored.
void SelectMiniGameManager::start() {
  LoadPetsAndMiniGames();
  SceneTransition::PlayDeparture(world());
}

void SelectMiniGameManager::LoadPetsAndMiniGames() {
  const MiniGamePetsData* pets = data ? data->selectScreenPetsData.get() : nullptr;
  if (!pets) pc::Log::error(object().path() + ": SelectMiniGameManager has no selection data with pets");
  for (const Slot& s : slots()) {
    const std::size_t i = static_cast<std::size_t>(s.number - 1);
    pc::SceneObject* holder = s.holder->get();
    const pc::ObjectTemplate* tmpl =
        pets ? pets->PetAt(*s.petIndex, object().path() + ": slot " + std::to_string(s.number)) : nullptr;
    if (holder && tmpl) {
      // Made inside the holder: the copy sits at the holder's position with the template's own
      // local placement, so the slot's layout decides where and how large the pet stands.
      if (pc::SceneObject* pet = pc::instantiateTemplate(world(), *tmpl, holder)) pets_[i] = pet->handle();
    } else if (!holder) {
      // Only the holder is reported here; PetAt writes its own error line for a bad pet index.
      pc::Guard(*this).missing(&object(), "a pet holder for slot " + std::to_string(s.number));
    }

    const int game = *s.miniGameIndex;
    pc::Image* icon = *s.icon ? (*s.icon)->getComponent<pc::Image>() : nullptr;
    // Checked against the data asset's list, because awake bounded the index by this component's
    // own orderOfMiniGames, or not at all when that list was empty.
    if (icon && data && game >= 0 && static_cast<std::size_t>(game) < data->iconsOfMiniGames.size())
      icon->sprite = data->iconsOfMiniGames[static_cast<std::size_t>(game)];
    else
      pc::Log::error(object().path() + ": no icon for slot " + std::to_string(s.number) + " (mini-game index " +
                     std::to_string(game) + ")");
  }
  for (const auto& pet : pets_)
    if (pet) PlayCorrectAnimation(pet);
}

// Part of the name is enough, so an object named Cat2 still plays CatIdle3Screen. A name with none
// of the four parts plays nothing.
void SelectMiniGameManager::PlayCorrectAnimation(pc::Handle<pc::SceneObject> obj) {
  if (!obj) return;
  const std::string& name = obj->name();
  // First match wins, in this order.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kStates = {{
      {"Bunny", "BunnyIdle3Screen"},
      {"Cat", "CatIdle3Screen"},
      {"Monkey", "MonkeyIdle3Screen"},
      {"Dog", "DogIdle3Screen"},
  }};
  for (const auto& [part, state] : kStates) {
    if (name.find(part) == std::string::npos) continue;
    if (auto* animator = pc::Guard(*this).component<pc::Animator>(obj.get())) animator->play(state);
    return;
  }
}

void SelectMiniGameManager::SelectPetAndLoadMiniGame(pc::Handle<pc::SceneObject> petHolder) {
  if (!petHolder) return;
  for (const Slot& s : slots()) {
    // Once a match has started the transition, this ends the loop at the next slot.
    if (transitionStarted_) return;
    // Slots are matched by holder name, not by identity, so the three holders need different
    // names.
    if (!*s.holder || (*s.holder)->name() != petHolder->name()) continue;
    world().store().setInt(PetRotation::kChosenSlotKey, s.number);
    (void)world().flushStore();
    GlobalVariables::selectedPetIndex = *s.petIndex;
    showInterstitial = false;
    const int game = *s.miniGameIndex;
    // A refused index leaves transitionStarted_ unset, so another slot can still be tapped; the
    // chosen slot is already stored by then.
    if (!data || game < 0 || static_cast<std::size_t>(game) >= data->orderOfMiniGames.size()) {
      pc::Log::error(object().path() + ": no mini-game scene at index " + std::to_string(game));
      return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    LoadSceneWithTransition(data->orderOfMiniGames[static_cast<std::size_t>(game)]);
  }
}

void SelectMiniGameManager::LoadHome() {
  // Checked before anything else, so a tap during the transition neither clicks nor changes
  // showInterstitial.
  if (transitionStarted_) return;
  showInterstitial = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  LoadSceneWithTransition("HomeScene");
}

void SelectMiniGameManager::LoadSceneWithTransition(std::string scene) {
  if (transitionStarted_) return;
  // Set before the routine starts, so a second request in the same frame is refused as well.
  transitionStarted_ = true;
  startRoutine(LoadSceneWithTransitionCoroutine(std::move(scene)));
}

// Not a coroutine itself: it hands back the routine that Run creates, with 0.8 s of waits in all.
pc::Routine SelectMiniGameManager::LoadSceneWithTransitionCoroutine(std::string scene) {
  return SceneTransition::Run(world(), std::move(scene), {0.5f, 0.3f});
}

// Each string is separate from the member's C++ name, so renaming a member leaves the registered
// name unchanged.
PC_REGISTER_TYPE(SelectMiniGameManager, [](pc::TypeBuilder<SelectMiniGameManager>& t) {
  t.field("data", &SelectMiniGameManager::data)
      .field("firstPetHolder", &SelectMiniGameManager::firstPetHolder)
      .field("secondPetHolder", &SelectMiniGameManager::secondPetHolder)
      .field("thirdPetHolder", &SelectMiniGameManager::thirdPetHolder)
      .field("firstPetIcon", &SelectMiniGameManager::firstPetIcon)
      .field("secondPetIcon", &SelectMiniGameManager::secondPetIcon)
      .field("thirdPetIcon", &SelectMiniGameManager::thirdPetIcon)
      .field("firstPetMiniGameIndex", &SelectMiniGameManager::firstPetMiniGameIndex)
      .field("secondPetMiniGameIndex", &SelectMiniGameManager::secondPetMiniGameIndex)
      .field("thirdPetMiniGameIndex", &SelectMiniGameManager::thirdPetMiniGameIndex)
      .field("firstPetIndex", &SelectMiniGameManager::firstPetIndex)
      .field("secondPetIndex", &SelectMiniGameManager::secondPetIndex)
      .field("thirdPetIndex", &SelectMiniGameManager::thirdPetIndex)
      .field("orderOfMiniGames", &SelectMiniGameManager::orderOfMiniGames)
      .field("iconsOfMiniGames", &SelectMiniGameManager::iconsOfMiniGames)
      .field("showInterstitial", &SelectMiniGameManager::showInterstitial)
      .op("SelectPetAndLoadMiniGame", &SelectMiniGameManager::SelectPetAndLoadMiniGame)
      .op("LoadHome", &SelectMiniGameManager::LoadHome)
      .op("LoadSceneWithTransition", &SelectMiniGameManager::LoadSceneWithTransition)
      .op("LoadPetsAndMiniGames", &SelectMiniGameManager::LoadPetsAndMiniGames)
      .op("PlayCorrectAnimation", &SelectMiniGameManager::PlayCorrectAnimation);
});

}  // namespace game
