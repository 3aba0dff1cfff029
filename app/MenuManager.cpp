/*
 * Pairs a Menu's open flag with its object's active state to switch panels and pop-ups, and logs a
 * bad reference instead of following it. The message and dialog calls only fill two shared texts,
 * and those that also open the pop-up do so through ShowPopUpMenu. Whatever has to wait (a
 * pop-up's closing animation, the scene cover, the rate prompt) runs as a routine started on this
 * component. On start the scene name decides whether the launch count in the store and Rate's
 * static fields are handled too.
 */
#include "app/MenuManager.h"

#include "app/DailyRewards.h"
#include "app/Menu.h"
#include "app/Rate.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/ScenePrefetch.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

namespace game {

namespace {
constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageBody = "AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kRatePopUp = "PopUps/PopUpRate";
constexpr const char* kSoundOffIcon = "Menus/ButtonHolder2/ButtonSound/SoundOffIcon";
// SplashScene raises the number under this same key at each launch; here it is read and set back
// to 0, so the two spellings must match.
constexpr const char* kLaunchCountKey = "appStartedNumber";
constexpr int kLaunchesBeforeReset = 6;

std::string nameOf(const MenuManager::ObjectRef& o) { return o ? o->name() : std::string("(none)"); }

SoundManager* soundManager(const char* operation) {
  SoundManager* s = SoundManager::Instance();
  if (!s) pc::Log::error(std::string("MenuManager.") + operation + ": there is no sound manager");
  return s;
}
}  // namespace

// --- panels and pop-ups ---

Menu* MenuManager::menuOf(const ObjectRef& o, const char* operation) const {
  Menu* m = o ? o->getComponent<Menu>() : nullptr;
  if (!m) pc::Log::error(std::string("MenuManager.") + operation + ": '" + nameOf(o) + "' is not a menu");
  return m;
}

void MenuManager::ShowMenu(const ObjectRef& menu) {
  // The old panel closes before the new one opens, so asking for the panel already shown still
  // ends with it open: it goes off, then on again.
  if (Menu* current = currentMenu.get()) {
    current->SetIsOpen(false);
    current->object().setActive(false);
  }
  Menu* next = menuOf(menu, "ShowMenu");
  if (!next) return;
  currentMenu = next->handle<Menu>();
  menu->setActive(true);
  next->SetIsOpen(true);
}

// Hides at once, without the wait pop-ups get. An object without a Menu is hidden too, with no log
// line, and currentMenu is left as it was.
void MenuManager::CloseMenu(const ObjectRef& menu) {
  if (!menu) return;
  if (Menu* m = menu->getComponent<Menu>()) m->SetIsOpen(false);
  menu->setActive(false);
}

void MenuManager::ShowPopUpMenu(const ObjectRef& menu) {
  pc::Log::info(nameOf(menu));
  Menu* m = menuOf(menu, "ShowPopUpMenu");
  if (!m) return;
  menu->setActive(true);
  m->SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(const ObjectRef& menu) {
  if (!menuOf(menu, "ClosePopUpMenu")) return;
  startRoutine(HidePopUp(menu));
}

// The handle is taken by value because the routine outlives the call that started it; a reference
// could dangle once the wait begins.
pc::Routine MenuManager::HidePopUp(ObjectRef menu) {
  if (Menu* m = menu ? menu->getComponent<Menu>() : nullptr) m->SetIsOpen(false);
  // The object stays active for these 0.25 s, since hiding it at once would cut the closing
  // animation short. It may be destroyed meanwhile, hence the second test of the handle.
  co_await pc::WaitSeconds{kPopUpCloseSeconds};
  if (menu) menu->setActive(false);
}

void MenuManager::EnableObject(const ObjectRef& o) {
  if (o && !o->activeSelf()) o->setActive(true);
}

void MenuManager::DisableObject(const ObjectRef& o) {
  pc::Log::info("MenuManager.DisableObject " + nameOf(o));
  if (o && o->activeSelf()) o->setActive(false);
}

// --- the message pop-up ---

void MenuManager::ShowMessage(const std::string& message) { pc::Log::info(message); }

pc::SceneObject* MenuManager::messagePopUp() const { return pc::Guard(*this).child(&object(), kMessagePopUp); }

void MenuManager::setMessageText(const char* path, const std::string& text) {
  if (pc::Text* t = pc::Guard(*this).component<pc::Text>(messagePopUp(), path)) t->setText(text);
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
  setMessageText(kMessageTitle, messageTitleText);
  setMessageText(kMessageBody, messageText);
  if (pc::SceneObject* p = messagePopUp()) ShowPopUpMenu(p->handle());
}

// Sets the title without opening anything. Call it before ShowPopUpMessageCustomMessageText, which
// keeps whatever title is there, fills the body and opens the pop-up.
void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) {
  setMessageText(kMessageTitle, messageTitleText);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
  setMessageText(kMessageBody, messageText);
  if (pc::SceneObject* p = messagePopUp()) ShowPopUpMenu(p->handle());
}

// Dialogs share the message pop-up and its two texts.
void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
  ShowPopUpMessage(dialogTitleText, dialogMessageText);
}
void MenuManager::ShowPopUpDialogTitleText(const std::string& dialogTitleText) {
  ShowPopUpMessageTitleText(dialogTitleText);
}
void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText) {
  ShowPopUpMessageCustomMessageText(dialogMessageText);
}

