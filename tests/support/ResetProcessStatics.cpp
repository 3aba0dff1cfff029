// Every test starts from the game state of a freshly started process (each type's registered
// PC_REGISTER_STATICS), whatever the tests before it in the same process left behind.
#include <gtest/gtest.h>

#include "platform/core/ProcessStatics.h"

namespace {

class ResetProcessStatics : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { pc::ProcessStatics::resetAll(); }
};

// gtest_main runs the tests; the listener joins from here, before main.
const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessStatics);
  return true;
}();

}  // namespace
