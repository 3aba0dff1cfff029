#include "interaction/PetMood.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 6> kLevelStates = {"Mood1Unwell",  "Mood2Poorly", "Mood3Better",
                                                          "Mood4Content", "Mood5Happy",  "Mood6Delighted"};
constexpr const char* kLevelParameter = "Mood";

// The parts whose drawn area is "the pet" for touches: the body, the head and, in the nails
// game, the paw held out.
constexpr std::array<const char*, 3> kTouchParts = {
    "AnimationHolder/HipHolder/BodyHolder/Body", "AnimationHolder/HipHolder/BodyHolder/NeckHolder/HeadHolder/HeadImage",
    "Paw"};

using R = PetMood::Reaction;
// Per game, the reaction to the first touch of a tool in each of its five phases. The first-aid
// cut phase (3) is passed over by its game; the feeding game's first three tools work on the
// bowl, not on the pet.
const std::map<std::string_view, std::array<R, 5>>& reactionTable() {
  static const std::map<std::string_view, std::array<R, 5>> table = {
      {"FirstAid", {R::Ouch, R::Giggle, R::Ouch, R::Ouch, R::Giggle}},
      {"Dentist", {R::Ouch, R::Aah, R::Aah, R::Aah, R::Aah}},
      {"Bath", {R::Giggle, R::Giggle, R::Giggle, R::Giggle, R::Giggle}},
      {"Nails", {R::Giggle, R::Giggle, R::Ouch, R::Giggle, R::Giggle}},
      {"Feeding", {R::None, R::None, R::None, R::Yum, R::Giggle}},
      {"CheckUp", {R::Aah, R::Giggle, R::Aah, R::XRay, R::Yum}},
  };
  return table;
}

// How much of the ailment's look is left at a level: it fades with every finished phase and is
// gone by Mood4Content. The bath's mud goes faster: the soap takes most of it, the shower the rest.
float ailmentLeft(std::string_view ailment, int level) {
  static constexpr std::array<float, 3> kFade = {1.0f, 0.55f, 0.25f};
  static constexpr std::array<float, 3> kWash = {1.0f, 0.3f, 0.0f};
  const auto& fade = ailment == "Bath" ? kWash : kFade;
  const int i = level - PetMood::kUnwell;
  return i >= 0 && i < static_cast<int>(fade.size()) ? fade[static_cast<std::size_t>(i)] : 0.0f;
}

void collectNamed(pc::SceneObject& from, std::string_view name, std::vector<pc::SceneObject*>& out) {
  for (const auto& c : from.children()) {
    if (c->name() == name) out.push_back(c.get());
    collectNamed(*c, name, out);
  }
}

void setAlpha(pc::SceneObject& o, float alpha) {
  std::vector<pc::Image*> images;
  o.getComponentsInChildren<pc::Image>(images, true);
  for (pc::Image* image : images) image->color.a = alpha;
}

}  // namespace

std::string_view PetMood::StateOf(int level) {
  if (level < kUnwell || level > kDelighted) return {};
  return kLevelStates[static_cast<std::size_t>(level - kUnwell)];
}

PetMood::Reaction PetMood::ReactionFor(std::string_view ailment, int phase) {
  const auto& table = reactionTable();
  auto it = table.find(ailment);
  if (it == table.end() || phase < 0 || phase >= static_cast<int>(it->second.size())) return Reaction::None;
  return it->second[static_cast<std::size_t>(phase)];
}

void PetMood::start() {
  if (!moodAnimator()) pc::Guard(*this).missing(&object(), "a state machine with the mood's states");
  if (voice.empty()) pc::Log::error("PetMood on '" + object().path() + "': no voice set");
}

pc::Animator* PetMood::moodAnimator() const {
  for (pc::Animator* a : object().getComponents<pc::Animator>())
    if (a->controller && a->hasState(kLevelStates.front())) return a;
  return nullptr;
}

void PetMood::Begin(std::string ailment) {
  ailment_ = std::move(ailment);
  if (!ailment_.empty() && !reactionTable().contains(ailment_))
    pc::Log::error("PetMood on '" + object().path() + "': no such ailment \"" + ailment_ + "\"");
  SetLevel(kUnwell);
  ShowAilment();
}

void PetMood::Improve() {
  if (level_ < kHappy) SetLevel(level_ + 1);
  ShowAilment();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("SuccessSmall");
}

void PetMood::Delight() {
  SetLevel(kDelighted);
  ShowAilment();
  Voice("Happy");
  Voice("Star");
}

