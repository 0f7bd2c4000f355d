#pragma once

// Checks for the arithmetic faults a command stops with. Faults are found by looking at the
// operands and results, never by floating-point traps.

#include <cmath>
#include <limits>

#include "core/errors.h"

namespace perceptron {

// A result computed in extended precision, brought back to a double. A finite value beyond
// the double range is an overflow, as is an infinite one; NaN passes through unchanged.
inline double narrowToDouble(long double value) {
  if (std::isinf(value)) throw FloatingPointError(FloatingPointFault::Overflow);
  if (std::fabs(value) > static_cast<long double>(std::numeric_limits<double>::max()))
    throw FloatingPointError(FloatingPointFault::Overflow);
  return static_cast<double>(value);
}

// e^x in extended precision; overflow when the result leaves the extended range.
inline long double checkedExp(long double x) {
  const long double result = std::exp(x);
  if (std::isinf(result)) throw FloatingPointError(FloatingPointFault::Overflow);
  return result;
}

// numerator / denominator with the faults of a zero divisor: 0 / 0 is an invalid operation,
// anything else over 0 a division by zero. Overflow when the quotient leaves the double range.
inline double checkedDivide(double numerator, double denominator) {
  if (denominator == 0) {
    if (numerator == 0 || std::isnan(numerator))
      throw FloatingPointError(FloatingPointFault::InvalidOperation);
    throw FloatingPointError(FloatingPointFault::DivisionByZero);
  }
  const double quotient = numerator / denominator;
  if (std::isinf(quotient) && std::isfinite(numerator) && std::isfinite(denominator))
    throw FloatingPointError(FloatingPointFault::Overflow);
  return quotient;
}

// A double result that became infinite from finite operands is an overflow.
inline double checkedFinite(double value) {
  if (std::isinf(value)) throw FloatingPointError(FloatingPointFault::Overflow);
  return value;
}

}  // namespace perceptron