// --- sound ---

void MenuManager::MuteUnmute(const ObjectRef& mutedGoHolder) {
  SoundManager* sound = soundManager("MuteUnmute");
  if (!sound) return;
  sound->MuteUnmute();
  if (mutedGoHolder) mutedGoHolder->setActive(SoundManager::soundOn == 0);
}

void MenuManager::ButtonClickSound() {
  if (SoundManager* sound = soundManager("ButtonClickSound")) sound->Play_ButtonClick();
}

// --- scenes ---

void MenuManager::LoadScene(const std::string& levelName) {
  if (levelName.empty()) {
    pc::Log::info("Can't load scene: Level name to set");
    return;
  }
  if (pc::Status s = world().loadScene(levelName); !s.ok()) pc::Log::info("Can't load scene: " + s.error());
}

void MenuManager::LoadSceneAsync(const std::string& levelName) {
  if (levelName.empty()) {
    pc::Log::info("Can't load scene: Level name to set");
    return;
  }
  if (pc::Status s = world().loadSceneAsync(levelName); !s.ok()) pc::Log::info("Can't load scene: " + s.error());
}

void MenuManager::LoadSceneWithTransition(const std::string& scene) {
  // The routine runs until it has tried its load, so a second tap within the 0.7 s of cover is
  // dropped.
  if (transition_.running()) {
    pc::Log::info("MenuManager: already leaving the scene; \"" + scene + "\" ignored");
    return;
  }
  transition_ = startRoutine(LoadSceneWithTransitionCoroutine(scene));
}

pc::Routine MenuManager::LoadSceneWithTransitionCoroutine(std::string scene) {
  // The scene still changes without the cover: a missing cover must not leave the child stuck.
  const pc::Guard need(*this);
  // Requested before the wait, so that the time under the cover can serve the prefetch. Without a
  // prefetcher the routine goes on regardless.
  if (auto* ahead = pc::ScenePrefetch::of(world())) ahead->scene(scene);
  if (pc::SceneObject* holder = need.child(need.object(world(), "Canvas"), "LoadingPetHolder")) {
    holder->setActive(true);
    pc::SceneObject* cover = holder->child(0);
    if (pc::Animator* a = cover ? cover->getComponent<pc::Animator>() : nullptr)
      a->play("LoadingArrive");
    else
      need.missing(holder, "a first child with a state machine");
  }
  co_await pc::WaitSeconds{kTransitionSeconds};
  // When the load fails the routine still ends, so a later request is accepted again.
  if (pc::Status s = world().loadScene(scene); !s.ok())
    pc::Log::error("MenuManager: cannot load \"" + scene + "\": " + s.error());
}