void PetMood::PhaseLoaded(int phase) {
  phase_ = phase;
  touchedThisPhase_ = false;
  // The tool that finished the last phase may still be held over the pet: only a new press
  // can be the new phase's first touch.
  if (press_ == Press::Tool) press_ = Press::None;
}

void PetMood::SetLevel(int level) {
  level_ = level;
  pc::Animator* a = moodAnimator();
  if (!a) return;
  a->setInteger(kLevelParameter, level);
  // Shown in this very frame, ahead of the transition the parameter would take next frame.
  a->play(StateOf(level));
}

void PetMood::ShowAilment() {
  if (ailment_.empty()) return;
  std::vector<pc::SceneObject*> looks;
  collectNamed(object(), "Ailment" + ailment_, looks);
  const float left = ailmentLeft(ailment_, level_);
  for (pc::SceneObject* look : looks) {
    look->setActive(left > 0);
    setAlpha(*look, left);
  }
}

void PlayPetVoice(pc::SceneObject& owner, const std::string& source, std::string_view who) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  pc::AudioSource* audio = pc::Guard(who).component<pc::AudioSource>(&owner, "Voice/" + source);
  if (!audio) return;
  sound->Play_Sound(audio);  // only with the sound on
}

void PetMood::Voice(std::string what) { PlayPetVoice(object(), what == "Star" ? what : voice + what, "PetMood"); }

void PetMood::React(Reaction reaction) {
  pc::Animator* a = moodAnimator();
  const auto trigger = [&](const char* name) {
    if (a) a->setTrigger(name);
  };
  switch (reaction) {
    case Reaction::None: return;
    case Reaction::Ouch:
      trigger("tOuch");
      Voice("Ouch");
      return;
    case Reaction::Giggle:
      trigger("tGiggle");
      Voice("Giggle");
      return;
    case Reaction::Aah:
      trigger("tAah");
      Voice("Aah");
      return;
    case Reaction::Yum:
      trigger("tYum");
      Voice("Happy");
      return;
    case Reaction::XRay:
      trigger("tGiggle");
      Voice("Giggle");
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("RendgenSound");
      return;
  }
}

void PetMood::Tapped() {
  if (pc::Animator* a = moodAnimator()) a->setTrigger("tTap");
  Voice(level_ <= kUnwell + 1 ? "Sad" : level_ >= kHappy ? "Happy" : "Giggle");
}

void PetMood::Touched() {
  if (touchedThisPhase_ || phase_ < 0) return;
  touchedThisPhase_ = true;
  const Reaction reaction = ReactionFor(ailment_, phase_);
  if (reaction != Reaction::None)
    pc::Log::info("PetMood: a tool first touched " + object().path() + " in phase " + std::to_string(phase_));
  React(reaction);
}

bool PetMood::OverPet(pc::Vec2 screen) const {
  const pc::Vec2 at = world().viewport().screenToWorld(screen);
  for (const char* path : kTouchParts) {
    pc::SceneObject* part = object().find(path);
    if (part && part->activeInHierarchy() && part->containsWorldPoint(at)) return true;
  }
  return false;
}

PetMood::Press PetMood::Classify(pc::Vec2 screen) const {
  pc::SceneObject* taker = world().pointerTaker(screen);
  if (!taker || taker == &object() || taker->isDescendantOf(object()) || object().isDescendantOf(*taker))
    return Press::Pet;
  return Press::Tool;
}

void PetMood::update() {
  pc::Input& input = world().input();
  const pc::Vec2 at = input.pointerPosition();
  if (input.pointerDownThisFrame()) {
    press_ = Classify(at);
    pressAt_ = at;
  }
  if (press_ == Press::Tool && input.pointerHeld() && !touchedThisPhase_ && OverPet(at)) Touched();
  if (input.pointerUpThisFrame()) {
    if (press_ == Press::Pet && (at - pressAt_).magnitude() < input.dragThreshold && OverPet(pressAt_) && OverPet(at))
      Tapped();
    press_ = Press::None;
  }
}

PC_REGISTER_TYPE(PetMood, [](pc::TypeBuilder<PetMood>& t) {
  t.field("voice", &PetMood::voice)
      .op("Begin", &PetMood::Begin)
      .op("Improve", &PetMood::Improve)
      .op("Delight", &PetMood::Delight)
      .op("Touched", &PetMood::Touched)
      .op("Voice", &PetMood::Voice);
});

}  // namespace game
