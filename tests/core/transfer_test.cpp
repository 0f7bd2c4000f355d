// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/errors.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failsWith;

// Checks the transfer functions against a table of single values, then against properties that a
// table shows poorly: the sign of zero, overflow and monotonic fall. A table row carries the
// function, its argument, the delay and the slope, and one parameterized test runs applyTransfer
// on each row. The slope is an angle whose tangent enters the formula, so the angles here are
// chosen for tangents of 1 and 0.5.
constexpr double kQuarterTurn = std::numbers::pi / 4;  // tangent 1 (to rounding)
const double kHalfTangent = std::atan(0.5);            // tangent 0.5 (to rounding)

// Gives the nearest double under the value, so a step can be tested right at its edge and not some
// distance away.
double below(double value) {
  return std::nextafter(value, -std::numeric_limits<double>::infinity());
}
double above(double value) {
  return std::nextafter(value, std::numeric_limits<double>::infinity());
}

struct TransferCase {
  const char* name;
  SFunction sFunction;
  double y;
  double delay;
  double slope;
  double expected;
  double tolerance;  // 0: exactly
};

// Empty because the rows carry all the data; it only ties the parameter type to the test.
class TransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTest, GivesTheTableValue) {
  const TransferCase& c = GetParam();
  const double result = applyTransfer(c.sFunction, c.y, c.delay, c.slope);
  // A tolerance of 0 asks for the very same value, which suits steps and saturated results.
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of a zero is tested separately.
  if (c.tolerance == 0)
    EXPECT_EQ(result, c.expected);
  else
    EXPECT_NEAR(result, c.expected, c.tolerance);
}

// Past the delay, hysteresis falls as -(y - delay) * tangent until y - delay reaches the tangent,
// then jumps to 1. With tangent 0.5, y = 0.25 gives -0.125 and the ramp ends near -0.25; with
// tangent 0 there is no ramp. Tanh subtracts the delay from its result. The sigmoid is 1 / (exp(y
// * tangent) + 1), so it falls as y grows.
const TransferCase kTransferCases[] = {
    {"NothingSelectedKeepsY", SFunction::None, -3.25, 2, 1, -3.25, 0},
    {"AnalyticKeepsY", SFunction::Analytic, -3.25, 2, 1, -3.25, 0},
    {"UnknownIndexKeepsY", static_cast<SFunction>(5), 1e300, 2, 1, 1e300, 0},
    {"NegativeUnknownIndexKeepsY", static_cast<SFunction>(-7), 0.125, 2, 1, 0.125, 0},

    {"HeavisideAtDelayIsOne", SFunction::Heaviside, 2, 2, 0, 1, 0},
    {"HeavisideJustBelowDelayIsZero", SFunction::Heaviside, below(2), 2, 0, 0, 0},
    {"HeavisideAboveDelayIsOne", SFunction::Heaviside, 1e6, 2, 0, 1, 0},
    {"HeavisideFarBelowIsZero", SFunction::Heaviside, -1e6, 2, 0, 0, 0},
    {"HeavisideIgnoresSlope", SFunction::Heaviside, 2, 2, 1.5, 1, 0},

    {"HysteresisFlatBelowDelayIsZero", SFunction::Hysteresis, 0.5, 1, 0, 0, 0},
    {"HysteresisFlatAtDelayIsZero", SFunction::Hysteresis, 1, 1, 0, 0, 0},
    {"HysteresisFlatJustAboveDelayIsOne", SFunction::Hysteresis, above(1), 1, 0, 1, 0},
    {"HysteresisBelowDelayIsZero", SFunction::Hysteresis, -0.5, 0, kHalfTangent, 0, 0},
    {"HysteresisRampStartsAtZero", SFunction::Hysteresis, 0, 0, kHalfTangent, 0, 0},
    {"HysteresisRampFalls", SFunction::Hysteresis, 0.25, 0, kHalfTangent, -0.125, 1e-15},
    {"HysteresisRampEndsNearMinusTangentSquared", SFunction::Hysteresis, 0.4999999, 0, kHalfTangent,
     -0.25, 1e-7},
    {"HysteresisJumpsToOneAfterRamp", SFunction::Hysteresis, 0.5000001, 0, kHalfTangent, 1, 0},
    {"HysteresisRampFollowsDelay", SFunction::Hysteresis, 10.5, 10, kQuarterTurn, -0.5, 1e-15},

    {"TanhOfZeroIsMinusDelay", SFunction::HyperbolicTangent, 0, 0.25, 0, -0.25, 0},
    {"TanhOfOne", SFunction::HyperbolicTangent, 1, 0, 0, std::tanh(1.0), 1e-16},
    {"TanhShiftedByDelay", SFunction::HyperbolicTangent, -1, 0.5, 0, -std::tanh(1.0) - 0.5, 1e-15},
    {"TanhSaturatesNearTheExtendedLimit", SFunction::HyperbolicTangent, 11356, 0.5, 0, 0.5, 0},
    {"TanhSaturatesNegativeNearTheLimit", SFunction::HyperbolicTangent, -11356, 0, 0, -1, 0},
    {"TanhIgnoresSlope", SFunction::HyperbolicTangent, 1, 0, 1.2, std::tanh(1.0), 1e-16},

    {"SigmoidFlatSlopeIsHalfAtZero", SFunction::Sigmoid, 0, 7, 0, 0.5, 0},
    {"SigmoidFlatSlopeIsHalfForLargeY", SFunction::Sigmoid, 1e300, 7, 0, 0.5, 0},
    {"SigmoidFlatSlopeIsHalfForSmallY", SFunction::Sigmoid, -1e300, 7, 0, 0.5, 0},
    {"SigmoidFallsForPositiveY", SFunction::Sigmoid, 2, 0, kQuarterTurn, 1 / (std::exp(2.0) + 1),
     1e-15},
    {"SigmoidRisesForNegativeY", SFunction::Sigmoid, -2, 0, kQuarterTurn, 1 / (std::exp(-2.0) + 1),
     1e-15},
    {"SigmoidReachesZeroForLargeY", SFunction::Sigmoid, 1000, 0, kQuarterTurn, 0, 1e-300},
    {"SigmoidReachesOneForVeryNegativeY", SFunction::Sigmoid, -20000, 0, kQuarterTurn, 1, 0},
    {"SigmoidIgnoresDelay", SFunction::Sigmoid, 0, 123, kQuarterTurn, 0.5, 0},
};

