#pragma once
// Receives the named events that animation clips fire (the clip names the operation) and turns
// them into sounds, messages and interface changes: the mosquitoes' next flight, the swatter's
// smack, the pour sounds, the end of the pet's shower, the tooth pop-up, the opened mouth and the
// thermometer's display.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class AnimEvents : public pc::Component {
 public:
  pc::Handle<pc::Animator> anim;  // run time: the object's own, looked up on first use
  double thermometerValue = 0;    // degrees; only grows
  pc::Handle<pc::Text> thermometerText;

  void MosquitoAnimEnd();
  void AnimSmackEnd();
  void AnimLiquidIn();
  void AnimLiquidStop();
  void AnimCerealIn();
  void AnimCerealStop();
  void AnimTissueCleanEnd() {}
  void SetOrderInLayer() {}
  void PetShowered();
  void PlaySound(const std::string& name);
  void StopSound(const std::string& name);
  void OpenToothPopUp();
  void MouthOpened();
  void AddValueToThemometer();

 private:
  pc::SceneObject* CanvasPath(const char* path) const;
};

}  // namespace game
