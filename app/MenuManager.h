#pragma once
// A scene's menu controller, on the object "Canvas": opens and closes menu panels and pop-ups
// (objects with a Menu), fills the generic message pop-up, drives the sound button and the click
// sound, and loads scenes, plainly or behind the loading transition. In the home scene it also
// shows the sound-off mark when sound is off and keeps the launch count the rate prompt uses;
// on the launch that brings that count to 6 it shows the rate pop-up.
//
// Fixed paths below "Canvas":
//   "PopUps/PopUpMessage" (+ "/AnimationHolder/Body/HeaderHolder/TextHeader" and
//   "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"), "PopUps/PopUpRate",
//   "Menus/ButtonHolder2/ButtonSound/SoundOffIcon", and the transition holder "LoadingPetHolder"
//   whose first child's state machine has "LoadingArrive".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"

namespace game {

class Menu;

class MenuManager : public pc::Component {
 public:
  using ObjectRef = pc::Handle<pc::SceneObject>;

  static constexpr const char* kHomeScene = "HomeScene";
  static constexpr float kPopUpCloseSeconds = 0.25f;  // the close animation's length
  static constexpr float kTransitionSeconds = 0.7f;   // cover, then load

  pc::Handle<Menu> currentMenu;
  std::vector<ObjectRef> disabledObjects;  // hidden before the first frame, in order
  ObjectRef ratePopUp;                     // found in the home scene
  // Show the rate pop-up on the home-scene visit that resets the launch count (the sixth launch
  // since the count last started, until the child has rated or declined). When the daily reward
  // is up on that visit, the rate pop-up waits until it has gone: one prompt at a time.
  bool showRatePopUpAtReset = true;

  void ShowMenu(const ObjectRef& menu);
  void CloseMenu(const ObjectRef& menu);
  void ShowPopUpMenu(const ObjectRef& menu);
  void ClosePopUpMenu(const ObjectRef& menu);
  void EnableObject(const ObjectRef& o);
  void DisableObject(const ObjectRef& o);

  void ShowMessage(const std::string& message);
  void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
  void ShowPopUpMessageTitleText(const std::string& messageTitleText);
  void ShowPopUpMessageCustomMessageText(const std::string& messageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
  void ShowPopUpDialogTitleText(const std::string& dialogTitleText);
  void ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText);

  void MuteUnmute(const ObjectRef& mutedGoHolder);
  void ButtonClickSound();

  void LoadScene(const std::string& levelName);
  void LoadSceneAsync(const std::string& levelName);
  // Starts LoadSceneWithTransitionCoroutine and returns. While one transition is under way,
  // further requests are ignored (a second tap must not restart the cover).
  void LoadSceneWithTransition(const std::string& scene);
  bool transitionRunning() const { return transition_.running(); }

  void start() override;

 private:
  pc::Routine HidePopUp(ObjectRef menu);
  pc::Routine ShowRatePopUpWhenFree();
  pc::Routine LoadSceneWithTransitionCoroutine(std::string scene);
  Menu* menuOf(const ObjectRef& o, const char* operation) const;
  pc::SceneObject* messagePopUp() const;
  void setMessageText(const char* path, const std::string& text);
  void homeSceneStart();

  pc::RoutineHandle transition_;
};

}  // namespace game
