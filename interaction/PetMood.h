#pragma once
// How the pet feels, on every pet: a mood from unwell to delighted that the mini-game moves on
// as the child finishes each phase, the pet's answer when a tool first touches it in a phase,
// and its answer to a tap. The pet's own state machines (idle, eating, sad while a tool is held
// over it...) keep running; the mood is a second animator on the pet's object, whose state
// machine has only the mood's states:
//
//   Mood1Unwell, Mood2Poorly, Mood3Better, Mood4Content, Mood5Happy, Mood6Delighted
//       the level (int parameter "Mood", 1 to 6); the number rises towards happy
//   ReactOuch (then ReactRelief), ReactGiggle, ReactAah, ReactYum, ReactTap
//       short reactions on the triggers tOuch, tGiggle, tAah, tYum, tTap; each returns to the
//       state of the current level
//
// A game calls Begin with its ailment when the pet is placed (level 1 and the game's unwell
// look, the objects named "Ailment<name>" under the pet), Improve when a phase is done (one
// level up, at most Mood5Happy; the look fades with it) and Delight at the finale
// (Mood6Delighted, a bounce and the happy voice). Away from the games (home, selection) the
// pet stays at its default, Mood5Happy.
//
// The pet watches the pointer without taking it, so nothing it does can take a press, a drag
// or a phase's progress away from a tool:
// - a tool first touches the pet: the pointer went down on something that takes pointer input
//   and is not the pet (a tool) after the phase was loaded, and is now over the pet's drawn
//   body, head or paw. Once per phase, the phase's reaction plays in that same frame;
// - a tap on the pet: press and release over the pet, less than the drag threshold apart, on
//   nothing that takes pointer input or on the pet and what holds it (a selection slot's
//   button). The pet answers with ReactTap and a voice that suits its level.
//
// Voices are the pet's own audio sources under "Voice": <Pet>Happy, <Pet>Sad, <Pet>Ouch,
// <Pet>Giggle, <Pet>Aah and Star, <Pet> being `voice`. Like the sound manager's own effects they
// play only with the game's sound on; everything else the pet does is the same with sound off.
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/base/Vec.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace pc {
class SceneObject;
}

namespace game {

// Plays the audio source "Voice/<source>" under `owner`, as every sound of the game plays: not
// without a sound manager, not with the sound off. A missing source is logged, naming `who`.
void PlayPetVoice(pc::SceneObject& owner, const std::string& source, std::string_view who);

class PetMood : public pc::Component {
 public:
  static constexpr int kUnwell = 1;
  static constexpr int kHappy = 5;  // the most a phase can bring; also the default level
  static constexpr int kDelighted = 6;
  enum class Reaction { None, Ouch, Giggle, Aah, Yum, XRay };

  std::string voice;  // the pet's name, the prefix of its voice sources ("Bunny")

  // The state name of a level (1 to 6), "" outside.
  static std::string_view StateOf(int level);
  // What the pet does when a tool first touches it in `phase` of the game with that ailment.
  static Reaction ReactionFor(std::string_view ailment, int phase);

  // Game start: level 1 and the ailment's look ("Bath" shows the objects named "AilmentBath").
  void Begin(std::string ailment);
  // A phase is done: one level up (at most kHappy), a small success sound.
  void Improve();
  // The finale: kDelighted, the bounce, the happy voice and a twinkle.
  void Delight();
  // A phase has been loaded: its reaction is ready for the first touch of a tool.
  void PhaseLoaded(int phase);
  // The phase's tool reached the pet without the finger on it (the shower's water): the first
  // touch of the phase, as when a held tool comes over the pet.
  void Touched();

  int level() const { return level_; }

  // Operations by name, for clip events and scenes.
  void Voice(std::string what);  // plays <voice><what>, e.g. Voice("Giggle")

  void start() override;
  void update() override;

 private:
  enum class Press { None, Pet, Tool };

  pc::Animator* moodAnimator() const;
  void SetLevel(int level);
  void ShowAilment();
  void React(Reaction reaction);
  void Tapped();
  bool OverPet(pc::Vec2 screen) const;
  Press Classify(pc::Vec2 screen) const;

  std::string ailment_;
  int level_ = kHappy;
  int phase_ = -1;
  bool touchedThisPhase_ = false;
  Press press_ = Press::None;
  pc::Vec2 pressAt_;
};

}  // namespace game
