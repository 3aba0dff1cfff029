#pragma once
// A test base for tests that play the real scenes: the process-wide statics (the chosen pet, the
// sound flag, the managers' single instances) are reset before and after each test, so no test
// sees what an earlier one left, and the log is not echoed to stderr meanwhile (a test world
// still collects every line).
//
//   class BathGoldenTest : public pc::test::QuietStatics<::testing::TestWithParam<BathMoment>> {};
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"

namespace pc::test {

template <class Base = ::testing::Test>
class QuietStatics : public Base {
 protected:
  QuietStatics() {
    ProcessStatics::resetAll();
    Log::setStderrEcho(false);
  }
  ~QuietStatics() override {
    ProcessStatics::resetAll();
    Log::setStderrEcho(true);
  }
};

}  // namespace pc::test
