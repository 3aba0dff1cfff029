#pragma once
// The cross-promotion panel of the home screen. Which of its buttons show depends on the sales
// channel: the channel's games and privacy-terms buttons only on Oppo, the contact button on all
// but XiaoMi, and on Oppo and XiaoMi the native-ad button (in place of the banner) whenever the
// SDK has a native ad to show.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class HuTui : public pc::Component {
 public:
  static HuTui* instance;  // the panel of the current scene; null when there is none

  pc::Handle<pc::SceneObject> OppoGameBtn;  // the channel's games button
  pc::Handle<pc::SceneObject> LianXi;       // contact button
  pc::Handle<pc::SceneObject> VideoBtn;     // native-ad button
  pc::Handle<pc::SceneObject> YinSi;        // privacy-terms button

  static void resetForTests() { instance = nullptr; }

  void Hide();
  void openProtocol();
  void ClickNativeAd();
  void MoreGame();

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;
  ~HuTui() override;
};

}  // namespace game
