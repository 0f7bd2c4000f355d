// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errors.h"

#include "core/messages.h"

namespace perceptron {

namespace {
// Turns a floating-point fault into its message text, which the exception's constructor hands to
// its base class while keeping the fault itself for callers.
std::string faultText(FloatingPointFault fault) {
  switch (fault) {
    case FloatingPointFault::Overflow:
      return std::string(messages::kFloatingPointOverflow);
    case FloatingPointFault::DivisionByZero:
      return std::string(messages::kFloatingPointDivisionByZero);
    case FloatingPointFault::InvalidOperation:
      // Shares the return after the switch, so the function returns a text for any other value
      // too.
      break;
  }
  return std::string(messages::kInvalidFloatingPointOperation);
}
}  // namespace

FloatingPointError::FloatingPointError(FloatingPointFault fault)
    : PerceptronError(faultText(fault)), fault_(fault) {}

}  // namespace perceptron
