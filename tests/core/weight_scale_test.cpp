// SPDX-License-Identifier: GPL-3.0-or-later
// The weights pictures' colour scale: the percentile of |w| it reaches, the bias axon left out,
// and each weight's place on it.

#include "core/weight_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace perceptron {
namespace {

// Checks the limit of the weights' colour scale and the shade a weight gets against it. A Matrix
// owns a state filled from a function of row and column, and shown() gives weightScaleLimit a view
// into it, which must not outlive the Matrix. Limits are compared exactly: the expected value is
// one of the magnitudes themselves, never a value between two, or 0 when nothing is shown. Fixed
// tables cover the edge cases, and random matrices are checked against a full sort.
struct Matrix {
  // Held by pointer, so moving a Matrix into a table of cases leaves the weights at the same
  // address.
  std::unique_ptr<PerceptronState> state = std::make_unique<PerceptronState>();
  ShownWeights shown(bool withoutBias = false) const {
    // The bias is the last axon: without it a 4 x 65 matrix shows 64 columns, and a 3 x 1 matrix
    // shows none.
    return {&state->Weights, state->NeuronCount, state->AxonCount, withoutBias};
  }
};

Matrix matrixOf(int neurons, int axons, const std::function<double(int, int)>& weight) {
  Matrix m;
  m.state->NeuronCount = neurons;
  m.state->AxonCount = axons;
  for (int i = 1; i <= neurons; ++i)
    for (int j = 1; j <= axons; ++j) m.state->Weights(i, j) = weight(i, j);
  return m;
}

TEST(WeightScale, ReachesThePercentileOfTheWeightsShown) {
  const struct Case {
    const char* name;
    Matrix matrix;
    bool withoutBias;
    // Turned into a rank among the sorted magnitudes: 50 of four gives rank 2, and 0 is raised to
    // rank 1, the smallest. Ten cells of DBL_MAX and one of -DBL_MAX among 100 leave the 50th
    // percentile at 2.
    double percentile;
    double limit;
  } cases[] = {
      {"checkerboard", matrixOf(10, 10, [](int i, int j) { return (i + j) % 2 ? 1.0 : -1.0; }),
       false, 99, 1},
      // 99 weights of 0.5 and one of 100: the 99th percentile is 0.5, the largest 100.
      {"one outlier at p99",
       matrixOf(10, 10, [](int i, int j) { return i * j == 100 ? -100 : 0.5; }), false, 99, 0.5},
      {"one outlier at p100",
       matrixOf(10, 10, [](int i, int j) { return i * j == 100 ? -100 : 0.5; }), false, 100, 100},
      {"all zeros", matrixOf(5, 7, [](int, int) { return 0.0; }), false, 99, 0},
      {"nothing shown", matrixOf(0, 7, [](int, int) { return 1.0; }), false, 99, 0},
      {"only the bias axon", matrixOf(3, 1, [](int, int) { return 1.0; }), true, 99, 0},
      // Large bias weights do not set the scale when the bias axon is left out.
      {"bias left out", matrixOf(4, 65, [](int, int j) { return j == 65 ? 36.0 : -0.25 * j / 64; }),
       true, 100, 0.25},
      {"bias kept", matrixOf(4, 65, [](int, int j) { return j == 65 ? 36.0 : -0.25 * j / 64; }),
       false, 100, 36},
      {"the double's extremes",
       matrixOf(
           10, 10,
           [](int i, int j) { return i == 1 && j == 1 ? -DBL_MAX : (i == 2 ? DBL_MAX : 2.0); }),
       false, 50, 2},
      {"extremes at p100",
       matrixOf(10, 10, [](int i, int j) { return i == 1 && j == 1 ? -DBL_MAX : 2.0; }), false, 100,
       DBL_MAX},
      {"subnormals", matrixOf(2, 2, [](int i, int) { return i == 1 ? 4.9e-324 : -9.9e-324; }),
       false, 50, 4.9e-324},
      {"the lowest rank", matrixOf(1, 4, [](int, int j) { return -j; }), false, 0, 1},
      // Weights no command leaves behind are no part of the scale.
      {"infinite and NaN left out",
       matrixOf(2, 3,
                [](int i, int j) {
                  // Leaves the finite magnitudes 3, 1, 1 and 1, so the 100th percentile is 3 and
                  // not infinity.
                  return i == 1 ? (j == 1 ? HUGE_VAL : j == 2 ? NAN : 3.0) : 1.0;
                }),
       false, 100, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(weightScaleLimit(c.matrix.shown(c.withoutBias), c.percentile), c.limit);
  }
}

// The nearest rank exactly, as a sort of every |w| gives it, for percentiles on both sides of
// each bucket the search uses.
TEST(WeightScale, IsTheNearestRankOfASortOfEveryMagnitude) {
  // A fixed seed, so a failing matrix comes back on the next run.
  std::mt19937 random(7);
  std::normal_distribution<double> normal(0, 1);
  std::uniform_int_distribution<int> outlier(0, 50);
  for (int round = 0; round < 20; ++round) {
    // Gives sizes of 1 to 40 neurons and 1 to 70 axons: round 0 is 1 x 1, round 1 is 8 x 14, round
    // 6 is 3 x 9.
    const int neurons = 1 + round * 7 % 40;
    const int axons = 1 + round * 13 % 70;
    Matrix m = matrixOf(neurons, axons, [&](int, int) {
      const double w = normal(random);
      // About one weight in 51 is made a thousand times larger, which gives the magnitudes a long
      // tail for the high percentiles.
      return outlier(random) == 0 ? w * 1000 : w;
    });
    std::vector<double> magnitudes;
    for (int i = 1; i <= neurons; ++i)
      for (int j = 1; j <= axons; ++j) magnitudes.push_back(std::fabs(m.state->Weights(i, j)));
    std::sort(magnitudes.begin(), magnitudes.end());
    for (double percentile : {0.5, 10.0, 50.0, 90.0, 95.0, 99.0, 99.9, 100.0}) {
      SCOPED_TRACE(::testing::Message() << neurons << " x " << axons << " at " << percentile);
      // For 8 x 14 = 112 weights the 99th percentile is ceil(110.88) = 111, read at index 110
      // because ranks count from 1.
      const auto rank = std::max<std::size_t>(
          1, static_cast<std::size_t>(std::ceil(percentile / 100 * magnitudes.size())));
      EXPECT_EQ(weightScaleLimit(m.shown(), percentile), magnitudes[rank - 1]);
    }
  }
}

// One neuron's own scale: its row alone.
TEST(WeightScale, OneNeuronsScaleIsItsRowAlone) {
  const Matrix m = matrixOf(3, 4, [](int i, int j) { return i == 2 ? 0.01 * j : 10.0 * i; });
  ShownWeights second = m.shown();
  // Neurons count from 1, and the changed copy of the view still reads the same weights.
  second.firstNeuron = 2;
  second.neurons = 1;
  EXPECT_EQ(weightScaleLimit(second, 100), 0.04);
  // Rank 2 of 0.01, 0.02, 0.03 and 0.04. The other rows hold 10 and 30 and would show at once if
  // they were read.
  EXPECT_EQ(weightScaleLimit(second, 50), 0.02);
  EXPECT_EQ(weightScaleLimit(m.shown(), 100), 30);
}

TEST(WeightScale, ShadesAreHeldToTheScale) {
  const struct {
    double weight, limit, shade;
  } cases[] = {
      {0, 1, 0},           {0.5, 1, 0.5},   {-0.25, 0.5, -0.5},
      {3, 1, 1},           {-3, 1, -1},     {1, 0, 0},
      {-1, 0, 0},          {DBL_MAX, 1, 1}, {-DBL_MAX, 1e-300, -1},
      {1e-300, 1e-300, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.weight << " on " << c.limit);
    // The shade is weight / limit held to -1 and 1, so -DBL_MAX on 1e-300, whose quotient
    // overflows, still gives -1. A limit of 0 gives 0 for either sign instead of a division by
    // zero.
    EXPECT_EQ(weightShade(c.weight, c.limit), c.shade);
  }
}

}  // namespace
}  // namespace perceptron
