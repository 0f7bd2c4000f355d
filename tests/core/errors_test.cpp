// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"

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
    // The text and the fault are both checked, as a caller may show the one and branch on the
    // other.
    const FloatingPointError error(c.fault);
    EXPECT_STREQ(error.what(), c.text);
    EXPECT_EQ(error.fault(), c.fault);
  }
}

// what() ends at the first NUL; the message a window shows keeps the whole text.
TEST(PerceptronErrorTest, AMessageKeepsTheCharactersAfterANul) {
  // The length is given because a string built from the literal alone would end at the NUL and
  // hold just "1", which is a valid number.
  const std::string typed("1\0x", 3);
  try {
    numberFromText(typed);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "'" + typed + "' is not a valid floating point value");
    // Only the opening quote and the digit come before the NUL, so a C string shows no more than
    // that.
    EXPECT_STREQ(error.what(), "'1");
  }
}

TEST(SystemReasonTest, ReasonsAreRussianAndUnknownOnesGiveTheirNumber) {
  EXPECT_EQ(
      messages::withReason(messages::cannotCreateFile("/x/a.prc"), messages::systemReason(ENOSPC)),
      "Cannot create file /x/a.prc: нет места на устройстве");
  // Two different error numbers share one text; a number without a text of its own is printed
  // instead.
  EXPECT_EQ(messages::systemReason(EPERM), messages::systemReason(EACCES));
  EXPECT_EQ(messages::systemReason(9999), "системная ошибка 9999");
}

}  // namespace
}  // namespace perceptron
