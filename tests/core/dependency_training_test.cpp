// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dependency_training.h"

#include <cmath>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/messages.h"
#include "tests/support/failure.h"

namespace perceptron {
namespace {

using testing::failureText;

// Checks how a target value is formed from an output and a wanted result, and how weights are then
// set to reach it without iteration. The kind selects a mean or the plain result, and also decides
// between direct assignment and iterative training. The direct assignment tests work on a small
// corner of the weight matrix and check both the computed cells and those that must stay as they
// were.
struct TranCase {
  const char* name;
  int kind;
  double output;
  double result;
  double expected;
};

// The geometric case takes the root of |-2 * 8| = 16, giving 4. The harmonic mean of 1 and 3 is 2
// / (1 + 1/3) = 1.5, and the quadratic mean of 3 and 4 is the root of (9 + 16) / 2.
TEST(TranValue, GivesTheMeanOfOutputAndResult) {
  const TranCase cases[] = {
      {"arithmetic", kArithmeticMean, 2, 4, 3},
      {"geometric of magnitudes", kGeometricMean, -2, 8, 4},
      {"harmonic", kHarmonicMean, 2, 2, 2},
      {"harmonic of unequal values", kHarmonicMean, 1, 3, 1.5},
      {"quadratic", kQuadraticMean, 3, 4, std::sqrt(12.5)},
      {"quadratic of negatives", kQuadraticMean, -3, -4, std::sqrt(12.5)},
      {"no selection takes the result", kNoDependency, 2, 4, 4},
      {"iterative takes the result", kIterativeDependency, 2, 4, 4},
      {"unknown index takes the result", 7, 2, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(tranValue(c.kind, c.output, c.result), c.expected);
  }
}

struct TranFaultCase {
  const char* name;
  int kind;
  double output;
  double result;
  std::string_view message;
};

// Intermediate values count, not just the final mean: 1e200 * 1e200 overflows although its root
// would fit. For 2 and -2 the reciprocals cancel to a zero divisor. 1e-320 is not zero, but its
// reciprocal is beyond the range, so that case is an overflow.
TEST(TranValue, StopsOnArithmeticFaults) {
  const double huge = std::numeric_limits<double>::max();
  const TranFaultCase cases[] = {
      {"harmonic with output 0", kHarmonicMean, 0, 2, messages::kFloatingPointDivisionByZero},
      {"harmonic with result 0", kHarmonicMean, 2, 0, messages::kFloatingPointDivisionByZero},
      {"harmonic with output = -result", kHarmonicMean, 2, -2,
       messages::kFloatingPointDivisionByZero},
      {"arithmetic sum beyond the range", kArithmeticMean, huge, huge,
       messages::kFloatingPointOverflow},
      {"geometric product beyond the range", kGeometricMean, 1e200, 1e200,
       messages::kFloatingPointOverflow},
      {"quadratic square beyond the range", kQuadraticMean, 1e200, 1,
       messages::kFloatingPointOverflow},
      {"harmonic of a subnormal output", kHarmonicMean, 1e-320, 1,
       messages::kFloatingPointOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureText([&] { tranValue(c.kind, c.output, c.result); }), c.message);
  }
}

TEST(DependencyKind, SelectsTheWeightStep) {
  // The range runs past both ends of the known kinds; -2, 5 and 6 must select neither way.
  for (int kind = -2; kind <= 6; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(isDirectAssignment(kind), kind >= 0 && kind <= 3);
    EXPECT_EQ(isIterativeTraining(kind), kind == -1 || kind == 4);
  }
}

class DirectAssignment : public ::testing::Test {
 protected:
  void SetUp() override {
    state.NeuronCount = 2;
    state.AxonCount = 2;
    state.InputVector[1] = 1;
    state.InputVector[2] = 2;
    state.TranVector[1] = 3;
    state.TranVector[2] = 5;
    // Each cell holds a value that names its place, such as 102 for row 1, column 2. The filled
    // area is one row and one column larger than the corner in use, so stray writes show.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) state.Weights(i, j) = 100 * i + j;
  }
  PerceptronState state;
};

TEST_F(DirectAssignment, SetsEachWeightSoTheSumIsTheTarget) {
  // Each weight is the target divided by the axon count times the input. Row 1 gets 3 / (2 * 1) =
  // 1.5 and 3 / (2 * 2) = 0.75, and the weighted sum 1.5 * 1 + 0.75 * 2 returns the target 3.
  assignWeightsDirectly(state);
  EXPECT_EQ(state.Weights(1, 1), 1.5);
  EXPECT_EQ(state.Weights(1, 2), 0.75);
  EXPECT_EQ(state.Weights(2, 1), 2.5);
  EXPECT_EQ(state.Weights(2, 2), 1.25);
  // Cells outside the corner in use keep their values.
  EXPECT_EQ(state.Weights(1, 3), 103);
  EXPECT_EQ(state.Weights(3, 1), 301);
}

TEST_F(DirectAssignment, ZeroInputStopsWithTheEarlierCellsWritten) {
  struct Case {
    const char* name;
    double firstTran;
    std::string_view message;
  };
  // Dividing 3 by zero and dividing 0 by zero are different faults, so the target decides which
  // message appears.
  const Case cases[] = {
      {"target not 0", 3, messages::kFloatingPointDivisionByZero},
      {"target 0", 0, messages::kInvalidFloatingPointOperation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand because both cases share one fixture object, and the first has already
    // changed a weight.
    SetUp();
    state.InputVector[2] = 0;
    state.TranVector[1] = c.firstTran;
    EXPECT_EQ(failureText([&] { assignWeightsDirectly(state); }), c.message);
    EXPECT_EQ(state.Weights(1, 1), c.firstTran / 2);
    // The cells are filled row by row, so the fault in row 1, column 2 leaves that cell and all of
    // row 2 with their old values.
    EXPECT_EQ(state.Weights(1, 2), 102);
    EXPECT_EQ(state.Weights(2, 1), 201);
  }
}

TEST_F(DirectAssignment, QuotientBeyondTheRangeIsAnOverflow) {
  state.TranVector[1] = 1e300;
  state.InputVector[1] = 1e-300;
  EXPECT_EQ(failureText([&] { assignWeightsDirectly(state); }), messages::kFloatingPointOverflow);
  // The quotient, near 1e600, is checked before it is stored, so the cell keeps its old value.
  EXPECT_EQ(state.Weights(1, 1), 101);
}

}  // namespace
}  // namespace perceptron
