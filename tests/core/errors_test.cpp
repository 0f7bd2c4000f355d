#include <gtest/gtest.h>

#include "core/errors.h"

namespace perceptron {
namespace {

TEST(FloatingPointErrorTest, CarriesTheTextOfItsFault) {
  struct Case {
    FloatingPointFault fault;
    const char* text;
  } cases[] = {
      {FloatingPointFault::Overflow, "Floating point overflow"},
      {FloatingPointFault::DivisionByZero, "Floating point division by zero"},
      {FloatingPointFault::InvalidOperation, "Invalid floating point operation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const FloatingPointError error(c.fault);
    EXPECT_STREQ(error.what(), c.text);
    EXPECT_EQ(error.fault(), c.fault);
  }
}

}  // namespace
}  // namespace perceptron
