/*
 * Puts a three-digit question over the scene and runs a stored action only if the digits are keyed
 * in order. Ask closes a gate still open, copies the template, whose awake draws the digits, and
 * then attaches the action. KeyPressed walks typed_ along answer_; a wrong key, Close and a newer
 * gate all end in finish(false), a full answer in finish(true). The static count passes from gate
 * to gate, which varies the questions within one world.
 */
#include "app/ParentalGate.h"

#include <array>
#include <memory>

#include "app/TextAt.h"
#include "platform/assets/AssetCache.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/ObjectTemplate.h"
#include "sound/SoundManager.h"

namespace game {

const pc::World* ParentalGate::askedIn_ = nullptr;
int ParentalGate::asked_ = 0;

namespace {

constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};
constexpr const char* kQuestionPath = "Panel/Question";
constexpr const char* kTypedPath = "Panel/Typed";

void setText(pc::SceneObject& gate, const char* path, std::string text) {
  SetTextAt(gate, path, std::move(text), "ParentalGate");
}

// "7 2 _" while typing: a grown-up sees each key taken.
std::string typedText(std::size_t typed, const std::vector<int>& answer) {
  std::string out;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (i) out += ' ';
    // The digit comes from the answer, not from the tap; they agree because only a right key
    // raises the typed count.
    out += i < typed ? std::to_string(answer[i]) : "_";
  }
  return out;
}

void clickSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

}  // namespace

std::string ParentalGate::Words(const std::vector<int>& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i) out += ", ";
    const int d = digits[i];
    out += d >= 0 && d <= 9 ? kWords[static_cast<std::size_t>(d)] : "?";
  }
  return out;
}

ParentalGate* ParentalGate::Open(pc::World& world) {
  for (const auto& root : world.roots())
    if (root->alive() && root->activeSelf() && root->name() == kObjectName)
      if (auto* gate = root->getComponent<ParentalGate>(); gate && !gate->finished_) return gate;
  return nullptr;
}

ParentalGate* ParentalGate::Ask(pc::World& world, std::function<void()> onPassed) {
  if (ParentalGate* earlier = Open(world)) earlier->finish(false);
  auto tmpl = world.assets().get<pc::ObjectTemplate>(kTemplate);
  if (!tmpl) {
    pc::Log::error("ParentalGate: " + tmpl.error());
    return nullptr;
  }
  pc::SceneObject* root = pc::instantiateTemplate(world, *tmpl.value());
  ParentalGate* gate = root ? root->getComponent<ParentalGate>() : nullptr;
  if (!gate) {
    pc::Log::error(std::string("ParentalGate: the template ") + kTemplate + " has no ParentalGate on its root");
    if (root) world.destroy(root);
    return nullptr;
  }
  gate->onPassed_ = std::move(onPassed);
  // The question is on the screen in words; the log says it too, so a replayed run can answer.
  pc::Log::info("ParentalGate: open, asking " + Words(gate->answer_));
  return gate;
}

void ParentalGate::resetForTests() {
  askedIn_ = nullptr;
  asked_ = 0;
}

void ParentalGate::awake() {
  if (askedIn_ != &world()) {
    askedIn_ = &world();
    asked_ = 0;
  }
  // The count goes up before use: the first gate adds 7919 to the seed, the second 15838. A
  // generator per gate keeps other random draws from shifting the question.
  pc::Random digits(world().seed() + 7919u * static_cast<std::uint64_t>(++asked_));
  answer_.clear();
  for (int i = 0; i < kDigits; ++i) answer_.push_back(digits.range(1, 10));
  setText(object(), kQuestionPath, "For grown-ups: tap " + Words(answer_));
  setText(object(), kTypedPath, typedText(0, answer_));
}

void ParentalGate::KeyPressed(int digit) {
  if (finished_) return;
  clickSound();
  // The size test comes first so that answer_ is not read past its end. With 7, 2, 5 asked, 7
  // moves typed_ to 1 and a 5 then closes the gate.
  if (typed_ >= answer_.size() || answer_[typed_] != digit) {
    finish(false);
    return;
  }
  ++typed_;
  setText(object(), kTypedPath, typedText(typed_, answer_));
  if (typed_ == answer_.size()) finish(true);
}

void ParentalGate::Close() {
  if (finished_) return;
  finish(false);
}

void ParentalGate::finish(bool passed) {
  // Set first: taps arriving before the object is gone are ignored, and Open no longer returns
  // this gate.
  finished_ = true;
  pc::Log::info(passed ? "ParentalGate: passed" : "ParentalGate: closed");
  // Gone at once: the scene under it takes the next tap.
  object().setActive(false);
  world().destroy(&object());
  // Moved to a local and run last, because the action may change the scene or ask again; this gate
  // is not touched after it. Any other ending drops it.
  auto action = std::move(onPassed_);
  onPassed_ = nullptr;
  if (passed && action) action();
}

PC_REGISTER_TYPE(ParentalGate, [](pc::TypeBuilder<ParentalGate>& t) {
  t.op("KeyPressed", &ParentalGate::KeyPressed).op("Close", &ParentalGate::Close);
});
PC_REGISTER_STATICS(ParentalGate);

}  // namespace game