// --- start ---

void MenuManager::start() {
  const bool home = world().sceneName() == kHomeScene;
  if (home) {
    // Looked up before the loop below hides objects, so the search does not depend on the pop-up
    // still being active. A failed search empties the handle, even if the scene file had set one.
    pc::SceneObject* popup = object().find(kRatePopUp);
    ratePopUp = popup ? popup->handle() : ObjectRef{};
  }
  for (const ObjectRef& o : disabledObjects)
    if (o) o->setActive(false);
  // Runs after the loop, so a sound mark or pop-up it shows is not hidden again by the list.
  if (home) homeSceneStart();
}

void MenuManager::homeSceneStart() {
  if (SoundManager::soundOn == 0) {
    const pc::Guard need(*this);
    if (pc::SceneObject* mark = need.child(need.object(world(), "Canvas"), kSoundOffIcon)) mark->setActive(true);
  }

  pc::KeyValueStore& store = world().store();
  Rate::alreadyRated = store.hasKey(Rate::kAlreadyRatedKey) ? store.getInt(Rate::kAlreadyRatedKey) : 0;
  if (Rate::alreadyRated != 0) return;

  Rate::appStartedNumber = store.getInt(kLaunchCountKey);
  pc::Log::info("appStartedNumber " + std::to_string(Rate::appStartedNumber));
  if (Rate::appStartedNumber < kLaunchesBeforeReset) return;
  // The reset is stored even if no prompt follows. With 6 stored, this visit writes 0; a later
  // visit in the same run reads 0 and returns above, so the prompt does not come twice.
  Rate::appStartedNumber = 0;
  store.setInt(kLaunchCountKey, 0);
  (void)world().flushStore();
  if (showRatePopUpAtReset && ratePopUp) startRoutine(ShowRatePopUpWhenFree());
}

pc::Routine MenuManager::ShowRatePopUpWhenFree() {
  // Held as a handle because the object may vanish during the wait; an empty handle ends the loop.
  // With no DailyRewards in the scene the pop-up opens without waiting.
  DailyRewards* found = world().findComponent<DailyRewards>();
  const pc::Handle<DailyRewards> daily = found ? found->handle<DailyRewards>() : pc::Handle<DailyRewards>{};
  while (daily && daily->Showing()) co_await pc::NextFrame{};
  if (ratePopUp) ShowPopUpMenu(ratePopUp);
}

PC_REGISTER_TYPE(MenuManager, [](pc::TypeBuilder<MenuManager>& t) {
  // Each op here takes at most one argument. The two-string ShowPopUpMessage and ShowPopUpDialog
  // are left out; their one-string pairs reach the same result in two calls.
  t.field("currentMenu", &MenuManager::currentMenu)
      .field("disabledObjects", &MenuManager::disabledObjects)
      .field("ratePopUp", &MenuManager::ratePopUp)
      .field("showRatePopUpAtReset", &MenuManager::showRatePopUpAtReset)
      .op("ShowMenu", &MenuManager::ShowMenu)
      .op("CloseMenu", &MenuManager::CloseMenu)
      .op("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
      .op("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
      .op("EnableObject", &MenuManager::EnableObject)
      .op("DisableObject", &MenuManager::DisableObject)
      .op("ShowMessage", &MenuManager::ShowMessage)
      .op("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
      .op("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
      .op("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
      .op("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
      .op("MuteUnmute", &MenuManager::MuteUnmute)
      .op("ButtonClickSound", &MenuManager::ButtonClickSound)
      .op("LoadScene", &MenuManager::LoadScene)
      .op("LoadSceneAsync", &MenuManager::LoadSceneAsync)
      .op("LoadSceneWithTransition", &MenuManager::LoadSceneWithTransition);
});

}  // namespace game
