#pragma once
// Answers or refuses the parental gate the way a grown-up or a child would: by tapping its keys
// and its backdrop in a TestWorld.
#include <gtest/gtest.h>

#include <string>

#include "app/ParentalGate.h"
#include "support/TestWorld.h"

namespace game::gatetest {

inline constexpr const char* kKeys = "ParentalGate/Panel/Keys/Key";

// The open gate, or null with a test failure.
inline ParentalGate* openGate(pc::test::TestWorld& t) {
  ParentalGate* gate = ParentalGate::Open(t.world());
  EXPECT_NE(gate, nullptr) << "no parental gate is open";
  return gate;
}

// Taps the digits the gate asks for; false (with a failure) when no gate is open.
inline bool answerGate(pc::test::TestWorld& t) {
  ParentalGate* gate = openGate(t);
  if (!gate) return false;
  const std::vector<int> digits = gate->answer();
  for (int d : digits)
    if (!t.tapObject(kKeys + std::to_string(d))) return false;
  return true;
}

// A key that is not the first digit asked for.
inline int wrongFirstKey(const ParentalGate& gate) { return gate.answer()[0] % 9 + 1; }

}  // namespace game::gatetest
