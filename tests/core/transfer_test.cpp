#include "core/transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/errors.h"

namespace perceptron {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 4;  // tangent 1 (to rounding)
const double kHalfTangent = std::atan(0.5);            // tangent 0.5 (to rounding)

double below(double value) {
  return std::nextafter(value, -std::numeric_limits<double>::infinity());
}
double above(double value) {
  return std::nextafter(value, std::numeric_limits<double>::infinity());
}

struct TransferCase {
  const char* name;
  int sFunction;
  double y;
  double delay;
  double slope;
  double expected;
  double tolerance;  // 0: exactly
};

class TransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTest, GivesTheTableValue) {
  const TransferCase& c = GetParam();
  const double result = applyTransfer(c.sFunction, c.y, c.delay, c.slope);
  if (c.tolerance == 0)
    EXPECT_EQ(result, c.expected);
  else
    EXPECT_NEAR(result, c.expected, c.tolerance);
}

const TransferCase kTransferCases[] = {
    {"NothingSelectedKeepsY", -1, -3.25, 2, 1, -3.25, 0},
    {"AnalyticKeepsY", 0, -3.25, 2, 1, -3.25, 0},
    {"UnknownIndexKeepsY", 5, 1e300, 2, 1, 1e300, 0},
    {"NegativeUnknownIndexKeepsY", -7, 0.125, 2, 1, 0.125, 0},

    {"HeavisideAtDelayIsOne", 1, 2, 2, 0, 1, 0},
    {"HeavisideJustBelowDelayIsZero", 1, below(2), 2, 0, 0, 0},
    {"HeavisideAboveDelayIsOne", 1, 1e6, 2, 0, 1, 0},
    {"HeavisideFarBelowIsZero", 1, -1e6, 2, 0, 0, 0},
    {"HeavisideIgnoresSlope", 1, 2, 2, 1.5, 1, 0},

    {"HysteresisFlatBelowDelayIsZero", 2, 0.5, 1, 0, 0, 0},
    {"HysteresisFlatAtDelayIsZero", 2, 1, 1, 0, 0, 0},
    {"HysteresisFlatJustAboveDelayIsOne", 2, above(1), 1, 0, 1, 0},
    {"HysteresisBelowDelayIsZero", 2, -0.5, 0, kHalfTangent, 0, 0},
    {"HysteresisRampStartsAtZero", 2, 0, 0, kHalfTangent, 0, 0},
    {"HysteresisRampFalls", 2, 0.25, 0, kHalfTangent, -0.125, 1e-15},
    {"HysteresisRampEndsNearMinusTangentSquared", 2, 0.4999999, 0, kHalfTangent, -0.25, 1e-7},
    {"HysteresisJumpsToOneAfterRamp", 2, 0.5000001, 0, kHalfTangent, 1, 0},
    {"HysteresisRampFollowsDelay", 2, 10.5, 10, kQuarterTurn, -0.5, 1e-15},

    {"TanhOfZeroIsMinusDelay", 3, 0, 0.25, 0, -0.25, 0},
    {"TanhOfOne", 3, 1, 0, 0, std::tanh(1.0), 1e-16},
    {"TanhShiftedByDelay", 3, -1, 0.5, 0, -std::tanh(1.0) - 0.5, 1e-15},
    {"TanhSaturatesNearTheExtendedLimit", 3, 11356, 0.5, 0, 0.5, 0},
    {"TanhSaturatesNegativeNearTheLimit", 3, -11356, 0, 0, -1, 0},
    {"TanhIgnoresSlope", 3, 1, 0, 1.2, std::tanh(1.0), 1e-16},

    {"SigmoidFlatSlopeIsHalfAtZero", 4, 0, 7, 0, 0.5, 0},
    {"SigmoidFlatSlopeIsHalfForLargeY", 4, 1e300, 7, 0, 0.5, 0},
    {"SigmoidFlatSlopeIsHalfForSmallY", 4, -1e300, 7, 0, 0.5, 0},
    {"SigmoidFallsForPositiveY", 4, 2, 0, kQuarterTurn, 1 / (std::exp(2.0) + 1), 1e-15},
    {"SigmoidRisesForNegativeY", 4, -2, 0, kQuarterTurn, 1 / (std::exp(-2.0) + 1), 1e-15},
    {"SigmoidReachesZeroForLargeY", 4, 1000, 0, kQuarterTurn, 0, 1e-300},
    {"SigmoidReachesOneForVeryNegativeY", 4, -20000, 0, kQuarterTurn, 1, 0},
    {"SigmoidIgnoresDelay", 4, 0, 123, kQuarterTurn, 0.5, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, TransferTest, ::testing::ValuesIn(kTransferCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransferTest, StepFunctionsGiveExactZeroAndOne) {
  for (int sFunction : {1, 2}) {
    SCOPED_TRACE(sFunction);
    EXPECT_EQ(std::signbit(applyTransfer(sFunction, -5, 0, 0)), false);
    EXPECT_EQ(applyTransfer(sFunction, 5, 0, 0), 1.0);
  }
}

struct OverflowCase {
  const char* name;
  int sFunction;
  double y;
  double slope;
};

TEST(TransferTest, ExponentialBeyondTheExtendedRangeOverflows) {
  const OverflowCase cases[] = {
      {"TanhPositive", 3, 11357, 0},
      {"TanhNegative", 3, -11357, 0},
      {"TanhHuge", 3, 1e300, 0},
      {"SigmoidPositive", 4, 11357, kQuarterTurn},
      {"SigmoidSteepSlope", 4, 12, 1.5707963},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      applyTransfer(c.sFunction, c.y, 0, c.slope);
      ADD_FAILURE() << "no overflow";
    } catch (const FloatingPointError& error) {
      EXPECT_EQ(error.fault(), FloatingPointFault::Overflow);
      EXPECT_STREQ(error.what(), "Floating point overflow");
    }
  }
}

TEST(TransferTest, SigmoidFallsMonotonicallyForPositiveTangent) {
  double previous = 1;
  for (double y = -40; y <= 40; y += 0.5) {
    SCOPED_TRACE(y);
    const double value = applyTransfer(4, y, 0, kHalfTangent);
    EXPECT_LE(value, previous);
    EXPECT_GE(value, 0);
    previous = value;
  }
  EXPECT_LT(previous, 1e-8);
}

}  // namespace
}  // namespace perceptron