// The row names become test names, which GoogleTest requires to be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, TransferTest, ::testing::ValuesIn(kTransferCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransferTest, StepFunctionsGiveExactZeroAndOne) {
  for (SFunction sFunction : {SFunction::Heaviside, SFunction::Hysteresis}) {
    SCOPED_TRACE(static_cast<int>(sFunction));
    // A negative zero would pass an equality check against 0, so the sign bit is looked at
    // directly.
    EXPECT_EQ(std::signbit(applyTransfer(sFunction, -5, 0, 0)), false);
    EXPECT_EQ(applyTransfer(sFunction, 5, 0, 0), 1.0);
  }
}

struct OverflowCase {
  const char* name;
  SFunction sFunction;
  double y;
  double slope;
};

// The limit is that of the 80-bit extended format, whose largest value is near 2^16384, or
// exp(11356.5): 11356 still works and 11357 fails, although a double gives up near exp(709.8).
// Tanh fails on both sides, while the table has the sigmoid reach 1 at -20000. The steep slope has
// a tangent of about 3.7e7, so an argument of 12 is enough.
TEST(TransferTest, ExponentialBeyondTheExtendedRangeOverflows) {
  const OverflowCase cases[] = {
      {"TanhPositive", SFunction::HyperbolicTangent, 11357, 0},
      {"TanhNegative", SFunction::HyperbolicTangent, -11357, 0},
      {"TanhHuge", SFunction::HyperbolicTangent, 1e300, 0},
      {"SigmoidPositive", SFunction::Sigmoid, 11357, kQuarterTurn},
      {"SigmoidSteepSlope", SFunction::Sigmoid, 12, 1.5707963},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(failsWith<FloatingPointError>([&] { applyTransfer(c.sFunction, c.y, 0, c.slope); },
                                              "Floating point overflow"));
  }
}

TEST(TransferTest, SigmoidFallsMonotonicallyForPositiveTangent) {
  double previous = 1;
  // A step of 0.5 is exact in binary, so the loop really ends at 40.
  for (double y = -40; y <= 40; y += 0.5) {
    SCOPED_TRACE(y);
    const double value = applyTransfer(SFunction::Sigmoid, y, 0, kHalfTangent);
    EXPECT_LE(value, previous);
    EXPECT_GE(value, 0);
    previous = value;
  }
  // At y = 40 the exponent is 40 * 0.5 = 20, and 1 / (exp(20) + 1) is about 2.1e-9.
  EXPECT_LT(previous, 1e-8);
}

}  // namespace
}  // namespace perceptron
