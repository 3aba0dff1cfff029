#pragma once
// The parental gate: stands before everything that leaves the game or involves ads or money
// (the store page, the channel's pages and ads, the contact and privacy pages, a rewarded video,
// quitting a kiosk). It asks for three digits written in words ("Tap seven, two, five") on a
// keypad of numerals: a grown-up passes in seconds, a child who cannot read cannot. A wrong key
// or a tap outside the panel simply closes it; there is no failure screen and nothing happens.
//
// The gate is the template below, copied over the current scene (as a root, drawn above it) by
// Ask. The digits come from a random sequence of the gate's own, seeded from the world's seed
// and the number of gates asked before in that world: in the window the seed comes from the
// clock, so a child's remembered taps do not pass; headless it is fixed, so a script's n-th
// gate always asks the same question, whatever else draws random numbers.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace pc {
class World;
}

namespace game {

class ParentalGate : public pc::Component {
 public:
  static constexpr const char* kTemplate = "templates/ParentalGate.json";
  static constexpr const char* kObjectName = "ParentalGate";
  static constexpr int kDigits = 3;

  // Opens the gate over the scene; `onPassed` runs once, right after the right answer, and
  // never otherwise. A gate that is open already closes first (its action is dropped). Returns
  // the gate, or null (logged) when the template cannot be copied.
  static ParentalGate* Ask(pc::World& world, std::function<void()> onPassed);
  // The open gate of the world, or null.
  static ParentalGate* Open(pc::World& world);
  // "seven, two, five".
  static std::string Words(const std::vector<int>& digits);

  const std::vector<int>& answer() const { return answer_; }
  static void resetForTests();

  // Bound to the keypad's keys (1 to 9) in the template.
  void KeyPressed(int digit);
  // Bound to the backdrop: a tap outside the panel closes the gate.
  void Close();

  void awake() override;

 private:
  void finish(bool passed);

  std::vector<int> answer_;
  std::size_t typed_ = 0;
  std::function<void()> onPassed_;
  bool finished_ = false;

  static const pc::World* askedIn_;  // the world the count is of
  static int asked_;                 // gates opened so far in it
};

}  // namespace game
