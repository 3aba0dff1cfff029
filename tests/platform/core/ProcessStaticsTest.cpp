/*
 * Registers the statics of a local type and checks that one resetAll() puts back both that type
 * and one the game registers itself.
 */
#include <gtest/gtest.h>

#include "platform/core/ProcessStatics.h"
#include "sdk/ClickObject.h"

namespace {

struct Counter {
  static inline int value = 0;
  static void resetForTests() { value = 0; }
};
PC_REGISTER_STATICS(Counter);

TEST(ProcessStatics, ResetAllPutsEveryRegisteredTypeBack) {
  Counter::value = 3;
  game::ClickObject::unlockID = 5;
  pc::ProcessStatics::resetAll();
  EXPECT_EQ(Counter::value, 0);
  EXPECT_EQ(game::ClickObject::unlockID, 0) << "registered beside its type registration";
}

}  // namespace
