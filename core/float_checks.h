// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks for the arithmetic faults a command stops with. Faults are found by looking at the
// operands and results, never by floating-point traps.

#include <cmath>

#include "core/errors.h"

namespace perceptron {

// A result computed in extended precision, brought back to a double. Overflow when it is
// infinite or when the finite value rounds beyond the double range; NaN passes unchanged.
inline double narrowToDouble(long double value) {
  const double narrowed = static_cast<double>(value);
  if (std::isinf(narrowed)) throw FloatingPointError(FloatingPointFault::Overflow);
  return narrowed;
}

// e^x in extended precision; overflow when the result leaves the extended range (x above
// about 11356).
inline long double checkedExp(long double x) {
  const long double result = std::exp(x);
  if (std::isinf(result)) throw FloatingPointError(FloatingPointFault::Overflow);
  return result;
}

// The faults of a zero divisor: 0 / 0 (or NaN / 0) is an invalid operation, anything else
// over 0 a division by zero.
inline void checkDivisor(long double numerator, long double denominator) {
  if (denominator != 0) return;
  if (numerator == 0 || std::isnan(numerator))
    throw FloatingPointError(FloatingPointFault::InvalidOperation);
  throw FloatingPointError(FloatingPointFault::DivisionByZero);
}

// numerator / denominator in double arithmetic with the faults of a zero divisor, and overflow
// when finite operands give an infinite quotient.
inline double checkedDivide(double numerator, double denominator) {
  checkDivisor(numerator, denominator);
  const double quotient = numerator / denominator;
  if (std::isinf(quotient) && std::isfinite(numerator))
    throw FloatingPointError(FloatingPointFault::Overflow);
  return quotient;
}

// A double result that has become infinite is an overflow.
inline double checkedFinite(double value) {
  if (std::isinf(value)) throw FloatingPointError(FloatingPointFault::Overflow);
  return value;
}

}  // namespace perceptron
