#pragma once
// One mosquito of the first-aid game: it waits out of sight, flies in from beside the flight
// area and then from one random point of the area to the next, buzzing, until the swatter hits
// it ("Smack"); then it shows its hit picture, reports to MiniGame1Manager and is destroyed a
// second later. Caught in the swatter's net (Hold) it stops where it is until the smack lands.
//
// Layout: the mosquito is a child of "FG/Mosquitos"; the flight area's corners are the children
// "TL" and "BR" of its grandparent ("FG"). Child 0 is the flying mosquito, child 1 the hit one
// (hidden until hit). Its collider sits on layer kMosquitoInteractLayer ("MosquitoInteract"),
// where the swatter looks for mosquitoes. Its own AudioSource is the buzz.
#include "platform/audio/AudioSource.h"
#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Routine.h"

namespace game {

class MosquitoMove : public pc::Component {
 public:
  static constexpr int kMosquitoInteractLayer = 10;  // the layer "MosquitoInteract" (8 and 9 are the bath's)
  // Reference pixels beside the flight area where a mosquito appears, least and most.
  static constexpr float kEntryOffsetMin = 200;
  static constexpr float kEntryOffsetMax = 300;
  static constexpr float kBuzzDelaySamples = 50000;  // the buzz starts within this many samples...
  static constexpr float kSampleRate = 44100;        // ...at this rate

  float speed = 0.5f;  // growth of the flight parameter per second
  pc::Handle<pc::SceneObject> LimitTopLeft;
  pc::Handle<pc::SceneObject> LimitBottomRight;
  pc::Vec3 TargetPos;
  pc::Vec3 PrevTargetPos;
  float timePom = 0;  // flight parameter of the current leg, 0..1
  bool bMove = false;
  bool bUnisten = false;  // already hit
  bool bHeld = false;     // caught in the swatter's net: still until the smack lands or it lets go
  pc::Handle<pc::AudioSource> mosquitoSound;
  bool bSoundActive = false;  // this mosquito's buzz counts in activeSoundsCount
  int maxActiveSounds = 4;
  // Mosquitoes buzzing now, across all scenes.
  static inline int activeSoundsCount = 0;
  static void resetForTests() { activeSoundsCount = 0; }

  void Smack();
  void Hold() { bHeld = true; }
  void LetGo() { bHeld = false; }
  pc::Routine SetTargetPos();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  pc::Routine StartUp();
  void StopBuzz();
};

}  // namespace game
